'use strict';
// "Salva sessione" and "Apri sessione": the page's session kept in a
// .roccalc file, which the core writes, and a file chosen or dropped on the
// page opened again; "Rapporto": that session's report, which the core
// writes as the command line does: the core reads it (or refuses it in words, changing
// nothing) and the page plays it as a user would. `page` lends the words
// (words), the notices (say), the chart's panel (panel), the design's and
// range's tabs (design, range), the calculator's showing (show), the
// timers' tick (tick) and the chart held while actions play (playing).
function sessionControls(api, page) {
  const words = page.words;
  const save = document.getElementById('SessionSave');
  const open = document.getElementById('SessionOpen');
  const picker = document.getElementById('SessionFile');
  const report = document.getElementById('SessionReport');
  words.use(() => {
    save.textContent = words.say('page.session.save');
    open.textContent = words.say('page.session.open') + '\u2026';
    report.textContent = words.say('window.report.menu');
  });
  save.addEventListener('click', () => downloadBlob(
    new Blob([api.sessionText(page.panel.view())], {type: 'application/json'}),
    'roccalc.roccalc'));
  report.addEventListener('click', () => {
    const html = api.report(page.panel.view(), today());
    if (html.startsWith('<')) {
      downloadBlob(new Blob([html], {type: 'text/html'}), 'roccalc-report.html');
    } else {
      page.say(html);  // the session's refusal, in words
    }
  });
  open.addEventListener('click', () => picker.click());
  picker.addEventListener('change', () => {
    if (picker.files.length > 0) {
      openFile(picker.files[0]);
    }
    picker.value = '';  // the same file can be opened again
  });
  // A file dropped anywhere on the page; text dropped on a box stays text.
  document.addEventListener('dragover', (event) => {
    if (event.dataTransfer && event.dataTransfer.types.includes('Files')) {
      event.preventDefault();
    }
  });
  document.addEventListener('drop', (event) => {
    if (event.dataTransfer && event.dataTransfer.files.length > 0) {
      event.preventDefault();
      openFile(event.dataTransfer.files[0]);
    }
  });
  // The size is asked before the file is read: a huge file is never read.
  function openFile(file) {
    const refusal = api.sessionSizeRefusal(file.size);
    if (refusal) {
      page.say(refusal);
      return;
    }
    file.text().then((text) => openText(text, file.name),
                     () => page.say(words.say('page.session.unreadable', {file: file.name})));
  }
  function openText(text, name) {
    const opened = JSON.parse(api.sessionOpen(text));
    if ('refusal' in opened) {
      page.say(opened.refusal);
      return;
    }
    playSession(opened, page);
    // What the session answers for other than it holds is said with it.
    const notices = opened.notices ? ' ' + opened.notices : '';
    page.say(words.say('page.session.opened', {file: name}) + notices);
  }
  return {openFile};
}

// An opened session on the page: its language, its calculator's actions
// through the handlers a user's typing and clicks reach (a request runs
// at once, as a replay's press does), the chart's curve boxes, the forms'
// controls as the core already holds them, the tab.
function playSession(opened, page) {
  page.words.choose(opened.language);
  document.getElementById('LanguageChoice').value = String(opened.language);
  page.show();  // the fresh calculator's boxes and captions
  page.playing(() => opened.actions.forEach((action) => {
    if ('box' in action) {
      const box = document.getElementById(action.box);
      box.value = action.text;
      box.dispatchEvent(new Event('input'));
    } else if ('press' in action) {
      document.getElementById(action.press).click();
      page.tick();
    } else {
      page.panel.clearPoints();
    }
  }));
  const curves = document.getElementById('ChartCurves');
  [opened.rocCurves, opened.snrCurves].forEach((text, view) => {
    page.panel.chooseView(view);
    curves.value = text;
    curves.dispatchEvent(new Event('input'));
  });
  for (const [id, value] of Object.entries(opened.controls)) {
    document.getElementById(id).value = value;
  }
  page.range.fill(opened.losses, opened.sonar);
  page.design.show();
  page.panel.chooseView(opened.view);
  if (opened.tab !== opened.view) {
    page.panel.chooseView(opened.tab);
  }
  page.show();
}

// The local date as yyyy-mm-dd, as the command line dates its reports.
function today() {
  const now = new Date();
  const two = (n) => String(n).padStart(2, '0');
  return now.getFullYear() + '-' + two(now.getMonth() + 1) + '-' + two(now.getDate());
}
