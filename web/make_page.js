'use strict';
// Writes the one self-contained page: the template with the style, the
// fonts (base64), the compiled core (its WebAssembly gzipped, base64) and
// the page script put in place.
// node make_page.js TEMPLATE CSS FONT_REGULAR FONT_BOLD CORE_JS CORE_WASM PAGE_JS OUT
const fs = require('fs');
const zlib = require('zlib');

const [template, css, regular, bold, core, wasm, page, out] = process.argv.slice(2);
const scripts = {CORE_JS: fs.readFileSync(core, 'utf8'), PAGE_JS: fs.readFileSync(page, 'utf8')};
for (const [name, text] of Object.entries(scripts)) {
  if (/<\/script/i.test(text)) {
    console.error(`make_page.js: ${name} holds "</script", which would end its element`);
    process.exit(1);
  }
}
const parts = {
  FONT_REGULAR: fs.readFileSync(regular).toString('base64'),
  FONT_BOLD: fs.readFileSync(bold).toString('base64'),
  CORE_WASM_GZIP: zlib.gzipSync(fs.readFileSync(wasm), {level: 9}).toString('base64'),
  PAGE_CSS: fs.readFileSync(css, 'utf8'),
  ...scripts,
};
const html = fs.readFileSync(template, 'utf8').replace(/@([A-Z_]+)@/g, (whole, name) => {
  if (!(name in parts)) {
    console.error(`make_page.js: the template names an unknown part ${whole}`);
    process.exit(1);
  }
  return parts[name];
});
// Complete or not at all: a half-written page is never left behind.
fs.writeFileSync(out + '.part', html);
fs.renameSync(out + '.part', out);
