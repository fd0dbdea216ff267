'use strict';
// The core (roccalc-core): its WebAssembly rides in the page gzipped and the
// browser's own decompression unpacks it, with no request.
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

// The core's functions as the page calls them.
function coreApi(core) {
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
  const sessionOpen = core.cwrap('roccalc_session_open', 'string', ['number', 'number']);
  const rangeSet = core.cwrap('roccalc_range_set', null, ['string', 'number', 'number']);
  const rangeLossSet = core.cwrap('roccalc_range_loss_set', null,
                                  ['number', 'number', 'number', 'number']);
  return {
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
    rangeLayout: core.cwrap('roccalc_range_layout', 'string', []),
    rangeSystem: core.cwrap('roccalc_range_system', null, ['number']),
    rangeSet: (box, text) => withText(text, (at, length) => rangeSet(box, at, length)),
    rangeLossAdd: core.cwrap('roccalc_range_loss_add', null, []),
    rangeLossRemove: core.cwrap('roccalc_range_loss_remove', null, ['number']),
    rangeLossSet: (index, part, text) =>
      withText(text, (at, length) => rangeLossSet(index, part, at, length)),
    rangeFromDesign: core.cwrap('roccalc_range_from_design', 'string', []),
    rangeFromCalculator: core.cwrap('roccalc_range_from_calculator', 'string', []),
    rangeState: core.cwrap('roccalc_range_state', 'string', []),
    rangeChart: core.cwrap('roccalc_range_chart', 'string', ['number', 'number', 'number', 'number']),
    languages: core.cwrap('roccalc_languages', 'string', []),
    languageOfTags: core.cwrap('roccalc_language_of_tags', 'number', ['string']),
    setLanguage: core.cwrap('roccalc_set_language', null, ['number']),
    texts: core.cwrap('roccalc_texts', 'string', []),
    sessionText: core.cwrap('roccalc_session_text', 'string', ['number']),
    report: core.cwrap('roccalc_report', 'string', ['number', 'string']),
    sessionSizeRefusal: core.cwrap('roccalc_session_size_refusal', 'string', ['number']),
    sessionOpen: (text) => withText(text, sessionOpen),
  };
}
