'use strict';
// The design's detection chain, below its boxes as in the window's tab: the
// CFAR's list, its reference cells and OS rank, M of N and the scans. A
// blank box asks nothing (its placeholder says what blank means); the core
// answers through the chain and says which boxes take nothing now.
function chainRows(design, page, inputs, changed) {
  const words = page.words;
  const boxes = new Map();
  function line(key, controls) {
    const row = document.createElement('div');
    row.className = 'designRow';
    const name = document.createElement('label');
    words.use(() => {
      name.textContent = words.say(key);
    });
    if (controls.length === 1) {
      name.htmlFor = controls[0].id;
      row.append(name, controls[0]);
    } else {
      // M and N: one row, named as a group, each box by its letter.
      name.id = controls[0].id + 'Row';
      const group = document.createElement('span');
      group.className = 'chainPair';
      group.setAttribute('role', 'group');
      group.setAttribute('aria-labelledby', name.id);
      group.append(controls[0], '/', controls[1]);
      row.append(name, group);
    }
    inputs.appendChild(row);
  }
  const cfar = document.createElement('select');
  cfar.id = design.cfarName;
  design.cfarChoices.forEach((_, i) => cfar.add(new Option('', String(i))));
  words.use(() => design.cfarChoices.forEach((key, i) => {
    cfar.options[i].text = words.say(key);
  }));
  cfar.addEventListener('change', () => changed(cfar.id, cfar.value));
  line(design.cfarLabel, [cfar]);
  let pending = [];
  design.chain.forEach((box, i) => {
    const input = document.createElement('input');
    input.id = box.name;
    input.type = 'text';
    input.autocomplete = 'off';
    input.spellcheck = false;
    input.placeholder = box.blank;
    if (box.letter) {
      input.setAttribute('aria-label', box.letter);
    }
    page.keypad(input, 'digits');
    page.boxes.capBox(input);
    input.addEventListener('input', () => {
      page.boxes.keepInBox(input);
      changed(box.name, input.value);
    });
    boxes.set(box.name, input);
    pending.push(input);
    const next = design.chain[i + 1];
    if (!next || next.label !== box.label) {
      line(box.label, pending);
      pending = [];
    }
  });
  // The boxes the chain reads now, as the core says.
  function show(idle) {
    boxes.forEach((input, name) => {
      input.disabled = idle.includes(name);
    });
  }
  return {show};
}
