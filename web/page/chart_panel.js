'use strict';
// The chart's panel, as the window's: its views in tabs, the curves chosen
// for the view shown (the design's form in the design's view), and the
// chart the core draws at the room it has. `page` lends the box capacity
// (boxes), the design's tab (design), the form's extent (form), the
// phone layout (phone), the range's tab (range) and the words (words).
function chartPanelControl(api, layout, page) {
  const words = page.words;
  const chart = document.getElementById('chart');
  const curves = document.getElementById('ChartCurves');
  const curvesName = document.getElementById('curvesName');
  const rejected = document.getElementById('ChartCurvesRejected');
  const tabs = viewTabs((view) => chooseView(view));
  page.boxes.capBox(curves);
  let designShown = false;
  let rangeShown = false;
  let viewShown = 0;
  words.use(() => {
    viewKeys.forEach((key, view) => {
      tabs[view].textContent = words.say(key);
    });
    curves.setAttribute('aria-label', words.say('curves.box'));
    chart.setAttribute('aria-label', tabs[viewShown].textContent);
    curvesName.textContent = words.say(viewShown === 1 ? 'curves.of_pfa' : 'curves.of_index');
  });
  function chooseView(view) {
    viewShown = view;
    tabs.forEach((tab, i) => tab.setAttribute('aria-selected', i === view ? 'true' : 'false'));
    rangeShown = showRangeView(page, view === rangeView);
    if (rangeShown) {
      page.range.show();
      place();
      return;
    }
    curves.value = api.chartView(view);
    chart.setAttribute('aria-label', tabs[view].textContent);
    // The design's view has its form instead of a curve box.
    designShown = view === 2;
    page.design.panel.hidden = !designShown;
    for (const element of [curvesName, curves, rejected]) {
      element.hidden = designShown;
    }
    if (designShown) {
      page.design.show();
      redraw();
      return;
    }
    curvesName.textContent = words.say(view === 0 ? 'curves.of_index' : 'curves.of_pfa');
    readCurves();
  }
  function readCurves() {
    rejected.textContent = JSON.parse(api.chartCurves(curves.value)).message;
    redraw();
  }
  curves.addEventListener('input', () => {
    page.boxes.keepInBox(curves);
    readCurves();
  });
  chartTooltip(api, chart);

  // The core draws anew for a new size, a new state of the calculator or
  // a redraw asked for (a new version).
  let version = 0;
  let drawnSize = '';
  let drawnState = '';
  let state = '';
  function draw(width, height, leastPixels) {
    const size = width + 'x' + height + '#' + version;
    if (size !== drawnSize || drawnState !== state) {
      drawnSize = size;
      drawnState = state;
      chart.innerHTML = api.chart(width, height, leastPixels);
    }
  }
  function redraw() {
    version += 1;
    place();
  }
  function place() {
    if (rangeShown) {
      placeRange(layout, page);
      return;
    }
    if (page.phone.arrange()) {
      placeOnPhone(layout, page.design);
      draw(...phoneChartSize(layout), leastChartText);
      return;
    }
    const size = placeInWindowLayout(layout, page.form, page.design, designShown);
    if (size) {
      draw(size.width, size.height, leastChartText);
    }
  }
  return {
    chooseView,
    view: () => viewShown,
    place,
    redraw,
    // The core's words in the language just chosen: the curves' refusal
    // and the chart (the design's answers are the design tab's).
    retell() {
      if (rangeShown) {
        return;  // the range's tab says its answer again itself
      }
      if (designShown) {
        redraw();
      } else {
        readCurves();
      }
    },
    clearPoints() {
      api.chartClear();
      redraw();
    },
    // The calculator's state as the core tells it (a JSON text).
    showState(text) {
      state = text;
      place();
    },
  };
}

const viewKeys = ['chart.view.roc', 'chart.view.snr', 'chart.view.design', 'range.tab'];
const rangeView = 3;

// The views' tabs, each choosing its view.
function viewTabs(choose) {
  return viewKeys.map((key, view) => {
    const tab = document.createElement('button');
    tab.type = 'button';
    tab.id = 'ChartView' + view;
    tab.setAttribute('role', 'tab');
    tab.addEventListener('click', () => choose(view));
    document.getElementById('chartTabs').appendChild(tab);
    return tab;
  });
}

// The range's view has its own form and charts in place of the chart, the
// curve row and the design's form; whether it is shown.
function showRangeView(page, shown) {
  page.range.panel.hidden = !shown;
  for (const element of [document.getElementById('chart'), document.getElementById('chartRow')]) {
    element.hidden = shown;
  }
  if (shown) {
    page.design.panel.hidden = true;
  }
  return shown;
}

function placeRange(layout, page) {
  if (page.phone.arrange()) {
    placeOnPhone(layout, page.design);
    page.range.draw(phoneChartSize(layout)[0]);
  } else {
    placeRangeInWindowLayout(layout, page.form, page.range);
  }
}

// The page's chart text is never under 12 px, on a desktop as on a phone:
// the window's 9 px reads too small in a browser.
const leastChartText = 12;
// A chart is never a strip: its width over its height stays within these.
const chartAspect = {least: 0.6, most: 1.7};
// Beside the sections only from this width on: narrower, 12 px ticks and
// the curves' labels crowd it, and the room under the sections is larger.
const readableChartWidth = 400;
// Below this the page scrolls rather than squeeze the chart.
const leastChartHeight = 300;

// The chart under the cards, at the screen's width.
function phoneChartSize(layout) {
  const width = Math.floor(document.documentElement.clientWidth - 2 * layout.chartGap);
  return [width, Math.min(width, 600)];
}

function placeOnPhone(layout, design) {
  const panel = document.getElementById('chartPanel');
  document.getElementById('stage').style.height = '';
  panel.hidden = false;
  panel.style.left = '';
  panel.style.top = '';
  panel.style.width = phoneChartSize(layout)[0] + 'px';
  design.place(false);
}

// The window's layout: the chart beside the sections where it has a
// readable width there, else under them, left of what stands below them
// (the picture, the signature); the chart's size, or nothing where it
// would be too small to read and the panel is hidden.
function placeInWindowLayout(layout, form, design, designShown) {
  const panel = document.getElementById('chartPanel');
  const gap = layout.chartGap;
  const viewWidth = document.documentElement.clientWidth;
  const beside = {left: form.width + gap, top: layout.chartTop / layout.twipsPerPixel,
                  width: Math.floor(viewWidth - form.width - 2 * gap), beside: true};
  const under = {left: gap, top: form.sectionsBottom + gap,
                 width: Math.floor(Math.min(viewWidth, form.roomRight) - 2 * gap), beside: false};
  let fitted = beside.width >= readableChartWidth ?
    fitChart(layout, form, design, designShown, beside) : null;
  if (!fitted || fitted.chart.width < readableChartWidth) {
    fitted = fitChart(layout, form, design, designShown, under);
  }
  if (fitted.chart.width < fitted.place.width) {
    // The rows as wide as a chart narrower than its room (its shape).
    const narrower = {...fitted.place, width: fitted.chart.width};
    fitted = fitChart(layout, form, design, designShown, narrower);
  }
  document.getElementById('stage').style.height = fitted.bottom + gap + 'px';
  if (fitted.place.width < layout.leastChartWidth) {
    panel.hidden = true;
    return null;
  }
  return fitted.chart;
}

// The range's tab in the window's layout: beside the sections where it has
// a readable width there, else under them; its charts at its width, the
// page as tall as the tab.
function placeRangeInWindowLayout(layout, form, range) {
  const panel = document.getElementById('chartPanel');
  const gap = layout.chartGap;
  const viewWidth = document.documentElement.clientWidth;
  const besideWidth = Math.floor(viewWidth - form.width - 2 * gap);
  const beside = besideWidth >= readableChartWidth;
  panel.hidden = false;
  panel.style.left = (beside ? form.width + gap : gap) + 'px';
  const top = beside ? layout.chartTop / layout.twipsPerPixel : form.sectionsBottom + gap;
  panel.style.top = top + 'px';
  const width = beside ? besideWidth : Math.floor(Math.min(viewWidth, form.roomRight) - 2 * gap);
  panel.style.width = width + 'px';
  range.draw(width);
  const bottom = Math.max(form.height, top + panel.offsetHeight);
  document.getElementById('stage').style.height = bottom + gap + 'px';
}

// The panel at `place`, and the largest chart of a readable shape in the
// room its rows leave to the window's foot: the tabs above the chart and
// the curve row under it (wrapped at the panel's width, so measured), and
// the design's form above the chart unless it stands aside.
function fitChart(layout, form, design, designShown, place) {
  const panel = document.getElementById('chartPanel');
  const gap = layout.chartGap;
  panel.hidden = false;
  panel.style.left = place.left + 'px';
  panel.style.top = place.top + 'px';
  panel.style.width = place.width + 'px';
  const aside = designShown ? designAside(layout, form, place) : null;
  if (aside) {
    design.place(true, aside.left - place.left, aside.top - place.top, aside.width);
  } else {
    design.place(false);
  }
  const rows = document.getElementById('chartHead').offsetHeight +
    document.getElementById('chartRow').offsetHeight +
    (designShown && !aside ? design.panel.offsetHeight : 0);
  let height = Math.max(window.innerHeight - place.top - gap - rows, leastChartHeight);
  if (designShown && !aside) {
    height = Math.max(height, Math.min(place.width, 600));  // the page scrolls
  }
  const width = Math.floor(Math.max(0, Math.min(place.width, chartAspect.most * height)));
  height = Math.floor(Math.min(height, width / chartAspect.least));
  const designBottom = aside ? aside.top + design.panel.offsetHeight : 0;
  return {place, chart: {width, height},
          bottom: Math.max(form.height, place.top + rows + height, designBottom)};
}

// Where the design's form stands apart from its chart, in the room the
// chart leaves: under the sections (left of the picture) beside a chart
// beside them, beside the sections above a chart under them; or nothing,
// and it stands above its chart.
function designAside(layout, form, place) {
  const gap = layout.chartGap;
  if (place.beside) {
    const width = form.roomRight - 2 * gap;
    return width >= 480 ? {left: gap, top: form.sectionsBottom + gap, width} : null;
  }
  const width = Math.floor(document.documentElement.clientWidth - form.width - 2 * gap);
  // Its widest row (a label and its box, or an answer) takes 300 px.
  return width >= 300 ? {left: form.width + gap, top: layout.chartTop / layout.twipsPerPixel,
                         width} : null;
}

// The values under the pointer, as the window's chart tooltip tells them;
// a tap (no pointer hovers on a touch screen) shows the same text, above
// the finger that would hide it, until a tap elsewhere or a scroll.
function chartTooltip(api, chart) {
  const tip = document.getElementById('chartTip');
  function show(event, touched) {
    const svg = chart.firstElementChild;
    if (!svg) {
      return;
    }
    const box = svg.getBoundingClientRect();
    const text = api.chartPoint(event.clientX - box.left, event.clientY - box.top);
    tip.textContent = text;
    tip.hidden = text === '';
    const x = event.clientX;
    const y = event.clientY;
    if (!touched) {
      placeInView(tip, {left: x + 12, top: y - 4, bottom: y + 18});
      return;
    }
    const finger = 28;  // CSS pixels from the touch's centre to clear the fingertip
    const area = visibleArea();
    const above = y - finger - tip.offsetHeight;
    const at = above >= area.top ? above : y + finger;
    placeInView(tip, {left: Math.max(area.left + 4, x - tip.offsetWidth / 2), top: at, bottom: at});
  }
  const hide = () => {
    tip.hidden = true;
  };
  // After a tap the browser imitates a mouse, which moves in and leaves at
  // once: those events are not a mouse's until a mouse moves.
  let touched = false;
  chart.addEventListener('pointerdown', (event) => {
    touched = event.pointerType !== 'mouse';
  });
  chart.addEventListener('pointermove', (event) => {
    touched = touched && event.pointerType !== 'mouse';
  });
  chart.addEventListener('mousemove', (event) => {
    if (!touched) {
      show(event, false);
    }
  });
  chart.addEventListener('mouseleave', () => {
    if (!touched) {
      hide();
    }
  });
  chart.addEventListener('click', (event) => {
    if (touched) {
      show(event, true);
    }
  });
  document.addEventListener('click', (event) => {
    if (!chart.contains(event.target)) {
      hide();
    }
  }, true);
  window.addEventListener('scroll', hide);
}
