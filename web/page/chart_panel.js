'use strict';
// The chart's panel, as the window's: its views in tabs, the curves chosen
// for the view shown (the design's form in the design's view), and the
// chart the core draws at the room it has. `page` lends the box capacity
// (boxes), the design's tab (design), the form's extent (form) and the
// phone layout (phone).
function chartPanelControl(api, layout, page) {
  const words = layout.chartTexts;
  const chart = document.getElementById('chart');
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
  page.boxes.capBox(curves);
  let designShown = false;
  function chooseView(view) {
    tabs.forEach((tab, i) => tab.setAttribute('aria-selected', i === view ? 'true' : 'false'));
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
    curvesName.textContent = view === 0 ? words.curvesOfIndex : words.curvesOfFalseAlarm;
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
    if (page.phone.arrange()) {
      placeOnPhone(layout, page.design);
      draw(...phoneChartSize(layout), 12);  // nothing under 12 px on a phone
      return;
    }
    const size = placeInWindowLayout(layout, page.form, page.design, designShown);
    if (size) {
      draw(size.width, size.height, 0);
    }
  }
  return {
    chooseView,
    place,
    redraw,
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

// The window's layout: the chart beside the sections where there is room,
// under them otherwise; the chart's size, or nothing where it would be too
// small to read and the panel is hidden.
function placeInWindowLayout(layout, form, design, designShown) {
  const panel = document.getElementById('chartPanel');
  const gap = layout.chartGap;
  const viewWidth = document.documentElement.clientWidth;
  const viewHeight = window.innerHeight;
  let left = form.width + gap;
  let top = layout.chartTop / layout.twipsPerPixel;
  let width = viewWidth - left - gap;
  let height = viewHeight - top - gap;
  if (width < layout.leastChartWidth) {
    left = gap;
    top = form.height + gap;
    width = viewWidth - 2 * gap;
    height = Math.min(width, 600);
  }
  width = Math.floor(width);
  if (width < layout.leastChartWidth) {
    panel.hidden = true;
    return null;
  }
  panel.hidden = false;
  panel.style.left = left + 'px';
  panel.style.top = top + 'px';
  panel.style.width = width + 'px';
  // The design's form under the sections where the chart stands beside
  // them and there is room, else above its chart.
  const leastDesignWidth = 480;
  const aside = designShown && left > form.width && form.roomRight - 2 * gap >= leastDesignWidth;
  design.place(aside, gap - left, form.sectionsBottom + gap - top, form.roomRight - 2 * gap);
  // The tabs above the chart and the curve row under it take their rows,
  // and the design's form above the chart (measured at the panel's
  // width); the chart keeps a readable size even so, and the page scrolls.
  const rows = 2 * 30 + (designShown && !aside ? design.panel.offsetHeight : 0);
  let chartHeight = Math.floor(height) - rows;
  if (designShown) {
    chartHeight = Math.max(chartHeight, Math.min(width, 600));
  }
  const designBottom = aside ? form.sectionsBottom + gap + design.panel.offsetHeight : 0;
  document.getElementById('stage').style.height =
    Math.max(form.height, top + rows + chartHeight, designBottom) + gap + 'px';
  if (chartHeight < layout.leastChartWidth) {
    panel.hidden = true;
    return null;
  }
  return {width, height: chartHeight};
}

// The values under the pointer, as the window's chart tooltip tells them.
function chartTooltip(api, chart) {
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
    placeInView(tip, {left: event.clientX + 12, top: event.clientY - 4,
                      bottom: event.clientY + 18});
  });
  chart.addEventListener('mouseleave', () => {
    tip.hidden = true;
  });
}
