'use strict';
// Puts the core's window on the page and forwards the user's events to it.
// Every place, text, rule and number comes from the core (roccalc-core),
// every word in the language chosen (words.js).
function startPage(core) {
  const api = coreApi(core);
  // The browser's decimal separator, as the window takes the system's.
  const decimal = new Intl.NumberFormat(navigator.language).formatToParts(1.5)
    .find((part) => part.type === 'decimal');
  const separator = decimal ? decimal.value : '.';
  api.start(separator);

  const words = pageWords(api);
  const layout = JSON.parse(api.layout());
  document.title = layout.title;
  const say = noticeBoard();
  const boxes = boxCapacity(layout, words, say);
  const keypad = numberKeypad(separator);
  const menu = pageMenu();
  const copyMenu = copyMenus(words, menu, say);
  const form = calculatorForm(api, layout, {boxes, keypad, menu, copyMenu, clicked: show, words});
  const design = designTab(api, layout, {boxes, keypad, menu, copyMenu, words,
                                         changed: () => panel.redraw()});
  const range = rangeTab(api, {boxes, keypad, menu, copyMenu, words,
                               changed: () => panel.place()});
  const phone = phoneLayout(layout, form);
  const panel = chartPanelControl(api, layout, {boxes, design, range, form, phone, words});
  chartMenu(api, words, menu, panel.clearPoints);
  languageChooser(words);
  const tick = () => {
    api.tick();
    show();
  };
  // While a session's actions play, the captions follow each press but the
  // chart and the notice wait for the end: a press is then a fraction of a
  // millisecond, where a redraw each time would take seconds for a long one.
  let held = false;
  const playing = (run) => {
    held = true;
    try {
      run();
    } finally {
      held = false;
    }
    show();
  };
  sessionControls(api, {words, say, panel, design, range, show, tick, playing});

  const notice = document.getElementById('CalculatorNotice');
  words.use(() => notice.setAttribute('aria-label', words.say('page.notice')));
  function show() {
    const state = api.state();
    const read = JSON.parse(state);
    form.show(read);
    if (held) {
      return;
    }
    panel.showState(state);
    // The core's words for what the captions cannot say, as in the window.
    if (notice.textContent !== read.notice) {
      notice.textContent = read.notice;
      notice.hidden = read.notice === '';
      panel.place();
    }
  }
  panel.chooseView(0);
  // A switch of language: the core's answers said again in it.
  words.use(() => {
    design.show();
    range.show();
    panel.retell();
    show();
  }, false);
  window.addEventListener('resize', panel.place);
  // Timer1 and Timer2: each tick runs a requested calculation.
  setInterval(tick, 1000);
  show();
  document.getElementById(form.stops[0].name).focus();
  performance.mark('roccalc-ready');
  document.body.dataset.ready = 'true';
}

createRoccalcCore({instantiateWasm: instantiateCore}).then(startPage);
