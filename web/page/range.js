'use strict';
// "Portata": the radar's or the sonar's form, its answer's lines (or the
// refusal in words) and its two charts against the range, all read and
// answered by the core as the window's tab is. `page` lends the box
// capacity (boxes), a phone's keypad (keypad), the menus (menu, copyMenu),
// the panel's placing after a change (changed) and the words (words).
function rangeTab(api, page) {
  const words = page.words;
  const layout = JSON.parse(api.rangeLayout());
  const panel = document.getElementById('range');
  let sonar = false;
  const system = rangeSystemSwitch(words, (chosen) => {
    sonar = chosen;
    api.rangeSystem(sonar ? 1 : 0);
    radar.form.hidden = sonar;
    sonarForm.form.hidden = !sonar;
    said.textContent = '';
    show();
  });
  const radar = rangeForm(api, page, layout.radar, [], show);
  const sonarForm = rangeForm(api, page, layout.sonar, layout.choices, show);
  radar.form.id = 'RadarForm';
  sonarForm.form.id = 'SonarForm';
  sonarForm.form.hidden = true;
  const losses = lossBudget(api, page, show);
  radar.rows.RadarSnr.before(losses.element);
  const hint = document.createElement('p');
  hint.className = 'rangeHint';
  words.use(() => {
    hint.textContent = words.say('page.range.radar_hint');
  });
  radar.form.append(hint);

  // The actions beside the S/N required (radar) or DT (sonar); what they
  // refuse is said in `said`.
  const said = document.createElement('p');
  said.id = 'RangeActionMessage';
  said.className = 'rangeRefusal';
  said.setAttribute('role', 'status');
  function action(id, key, run) {
    const button = document.createElement('button');
    button.type = 'button';
    button.id = id;
    button.className = 'rangeAction';
    words.use(() => {
      button.textContent = words.say(key);
    });
    button.addEventListener('click', () => {
      said.textContent = run();
      show();
    });
    return button;
  }
  const fromDesign = () => api.rangeFromDesign();
  const boxOf = (name) => document.getElementById(name);
  radar.rows.RadarSnr.after(rangeActions(action('RadarFromDesign', 'page.range.from_design', () => {
    const refusal = fromDesign();
    if (!refusal) {
      boxOf('RadarSnr').value = '';
    }
    return refusal;
  })));
  sonarForm.rows.SonarDt.after(rangeActions(
    action('SonarFromCalculator', 'page.range.from_calculator', () => {
      const taken = JSON.parse(api.rangeFromCalculator());
      if ('dt' in taken) {
        boxOf('SonarDt').value = taken.dt;
      }
      return taken.refusal || '';
    }),
    action('SonarFromDesign', 'page.range.from_design', () => {
      const refusal = fromDesign();
      if (!refusal) {
        boxOf('SonarDt').value = '';
      }
      return refusal;
    })));
  const note = document.createElement('p');
  note.id = 'RangeNote';
  note.className = 'rangeHint';
  const answers = rangeAnswers(page);
  const charts = rangeCharts(api, words);
  panel.append(system, radar.form, sonarForm.form, note, said, answers.element, charts.element);

  function show() {
    const state = JSON.parse(api.rangeState());
    note.textContent = state.note;
    note.hidden = state.note === '';
    answers.show(state);
    charts.redraw(sonar, state.detection);
    page.changed();  // the tab's height with it
  }
  // A kept session's forms, their controls' values already in place: the
  // boxes each choice shows, the loss lines, the system shown.
  function fill(lossLines, sonarShown) {
    radar.showDependent();
    sonarForm.showDependent();
    losses.fill(lossLines);
    document.getElementById(sonarShown ? 'RangeSonar' : 'RangeRadar').click();
  }
  return {panel, show, draw: charts.draw, fill};
}

// Radar or sonar: two buttons of one group, the one pressed shown.
function rangeSystemSwitch(words, choose) {
  const group = document.createElement('div');
  group.id = 'RangeSystem';
  group.setAttribute('role', 'group');
  const buttons = ['range.radar', 'range.sonar'].map((key, i) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.id = i === 0 ? 'RangeRadar' : 'RangeSonar';
    button.setAttribute('aria-pressed', i === 0 ? 'true' : 'false');
    words.use(() => {
      button.textContent = words.say(key);
    });
    button.addEventListener('click', () => {
      buttons.forEach((other, j) => other.setAttribute('aria-pressed', j === i ? 'true' : 'false'));
      choose(i === 1);
    });
    group.appendChild(button);
    return button;
  });
  words.use(() => group.setAttribute('aria-label', words.say('page.range.system')));
  return group;
}

// One form: a row a box (its words and unit from the catalogue and the
// engine) and a row a choice, each shown while the choice it depends on
// has its value. `changed` follows every change.
function rangeForm(api, page, boxes, choices, changed) {
  const form = document.createElement('div');
  form.className = 'rangeForm';
  const rows = {};
  const selects = {};
  const dependent = [];
  function showDependent() {
    for (const box of dependent) {
      rows[box.name].hidden = selects[box.whenChoice].value !== String(box.whenValue);
    }
  }
  function addChoice(choice) {
    const select = document.createElement('select');
    select.id = choice.name;
    choice.options.forEach((_, i) => select.add(new Option('', String(i))));
    page.words.use(() => choice.options.forEach((key, i) => {
      select.options[i].text = page.words.say(key);
    }));
    select.value = String(choice.value);
    select.addEventListener('change', () => {
      api.rangeSet(select.id, select.value);
      showDependent();
      changed();
    });
    selects[choice.name] = select;
    form.appendChild(rangeRow(page.words, choice.label, '', select));
  }
  choices.filter((choice) => choice.after === '').forEach(addChoice);
  for (const box of boxes) {
    const input = rangeInput(page, box.name, box.value, rangeKeys(box));
    input.addEventListener('input', () => {
      page.boxes.keepInBox(input);
      api.rangeSet(box.name, input.value);
      changed();
    });
    rows[box.name] = rangeRow(page.words, box.label, box.unit, input);
    form.appendChild(rows[box.name]);
    if ('whenChoice' in box) {
      dependent.push(box);
    }
    choices.filter((choice) => choice.after === box.name).forEach(addChoice);
  }
  showDependent();
  return {form, rows, showDependent};
}

// A text box of the tab: the engine, not the browser, judges its text.
function rangeInput(page, id, value, keys) {
  const input = document.createElement('input');
  input.id = id;
  input.type = 'text';
  input.autocomplete = 'off';
  input.spellcheck = false;
  input.value = value;
  page.keypad(input, keys);
  page.boxes.capBox(input);
  return input;
}

// What a box's values need of a keypad (numberKeypad): a sign where its
// domain goes below 0, an exponent where it spans powers of ten past what
// one types out (1e-9 m², 10e9 Hz); else a fraction only.
function rangeKeys(box) {
  return box.least < 0 || box.most > 1e5 || (box.least > 0 && box.least < 1e-3) ? 'full' : 'point';
}

function rangeRow(words, key, unit, control) {
  const row = document.createElement('div');
  row.className = 'rangeRow';
  const name = document.createElement('label');
  name.htmlFor = control.id;
  words.use(() => {
    name.textContent = words.say(key) + (unit ? ' (' + unit + ')' : '');
  });
  row.append(name, control);
  return row;
}

// The buttons that take the S/N or DT from elsewhere, in a row of their own.
function rangeActions(...buttons) {
  const row = document.createElement('div');
  row.className = 'rangeActions';
  row.append(...buttons);
  return row;
}

// The radar's loss budget: a named line each, added and taken out at will.
function lossBudget(api, page, changed) {
  const words = page.words;
  const element = document.createElement('fieldset');
  element.id = 'RangeLosses';
  const legend = document.createElement('legend');
  const list = document.createElement('div');
  const add = document.createElement('button');
  add.type = 'button';
  add.id = 'RangeAddLoss';
  words.use(() => {
    legend.textContent = words.say('page.range.losses');
    add.textContent = words.say('page.range.add_loss');
  });
  element.append(legend, list, add);
  // The lines' names and numbers said again after a line goes or a switch.
  function name() {
    [...list.children].forEach((line, i) => {
      const n = i + 1;
      line.children[0].setAttribute('aria-label', words.say('page.range.loss_name', {n}));
      line.children[1].setAttribute('aria-label', words.say('page.range.loss_db', {n}));
      line.children[2].setAttribute('aria-label', words.say('page.range.remove_loss', {n}));
      line.children[2].textContent = words.say('page.range.remove');
    });
  }
  const indexOf = (line) => [...list.children].indexOf(line);
  let made = 0;  // ids stay unique when a line goes
  function addLine(nameText, dbText) {
    const line = document.createElement('div');
    line.className = 'lossLine';
    const n = made++;
    const label = rangeInput(page, 'RangeLossName' + n, nameText, 'full');
    const db = rangeInput(page, 'RangeLossDb' + n, dbText, 'full');
    const remove = document.createElement('button');
    remove.type = 'button';
    [label, db].forEach((input, part) => input.addEventListener('input', () => {
      page.boxes.keepInBox(input);
      api.rangeLossSet(indexOf(line), part, input.value);
      changed();
    }));
    remove.addEventListener('click', () => {
      api.rangeLossRemove(indexOf(line));
      line.remove();
      name();
      add.focus();
      changed();
    });
    line.append(label, db, remove);
    list.appendChild(line);
    return label;
  }
  add.addEventListener('click', () => {
    api.rangeLossAdd();
    const label = addLine('', '');
    name();
    label.focus();
    changed();
  });
  // A kept session's lines, which the core holds already.
  function fill(lines) {
    list.replaceChildren();
    made = 0;
    lines.forEach(([nameText, dbText]) => addLine(nameText, dbText));
    name();
  }
  words.use(name, false);
  return {element, fill};
}

// The answer's lines, each with "Copia" and "Copia valore esatto", or the
// refusal in words.
function rangeAnswers(page) {
  const element = document.createElement('div');
  element.setAttribute('role', 'group');
  page.words.use(() => element.setAttribute('aria-label', page.words.say('page.range.answers')));
  const refusal = document.createElement('p');
  refusal.id = 'RangeRefusal';
  refusal.className = 'rangeRefusal';
  refusal.setAttribute('role', 'status');
  const lines = document.createElement('dl');
  lines.id = 'RangeAnswers';
  lines.setAttribute('aria-live', 'polite');
  element.append(refusal, lines);
  function show(state) {
    refusal.textContent = state.refusal;
    lines.replaceChildren();
    for (const line of state.lines) {
      const term = document.createElement('dt');
      term.textContent = line.label;
      const value = document.createElement('dd');
      value.textContent = line.shown;
      value.dataset.key = line.key;
      value.tabIndex = 0;  // selectable and copyable from the keyboard too
      page.menu.withMenu(value, (anchor) => page.copyMenu(line.shown, line.exact, anchor));
      lines.append(term, value);
    }
  }
  return {element, show};
}

// The two charts, p(D) and the S/N (radar) or SE (sonar) against the range:
// side by side where the room takes two readable ones, else one under the
// other; drawn anew for a new answer or a new width.
function rangeCharts(api, words) {
  const element = document.createElement('div');
  element.id = 'RangeCharts';
  const charts = ['RangeChartDetection', 'RangeChartLevel'].map((id) => {
    const chart = document.createElement('div');
    chart.id = id;
    chart.setAttribute('role', 'img');
    element.appendChild(chart);
    return chart;
  });
  let sonar = false;
  let detection = false;
  let width = 0;
  function name() {
    charts[0].setAttribute('aria-label', words.say('range.chart.pd_title'));
    charts[1].setAttribute('aria-label',
      words.say(sonar ? 'range.chart.excess_title' : 'range.chart.snr_title'));
  }
  // Without p(D) along the range (S/N or DT typed) its chart would be the
  // level's again: the level's alone, then.
  function paint() {
    const gap = 8;
    const two = detection && width >= 2 * readableChartWidth + gap;
    const each = two ? Math.floor((width - gap) / 2) : width;
    const height = Math.round(Math.min(Math.max(each / 1.6, 260), 420));
    charts[0].hidden = !detection;
    charts.forEach((chart, which) => {
      const drawn = each > 0 && !chart.hidden;
      chart.innerHTML = drawn ? api.rangeChart(which, each, height, leastChartText) : '';
    });
    name();
  }
  return {
    element,
    redraw(isSonar, withDetection) {
      sonar = isSonar;
      detection = withDetection;
      paint();
    },
    // The charts at `room` pixels wide, redrawn only where it changed.
    draw(room) {
      if (room !== width) {
        width = room;
        paint();
      }
    },
  };
}
