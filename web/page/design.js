'use strict';
// "Progetto": the design's inputs and answers above its chart, read and
// answered by the core as the window's tab is. `page` lends the box
// capacity (boxes), a phone's keypad (keypad), the menus (menu, copyMenu),
// the chart's redraw after a change (changed) and the words (words).
function designTab(api, layout, page) {
  const words = page.words;
  const panel = document.getElementById('design');
  const inputs = document.createElement('div');
  inputs.id = 'designInputs';
  function row(key, control) {
    const line = document.createElement('div');
    line.className = 'designRow';
    const name = document.createElement('label');
    name.htmlFor = control.id;
    words.use(() => {
      name.textContent = words.say(key);
    });
    line.append(name, control);
    inputs.appendChild(line);
  }
  function changed(name, value) {
    api.designSet(name, value);
    show();
    page.changed();
  }
  for (const box of layout.design.boxes) {
    const input = document.createElement('input');
    input.id = box.name;
    input.autocomplete = 'off';
    input.spellcheck = false;
    input.value = box.value;
    input.type = 'text';
    page.keypad(input, 'least' in box ? 'digits' : designKeys[box.name] || 'full');
    page.boxes.capBox(input);
    input.addEventListener('input', () => {
      page.boxes.keepInBox(input);
      changed(box.name, input.value);
    });
    if ('least' in box) {
      stepWithin(input, box, changed);
    }
    row(box.label, input);
  }
  const model = document.createElement('select');
  model.id = layout.design.modelName;
  layout.design.models.forEach((_, i) => model.add(new Option('', String(i))));
  words.use(() => layout.design.models.forEach((key, i) => {
    model.options[i].text = words.say(key);
  }));
  model.value = String(layout.design.model);
  model.addEventListener('change', () => changed(model.id, model.value));
  row('design.input.model', model);
  const chain = chainRows(layout.design, page, inputs, changed);
  const hint = document.createElement('p');
  hint.id = 'designHint';
  words.use(() => {
    hint.textContent = words.say('design.hint');
  });
  const message = document.createElement('p');
  message.id = 'designMessage';
  message.setAttribute('role', 'status');
  inputs.append(hint, message);
  const answers = document.createElement('dl');
  answers.id = 'designAnswers';
  answers.setAttribute('aria-live', 'polite');
  const table = designTable(words);
  panel.append(inputs, answers, table.element);

  function show() {
    const state = JSON.parse(api.designState());
    message.textContent = state.message;
    chain.show(state.idle);
    answers.replaceChildren();
    for (const line of state.lines) {
      const term = document.createElement('dt');
      term.textContent = line.label;
      const value = document.createElement('dd');
      value.textContent = line.shown;
      value.tabIndex = 0;  // selectable and copyable from the keyboard too
      page.menu.withMenu(value, (anchor) => page.copyMenu(line.shown, line.exact, anchor));
      answers.append(term, value);
    }
    table.show(state.table, state.tableText);
  }
  // The design's form in the chart's panel, or set aside at (left, top)
  // of it, `width` wide.
  function place(aside, left, top, width) {
    panel.classList.toggle('aside', aside);
    panel.style.left = aside ? left + 'px' : '';
    panel.style.top = aside ? top + 'px' : '';
    panel.style.width = aside ? width + 'px' : '';
  }
  return {panel, show, place};
}

// Every model as a table, a row a model, and its copy as tab-separated
// lines for a spreadsheet; hidden for one model.
function designTable(words) {
  const element = document.createElement('div');
  element.id = 'designTableArea';
  element.hidden = true;
  const table = document.createElement('table');
  table.id = 'DesignTable';
  const copy = document.createElement('button');
  copy.type = 'button';
  copy.id = 'DesignCopyTable';
  words.use(() => {
    copy.textContent = words.say('menu.copy_table');
  });
  let text = '';
  copy.addEventListener('click', () => {
    if (navigator.clipboard) {
      navigator.clipboard.writeText(text).catch(() => {});
    }
  });
  element.append(table, copy);
  function show(rows, tableText) {
    text = tableText;
    element.hidden = rows.length === 0;
    table.replaceChildren();
    rows.forEach((cells, r) => {
      const row = table.insertRow();
      cells.forEach((cell, c) => {
        const item = document.createElement(r === 0 || c === 0 ? 'th' : 'td');
        if (r === 0) {
          item.scope = 'col';
        } else if (c === 0) {
          item.scope = 'row';
        }
        item.textContent = cell;
        row.appendChild(item);
      });
    });
  }
  return {element, show};
}

// What the values of the design's boxes need of a keypad (numberKeypad):
// p(FA) goes down to 1e-12 %, written with an exponent (as its "1e-4" at
// the start), and an S/N in dB is negative below 0 dB, so both keep the
// full keyboard; a p(D) is a fraction of no sign.
const designKeys = {DesignFalseAlarm: 'full', DesignSignalToNoise: 'full', DesignDetection: 'point'};

// A whole number in a range (the pulses) is a text box too: the engine,
// not the browser, judges the text as typed (and a browser's number box
// takes no maxlength and stalls over a long paste). The arrow keys step
// it within its range, as the window's spin box does.
function stepWithin(input, box, changed) {
  input.addEventListener('keydown', (event) => {
    const step = {ArrowUp: 1, ArrowDown: -1}[event.key];
    if (!step || event.shiftKey || event.altKey || event.ctrlKey || event.metaKey ||
        !/^\s*\d+\s*$/.test(input.value)) {
      return;
    }
    event.preventDefault();
    input.value = String(Math.min(box.most, Math.max(box.least, Number(input.value) + step)));
    changed(box.name, input.value);
  });
}
