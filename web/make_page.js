'use strict';
// Writes the one self-contained page: the template with the style, the
// fonts (base64), the compiled core (its WebAssembly gzipped, base64) and
// the page's scripts, joined in the order given, put in place.
// node make_page.js TEMPLATE CSS FONT_REGULAR FONT_BOLD CORE_JS CORE_WASM OUT PAGE_SCRIPT...
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const [template, css, regular, bold, core, wasm, out, ...pageScripts] = process.argv.slice(2);
if (pageScripts.length === 0) {
  console.error('make_page.js: no page script given');
  process.exit(1);
}
function checkedScript(file) {
  const text = fs.readFileSync(file, 'utf8');
  if (/<\/script/i.test(text)) {
    console.error(`make_page.js: ${file} holds "</script", which would end its element`);
    process.exit(1);
  }
  return text;
}
// One script, strict as each of its files is: the files' own
// 'use strict' lines would be mere strings past the first statement.
const strict = /^'use strict';\n/;
const pageJs = "'use strict';\n" + pageScripts.map((file) =>
  `// ${path.basename(path.dirname(file))}/${path.basename(file)}\n` +
  checkedScript(file).replace(strict, '')).join('\n');
const parts = {
  FONT_REGULAR: fs.readFileSync(regular).toString('base64'),
  FONT_BOLD: fs.readFileSync(bold).toString('base64'),
  CORE_WASM_GZIP: zlib.gzipSync(fs.readFileSync(wasm), {level: 9}).toString('base64'),
  PAGE_CSS: fs.readFileSync(css, 'utf8'),
  CORE_JS: checkedScript(core),
  PAGE_JS: pageJs,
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
