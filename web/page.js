'use strict';
// Puts the core's window on the page and forwards the user's events to it.
// Every place, text, rule and number comes from the core (roccalc-core).
// The core's WebAssembly rides in the page gzipped; the browser's own
// decompression unpacks it, with no request.
function instantiateCore(imports, receive) {
  Promise.resolve()
    .then(() => {
      const packed = Uint8Array.from(atob(roccalcCoreWasm), (c) => c.charCodeAt(0));
      const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
      return new Response(stream).arrayBuffer();
    })
    .then((bytes) => WebAssembly.instantiate(bytes, imports))
    .then((made) => receive(made.instance, made.module))
    .catch((error) => {
      // Never a blank page without a word: say why nothing computes.
      const notice = document.getElementById('notice');
      notice.textContent = 'roccalc cannot start in this browser: ' + error;
      notice.hidden = false;
    });
  return {};
}

createRoccalcCore({instantiateWasm: instantiateCore}).then((core) => {
  // A user's text goes to the core through its heap, with its length: on
  // cwrap's stack a long paste would overflow it, and a NUL would end it.
  function withText(text, call) {
    const size = core.lengthBytesUTF8(text) + 1;
    const at = core._malloc(size);
    if (!at) {
      throw new Error('roccalc: no memory for a text of ' + text.length + ' characters');
    }
    try {
      core.stringToUTF8(text, at, size);
      return call(at, size - 1);
    } finally {
      core._free(at);
    }
  }
  const keepAllowed = core.cwrap('roccalc_keep_allowed', 'string', ['number', 'number']);
  const setText = core.cwrap('roccalc_set_text', null, ['string', 'number', 'number']);
  const chartCurves = core.cwrap('roccalc_chart_curves', 'string', ['number', 'number']);
  const designSet = core.cwrap('roccalc_design_set', null, ['string', 'number', 'number']);
  const api = {
    start: core.cwrap('roccalc_start', null, ['string']),
    layout: core.cwrap('roccalc_layout', 'string', []),
    keepAllowed: (text) => withText(text, keepAllowed),
    setText: (box, text) => withText(text, (at, length) => setText(box, at, length)),
    click: core.cwrap('roccalc_click', null, ['string']),
    tick: core.cwrap('roccalc_tick', null, []),
    state: core.cwrap('roccalc_state', 'string', []),
    chart: core.cwrap('roccalc_chart', 'string', ['number', 'number', 'number']),
    chartView: core.cwrap('roccalc_chart_view', 'string', ['number']),
    chartCurves: (text) => withText(text, chartCurves),
    chartClear: core.cwrap('roccalc_chart_clear', null, []),
    chartCsv: core.cwrap('roccalc_chart_csv', 'string', []),
    chartPoint: core.cwrap('roccalc_chart_point', 'string', ['number', 'number']),
    designSet: (box, text) => withText(text, (at, length) => designSet(box, at, length)),
    designState: core.cwrap('roccalc_design_state', 'string', []),
  };

  // The browser's decimal separator, as the window takes the system's.
  const decimal = new Intl.NumberFormat(navigator.language).formatToParts(1.5)
    .find((part) => part.type === 'decimal');
  api.start(decimal ? decimal.value : '.');

  const layout = JSON.parse(api.layout());
  const form = document.getElementById('form');
  const chart = document.getElementById('chart');
  const chartPanel = document.getElementById('chartPanel');
  const px = (twips) => twips / layout.twipsPerPixel + 'px';
  document.title = layout.title;

  function put(element, name, place, fixedSize = true) {
    element.id = name;
    element.dataset.place = place.join(' ');
    element.style.left = px(place[0]);
    element.style.top = px(place[1]);
    if (fixedSize) {
      element.style.width = px(place[2]);
      element.style.height = px(place[3]);
    } else {
      element.style.minWidth = px(place[2]);
      element.style.minHeight = px(place[3]);
    }
    form.appendChild(element);
    return element;
  }

  for (const shape of layout.shapes) {
    const element = put(document.createElement('div'), shape.name, shape.place);
    element.className = 'shape';
    if (shape.rounded) {
      element.style.border = layout.frameWidth + 'px solid ' + layout.frameColour;
      element.style.borderRadius = layout.cornerRadius + 'px';
    }
  }
  for (const label of layout.labels) {
    // An auto-size label takes its text's size; the others are never cut.
    const element = put(document.createElement('div'), label.name, label.place, false);
    element.className = 'label';
    element.textContent = label.text;
    element.style.fontSize = label.points + 'pt';
    element.style.fontWeight = label.bold ? 'bold' : 'normal';
    if (label.colour) {
      element.style.color = label.colour;
    }
  }
  const results = {};
  for (const result of layout.results) {
    const element = put(document.createElement('div'), result.name, result.place, false);
    element.className = 'result';
    element.style.fontSize = layout.resultPoints + 'pt';
    element.style.fontWeight = 'bold';
    element.setAttribute('aria-live', 'polite');
    element.tabIndex = 0;  // selectable and copyable from the keyboard too
    withMenu(element, (x, y) => resultMenu(result.name, x, y));
    results[result.name] = element;
  }
  // "Copia" and "Copia valore esatto", as the window's result menus.
  let exactValues = {};
  function copyText(text) {
    const write = navigator.clipboard ? navigator.clipboard.writeText(text) : Promise.reject();
    write.catch(() => say(text));  // no clipboard here: at least show it
  }
  function copyMenu(shown, exact, x, y) {
    const selected = String(window.getSelection()).trim();
    openMenu([
      [layout.resultTexts.copy, () => copyText(selected || shown), shown !== ''],
      [layout.resultTexts.copyExact, () => copyText(exact), !!exact],
    ], x, y);
  }
  function resultMenu(name, x, y) {
    copyMenu(results[name].textContent.trim(), exactValues[name], x, y);
  }
  // A menu on right click, the menu key or Shift+F10.
  function withMenu(element, open) {
    element.addEventListener('contextmenu', (event) => {
      event.preventDefault();
      open(event.pageX, event.pageY);
    });
    element.addEventListener('keydown', (event) => {
      if (event.key === 'ContextMenu' || (event.shiftKey && event.key === 'F10')) {
        event.preventDefault();
        const box = element.getBoundingClientRect();
        open(box.left + window.scrollX, box.bottom + window.scrollY);
      }
    });
  }
  // Said where the user looks, for a screen reader too.
  const notice = document.getElementById('notice');
  let noticeTimer = 0;
  function say(text) {
    notice.textContent = text;
    notice.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => {
      notice.hidden = true;
      notice.textContent = '';
    }, 8000);
  }
  // A box holds what the window's holds, cut in the same place (never
  // inside a character) before the text reaches the core: every box, the
  // form's, the curves' and the design's.
  function fitInBox(text) {
    if (text.length <= layout.boxCapacity) {
      return text;
    }
    let end = layout.boxCapacity;
    const last = text.charCodeAt(end - 1);
    if (last >= 0xd800 && last <= 0xdbff) {
      end -= 1;
    }
    return text.slice(0, end);
  }
  const cutWords = 'Testo oltre ' + layout.boxCapacity +
    ' caratteri: tagliato lì, come fa la finestra.';
  function keepInBox(element) {
    const fitted = fitInBox(element.value);
    if (fitted !== element.value) {
      element.value = fitted;
      say(cutWords);
    }
  }
  // The design's and the curves' boxes stop there themselves: the browser
  // cuts a long paste before it enters the box, where taking it all in
  // first takes a second or more. The page says so all the same.
  function capBox(element) {
    element.maxLength = layout.boxCapacity;
    element.addEventListener('beforeinput', (event) => {
      const added = event.data ??
        (event.dataTransfer ? event.dataTransfer.getData('text/plain') : '');
      const kept = element.value.length - Math.abs(element.selectionEnd - element.selectionStart);
      if (added && kept + added.length > layout.boxCapacity) {
        say(cutWords);
      }
    });
  }

  const boxes = {};
  for (const box of layout.boxes) {
    const element = put(document.createElement('input'), box.name, box.place);
    element.type = 'text';
    element.autocomplete = 'off';
    element.spellcheck = false;
    element.style.fontSize = layout.boxPoints + 'pt';
    element.setAttribute('aria-label', box.accessibleName);
    if (box.filtered) {
      // Typed characters the rule refuses never reach the box; pasted,
      // dropped and composed text keeps only the ones it allows.
      element.addEventListener('beforeinput', (event) => {
        if (event.data && event.cancelable && api.keepAllowed(event.data) !== event.data) {
          event.preventDefault();
        }
      });
    }
    element.addEventListener('input', () => {
      keepInBox(element);
      if (box.filtered) {
        const kept = api.keepAllowed(element.value);
        if (kept !== element.value) {
          const end = Math.max(0, (element.selectionEnd || 0) - (element.value.length - kept.length));
          element.value = kept;
          element.setSelectionRange(end, end);
        }
      }
      api.setText(box.name, element.value);
    });
    // A box scrolled to its end would show a digit cut in half at its left
    // edge, which reads as another number.
    element.addEventListener('blur', () => {
      element.scrollLeft = 0;
    });
    boxes[box.name] = element;
  }
  const buttons = {};
  for (const button of layout.buttons) {
    const element = put(document.createElement('button'), button.name, button.place);
    element.type = 'button';
    element.textContent = button.caption;
    element.style.fontSize = layout.buttonPoints + 'pt';
    element.addEventListener('click', () => {
      // Marked for the page's benchmark: a click's answer and redraw.
      const start = performance.now();
      api.click(button.name);
      show();
      performance.measure('roccalc-click', {start: start, end: performance.now()});
      // And until the frame after it is painted (two animation frames on).
      requestAnimationFrame(() => requestAnimationFrame(() => {
        performance.measure('roccalc-click-painted', {start: start, end: performance.now()});
      }));
    });
    buttons[button.name] = element;
  }
  const picture = put(document.createElement('div'), layout.picture.name, layout.picture.place);
  picture.setAttribute('role', 'img');
  picture.setAttribute('aria-label', layout.picture.accessibleName);
  picture.innerHTML = layout.picture.svg;
  // The chart's panel, as the window's: its views in tabs, the curves
  // chosen for the view shown, and clearing the kept points.
  const words = layout.chartTexts;
  const curves = document.getElementById('ChartCurves');
  const curvesName = document.getElementById('curvesName');
  const rejected = document.getElementById('ChartCurvesRejected');
  const tabs = [words.rocView, words.signalToNoiseView, words.designView].map((title, view) => {
    const tab = document.createElement('button');
    tab.type = 'button';
    tab.id = 'ChartView' + view;
    tab.setAttribute('role', 'tab');
    tab.textContent = title;
    tab.addEventListener('click', () => chooseView(view));
    document.getElementById('chartTabs').appendChild(tab);
    return tab;
  });
  curves.setAttribute('aria-label', words.curvesBox);
  capBox(curves);
  let designShown = false;
  function chooseView(view) {
    tabs.forEach((tab, i) => tab.setAttribute('aria-selected', i === view ? 'true' : 'false'));
    curves.value = api.chartView(view);
    chart.setAttribute('aria-label', tabs[view].textContent);
    // The design's view has its form instead of a curve box.
    designShown = view === 2;
    designPanel.hidden = !designShown;
    for (const element of [curvesName, curves, rejected]) {
      element.hidden = designShown;
    }
    if (designShown) {
      showDesign();
      redrawChart();
      return;
    }
    curvesName.textContent = view === 0 ? words.curvesOfIndex : words.curvesOfFalseAlarm;
    readCurves();
  }
  function readCurves() {
    rejected.textContent = JSON.parse(api.chartCurves(curves.value)).message;
    redrawChart();
  }
  curves.addEventListener('input', () => {
    keepInBox(curves);
    readCurves();
  });

  // "Progetto": the design's inputs and answers above its chart, read and
  // answered by the core as the window's tab is.
  const designPanel = document.getElementById('design');
  const designInputs = document.createElement('div');
  designInputs.id = 'designInputs';
  function designRow(label, control) {
    const row = document.createElement('div');
    row.className = 'designRow';
    const name = document.createElement('label');
    name.htmlFor = control.id;
    name.textContent = label;
    row.append(name, control);
    designInputs.appendChild(row);
  }
  function designChanged(name, value) {
    api.designSet(name, value);
    showDesign();
    redrawChart();
  }
  for (const box of layout.design.boxes) {
    const input = document.createElement('input');
    input.id = box.name;
    input.autocomplete = 'off';
    input.spellcheck = false;
    input.value = box.value;
    input.type = 'text';
    capBox(input);
    input.addEventListener('input', () => {
      keepInBox(input);
      designChanged(box.name, input.value);
    });
    if ('least' in box) {
      stepWithin(input, box);
    }
    designRow(box.label, input);
  }
  // A whole number in a range (the pulses) is a text box too: the engine,
  // not the browser, judges the text as typed (and a browser's number box
  // takes no maxlength and stalls over a long paste). A phone shows its
  // digits' keypad; the arrow keys step it within its range, as the
  // window's spin box does. The other boxes keep the full keyboard: a
  // phone's decimal keypad may lack the minus, the exponent's "e" or the
  // point.
  function stepWithin(input, box) {
    input.inputMode = 'decimal';
    input.addEventListener('keydown', (event) => {
      const step = {ArrowUp: 1, ArrowDown: -1}[event.key];
      if (!step || event.shiftKey || event.altKey || event.ctrlKey || event.metaKey ||
          !/^\s*\d+\s*$/.test(input.value)) {
        return;
      }
      event.preventDefault();
      input.value = String(Math.min(box.most, Math.max(box.least, Number(input.value) + step)));
      designChanged(box.name, input.value);
    });
  }
  const model = document.createElement('select');
  model.id = layout.design.modelName;
  layout.design.models.forEach((title, i) => model.add(new Option(title, String(i))));
  model.value = String(layout.design.model);
  model.addEventListener('change', () => designChanged(model.id, model.value));
  designRow(layout.design.modelLabel, model);
  const designHint = document.createElement('p');
  designHint.id = 'designHint';
  designHint.textContent = layout.design.hint;
  const designMessage = document.createElement('p');
  designMessage.id = 'designMessage';
  designMessage.setAttribute('role', 'status');
  designInputs.append(designHint, designMessage);
  const designAnswers = document.createElement('dl');
  designAnswers.id = 'designAnswers';
  designAnswers.setAttribute('aria-live', 'polite');
  designPanel.append(designInputs, designAnswers);
  function showDesign() {
    const state = JSON.parse(api.designState());
    designMessage.textContent = state.message;
    designAnswers.replaceChildren();
    for (const line of state.lines) {
      const term = document.createElement('dt');
      term.textContent = line.label;
      const value = document.createElement('dd');
      value.textContent = line.shown;
      value.tabIndex = 0;  // selectable and copyable from the keyboard too
      withMenu(value, (x, y) => copyMenu(line.shown, line.exact, x, y));
      designAnswers.append(term, value);
    }
  }
  // A small menu where the pointer asked for it (or under the control
  // that opened it): the window's context menus.
  const menu = document.getElementById('menu');
  function openMenu(items, x, y) {
    menu.replaceChildren();
    for (const [title, action, enabled = true] of items) {
      const item = document.createElement('button');
      item.type = 'button';
      item.setAttribute('role', 'menuitem');
      item.textContent = title;
      item.disabled = !enabled;
      item.addEventListener('click', () => {
        closeMenu();
        action();
      });
      menu.appendChild(item);
    }
    menu.hidden = false;
    const width = document.documentElement.clientWidth;
    menu.style.left = Math.max(0, Math.min(x, width - menu.offsetWidth - 4)) + 'px';
    menu.style.top = y + 'px';
    menu.firstChild.focus();
  }
  function closeMenu() {
    menu.hidden = true;
  }
  document.addEventListener('click', (event) => {
    if (!menu.contains(event.target)) {
      closeMenu();
    }
  }, true);
  menu.addEventListener('keydown', (event) => {
    const items = [...menu.children].filter((item) => !item.disabled);
    const at = items.indexOf(document.activeElement);
    if (event.key === 'Escape') {
      closeMenu();
    } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      items[(at + (event.key === 'ArrowDown' ? 1 : items.length - 1)) % items.length].focus();
    }
  });

  // A download is a Blob URL: the page still fetches nothing.
  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }
  // The chart as PNG: its SVG drawn at its size times the screen's pixel ratio.
  function chartPng(done) {
    const svg = chart.innerHTML;
    const ratio = window.devicePixelRatio || 1;
    const width = chart.firstElementChild ? chart.firstElementChild.clientWidth : 0;
    const height = chart.firstElementChild ? chart.firstElementChild.clientHeight : 0;
    const image = new Image();
    image.onload = () => {
      const canvas = document.createElement('canvas');
      canvas.width = Math.round(width * ratio);
      canvas.height = Math.round(height * ratio);
      const context = canvas.getContext('2d');
      context.fillStyle = '#fff';
      context.fillRect(0, 0, canvas.width, canvas.height);
      context.drawImage(image, 0, 0, canvas.width, canvas.height);
      canvas.toBlob(done, 'image/png');
    };
    image.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(svg);
  }
  function copyImage() {
    chartPng((png) => {
      const write = navigator.clipboard && window.ClipboardItem
        ? navigator.clipboard.write([new ClipboardItem({'image/png': png})])
        : Promise.reject(new Error('no clipboard'));
      write.catch(() => download(png, 'curve.png'));  // where the browser allows no copy
    });
  }
  function chartMenu(x, y) {
    openMenu([
      [words.copyImage, copyImage],
      [words.saveImage + '\u2026 (SVG)', () => download(
        new Blob([chart.innerHTML], {type: 'image/svg+xml'}), 'curve.svg')],
      [words.saveImage + '\u2026 (PNG)', () => chartPng((png) => download(png, 'curve.png'))],
      [words.exportData + '\u2026', () => download(
        new Blob([api.chartCsv()], {type: 'text/csv'}), 'curve.csv')],
      [words.clearPoints, clearPoints],
    ], x, y);
  }
  // The values under the pointer, as the window's chart tooltip tells them.
  const tip = document.getElementById('chartTip');
  chart.addEventListener('mousemove', (event) => {
    const svg = chart.firstElementChild;
    if (!svg) {
      return;
    }
    const box = svg.getBoundingClientRect();
    const text = api.chartPoint(event.clientX - box.left, event.clientY - box.top);
    tip.textContent = text;
    tip.hidden = text === '';
    const width = document.documentElement.clientWidth;
    tip.style.left = Math.max(0, Math.min(event.pageX + 12, width - tip.offsetWidth - 4)) + 'px';
    tip.style.top = event.pageY + 18 + 'px';
  });
  chart.addEventListener('mouseleave', () => {
    tip.hidden = true;
  });
  chart.addEventListener('contextmenu', (event) => {
    event.preventDefault();
    chartMenu(event.pageX, event.pageY);
  });
  const menuButton = document.getElementById('ChartMenu');
  menuButton.textContent = words.menu;
  menuButton.addEventListener('click', () => {
    const box = menuButton.getBoundingClientRect();
    chartMenu(box.left + window.scrollX, box.bottom + window.scrollY);
  });
  function clearPoints() {
    api.chartClear();
    redrawChart();
  }

  let chartVersion = 0;
  function redrawChart() {
    chartVersion += 1;
    placeChart();
  }

  // The page's tab order is its visual order: section by section, left to
  // right, and in each from the top, a row left to right; results too, so
  // that they can be copied. (The window keeps the old form's order, which
  // its users' hands know; a page is read in the order it is seen.) The
  // picture takes no stop.
  const sections = layout.shapes.filter((shape) => shape.rounded)
    .sort((a, b) => a.place[0] - b.place[0]);
  const inside = (place, shape) => place[0] >= shape.place[0] && place[1] >= shape.place[1] &&
    place[0] < shape.place[0] + shape.place[2] && place[1] < shape.place[1] + shape.place[3];
  const stops = [...layout.buttons, ...layout.boxes, ...layout.results].map((item) => ({
    name: item.name,
    place: item.place,
    section: sections.findIndex((shape) => inside(item.place, shape)),
  }));
  const rowTwips = 150;  // tops this close stand in one row
  stops.sort((a, b) => a.section - b.section ||
    Math.round(a.place[1] / rowTwips) - Math.round(b.place[1] / rowTwips) ||
    a.place[0] - b.place[0]);
  // In that order in the document (the places are absolute, so the
  // picture stays the same): no positive tabindex needed.
  for (const stop of stops) {
    const element = document.getElementById(stop.name);
    element.tabIndex = 0;
    form.appendChild(element);
  }
  // Each section a named group of what stands in it.
  sections.forEach((shape, i) => {
    const group = document.getElementById(shape.name);
    group.setAttribute('role', 'group');
    const title = layout.labels.find((label) => inside(label.place, shape) &&
      /^sezione/.test(label.text));
    group.setAttribute('aria-label', title ? title.text : 'sezione ' + (i + 1));
    group.setAttribute('aria-owns', stops.filter((stop) => stop.section === i)
      .map((stop) => stop.name).join(' '));
  });
  picture.tabIndex = -1;
  // The title, in the largest type, is the page's heading.
  const title = layout.labels.reduce((a, b) => (b.points > a.points ? b : a));
  const heading = document.getElementById(title.name);
  heading.setAttribute('role', 'heading');
  heading.setAttribute('aria-level', '1');

  // The layout's own extent, auto-sized labels included.
  let formWidth = 0;
  let formHeight = 0;
  for (const element of form.children) {
    formWidth = Math.max(formWidth, element.offsetLeft + element.offsetWidth);
    formHeight = Math.max(formHeight, element.offsetTop + element.offsetHeight);
  }
  form.style.width = formWidth + 'px';
  form.style.height = formHeight + 'px';
  // Under the sections and left of what stands below them (the picture,
  // the signature) there is room for the design's form, beside a chart of
  // the full height.
  const sectionElements = sections.map((shape) => document.getElementById(shape.name));
  const sectionsBottom = Math.max(...sectionElements.map((e) => e.offsetTop + e.offsetHeight));
  const roomRight = Math.min(formWidth, ...[...form.children]
    .filter((e) => e.offsetTop >= sectionsBottom).map((e) => e.offsetLeft));
  const leastDesignWidth = 480;

  // Below the layout's width, the phone layout: the title wrapped, each
  // section a card of the form's rows (read top to bottom, each left to
  // right) at real size, nothing under 12 px and every control at least
  // 24 px; the picture after them and the chart under all at the screen's
  // width. Above it, the window's layout, twip for twip.
  const stage = document.getElementById('stage');
  const cards = document.createElement('div');
  cards.id = 'cards';
  stage.insertBefore(cards, chartPanel);
  let phone = false;
  const placeOf = (element) => element.dataset.place.split(' ').map(Number);
  function arrange() {
    const wanted = document.documentElement.clientWidth < formWidth + layout.chartGap;
    if (wanted === phone) {
      return;
    }
    phone = wanted;
    document.body.classList.toggle('phone', phone);
    const elements = [...form.children, ...cards.querySelectorAll('[data-place]')];
    if (!phone) {
      for (const element of elements) {
        const background = element.style.backgroundColor;  // a button's flag now
        element.style.cssText = element.dataset.desktopStyle;
        element.style.backgroundColor = background;
      }
      // Back into the form: the rest first, then the stops in their order.
      const stopNames = new Set(stops.map((stop) => stop.name));
      for (const element of elements.filter((e) => !stopNames.has(e.id))) {
        form.appendChild(element);
      }
      for (const stop of stops) {
        form.appendChild(document.getElementById(stop.name));
      }
      cards.replaceChildren();
      return;
    }
    // The form's rows: what stands level (centres within 12 px) in one,
    // left to right.
    const centre = (element) => placeOf(element)[1] + placeOf(element)[3] / 2;
    const byRows = (list) => {
      const rows = [];
      list.sort((a, b) => centre(a) - centre(b));
      for (const element of list) {
        const row = rows[rows.length - 1];
        if (row && centre(element) - centre(row[0]) <= 12 * layout.twipsPerPixel) {
          row.push(element);
        } else {
          rows.push([element]);
        }
      }
      return rows.map((row) => row.sort((a, b) => placeOf(a)[0] - placeOf(b)[0]));
    };
    const shown = elements.filter((element) => !element.classList.contains('shape'));
    for (const element of shown) {
      element.dataset.desktopStyle = element.style.cssText;
      const points = parseFloat(element.style.fontSize);
      const kept = element.style;
      const width = element.tagName === 'INPUT' ? kept.width : '';
      const [weight, colour, background] = [kept.fontWeight, kept.color, kept.backgroundColor];
      element.style.cssText = '';
      Object.assign(element.style, {width, fontWeight: weight, color: colour,
                                    backgroundColor: background});
      if (points) {
        element.style.fontSize = Math.max(12, points * 96 / 72) + 'px';
      }
    }
    const free = shown.filter((element) =>
      sections.every((shape) => !inside(placeOf(element), shape)));
    const addRows = (parent, list) => {
      for (const row of byRows(list)) {
        const line = document.createElement('div');
        line.className = 'row';
        line.append(...row);
        parent.appendChild(line);
      }
    };
    const top = free.filter((element) => element.id === heading.id);
    addRows(cards, top);
    sections.forEach((shape, i) => {
      const card = document.createElement('div');
      card.className = 'card';
      const own = shown.filter((element) => sections.findIndex(
        (section) => inside(placeOf(element), section)) === i);
      // A section of two calculations side by side (a results frame
      // each) reads one calculation after the other: a row of a narrow
      // screen must never join one half's result to the other's label.
      const frames = layout.shapes.filter((frame) => !frame.rounded && inside(frame.place, shape))
        .sort((a, b) => a.place[0] - b.place[0]);
      const title = own.filter((element) => /^sezione/.test(element.textContent));
      addRows(card, title);
      const bounds = frames.slice(1).map((frame, k) =>
        (frames[k].place[0] + frames[k].place[2] + frame.place[0]) / 2);
      const centreX = (element) => placeOf(element)[0] + placeOf(element)[2] / 2;
      for (let half = 0; half <= bounds.length; half += 1) {
        const part = document.createElement('div');
        part.className = 'half';
        addRows(part, own.filter((element) => !title.includes(element) &&
          bounds.filter((bound) => centreX(element) > bound).length === half));
        card.appendChild(part);
      }
      cards.appendChild(card);
    });
    addRows(cards, free.filter((element) => element.id !== heading.id));
  }

  // The design's form in the chart's panel, or set aside at (left, top)
  // of it, `width` wide.
  function placeDesign(aside, left, top, width) {
    designPanel.classList.toggle('aside', aside);
    designPanel.style.left = aside ? left + 'px' : '';
    designPanel.style.top = aside ? top + 'px' : '';
    designPanel.style.width = aside ? width + 'px' : '';
  }

  let chartSize = '';
  let shownState = '';
  function placeChart() {
    arrange();
    if (phone) {
      // The chart under the cards, at the screen's width.
      stage.style.height = '';
      const width = Math.floor(document.documentElement.clientWidth - 2 * layout.chartGap);
      const height = Math.min(width, 600);
      chartPanel.hidden = false;
      chartPanel.style.left = '';
      chartPanel.style.top = '';
      chartPanel.style.width = width + 'px';
      placeDesign(false);
      const size = width + 'x' + height + '#' + chartVersion;
      if (size !== chartSize || shownState !== chartState) {
        chartSize = size;
        shownState = chartState;
        chart.innerHTML = api.chart(width, height, 12);  // nothing under 12 px on a phone
      }
      return;
    }
    // The window's layout: the chart beside the sections where there is
    // room, under them otherwise.
    const gap = layout.chartGap;
    const viewWidth = document.documentElement.clientWidth;
    const viewHeight = window.innerHeight;
    let left = formWidth + gap;
    let top = layout.chartTop / layout.twipsPerPixel;
    let width = viewWidth - left - gap;
    let height = viewHeight - top - gap;
    if (width < layout.leastChartWidth) {
      left = gap;
      top = formHeight + gap;
      width = viewWidth - 2 * gap;
      height = Math.min(width, 600);
    }
    width = Math.floor(width);
    if (width < layout.leastChartWidth) {
      chartPanel.hidden = true;
      return;
    }
    chartPanel.hidden = false;
    chartPanel.style.left = left + 'px';
    chartPanel.style.top = top + 'px';
    chartPanel.style.width = width + 'px';
    // The design's form under the sections where the chart stands beside
    // them and there is room, else above its chart.
    const aside = designShown && left > formWidth && roomRight - 2 * gap >= leastDesignWidth;
    placeDesign(aside, gap - left, sectionsBottom + gap - top, roomRight - 2 * gap);
    // The tabs above the chart and the curve row under it take their rows,
    // and the design's form above the chart (measured at the panel's
    // width); the chart keeps a readable size even so, and the page scrolls.
    const rows = 2 * 30 + (designShown && !aside ? designPanel.offsetHeight : 0);
    let chartHeight = Math.floor(height) - rows;
    if (designShown) {
      chartHeight = Math.max(chartHeight, Math.min(width, 600));
    }
    const designBottom = aside ? sectionsBottom + gap + designPanel.offsetHeight : 0;
    stage.style.height = Math.max(formHeight, top + rows + chartHeight, designBottom) + gap + 'px';
    if (chartHeight < layout.leastChartWidth) {
      chartPanel.hidden = true;
      return;
    }
    height = chartHeight;
    const size = width + 'x' + height + '#' + chartVersion;
    if (size !== chartSize || shownState !== chartState) {
      chartSize = size;
      shownState = chartState;
      chart.innerHTML = api.chart(width, height, 0);
    }
  }

  let chartState = '';
  function show() {
    const stateText = api.state();
    const state = JSON.parse(stateText);
    for (const [name, text] of Object.entries(state.texts)) {
      if (boxes[name].value !== text) {
        boxes[name].value = text;
      }
    }
    for (const [name, caption] of Object.entries(state.captions)) {
      results[name].textContent = caption;
      const tooltip = state.tooltips[name];
      if (tooltip) {
        results[name].title = tooltip;
        results[name].setAttribute('aria-description', tooltip);
      } else {
        results[name].removeAttribute('title');
        results[name].removeAttribute('aria-description');
      }
    }
    exactValues = state.exact;
    for (const [name, colour] of Object.entries(state.colours)) {
      buttons[name].style.backgroundColor = colour;
    }
    chartState = stateText;
    placeChart();
  }

  chooseView(0);
  window.addEventListener('resize', placeChart);
  // Timer1 and Timer2: each tick runs a requested calculation.
  setInterval(() => {
    api.tick();
    show();
  }, 1000);
  show();
  document.getElementById(stops[0].name).focus();
  performance.mark('roccalc-ready');
  document.body.dataset.ready = 'true';
});
