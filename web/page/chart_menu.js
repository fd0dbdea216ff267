'use strict';
// The chart's menu, from its button or a right click on the chart: copy or
// save the chart, export its data, clear the kept points.
function chartMenu(api, words, menu, clearPoints) {
  const chart = document.getElementById('chart');
  const open = (anchor) => menu.open([
    [words.say('menu.copy_image'), () => copyChartImage(chart)],
    [words.say('menu.save_image') + '\u2026 (SVG)', () => downloadBlob(
      new Blob([chart.innerHTML], {type: 'image/svg+xml'}), 'curve.svg')],
    [words.say('menu.save_image') + '\u2026 (PNG)',
      () => chartPng(chart, (png) => downloadBlob(png, 'curve.png'))],
    [words.say('menu.export_data') + '\u2026', () => downloadBlob(
      new Blob([api.chartCsv()], {type: 'text/csv'}), 'curve.csv')],
    [words.say('menu.clear_points'), clearPoints],
  ], anchor);
  chart.addEventListener('contextmenu', (event) => {
    event.preventDefault();
    open(pointerAnchor(event));
  });
  const button = document.getElementById('ChartMenu');
  words.use(() => {
    button.textContent = words.say('menu.chart_menu');
  });
  button.addEventListener('click', () => open(anchorBelow(button)));
}

// A download is a Blob URL: the page still fetches nothing.
function downloadBlob(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

// The chart as PNG: its SVG drawn at its size times the screen's pixel ratio.
function chartPng(chart, done) {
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

function copyChartImage(chart) {
  chartPng(chart, (png) => {
    const write = navigator.clipboard && window.ClipboardItem
      ? navigator.clipboard.write([new ClipboardItem({'image/png': png})])
      : Promise.reject(new Error('no clipboard'));
    write.catch(() => downloadBlob(png, 'curve.png'));  // where the browser allows no copy
  });
}
