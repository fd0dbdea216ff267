'use strict';
// Writes the one self-contained page: the template with the style, the
// fonts (base64), the compiled core (its WebAssembly gzipped, base64) and
// the page's scripts, joined in the order given, put in place.
// node make_page.js TEMPLATE CSS FONT_REGULAR FONT_BOLD CORE_JS CORE_WASM OUT PAGE_SCRIPT...
const acorn = require('acorn');
const fs = require('fs');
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
// A script without its comments and indentation, token for token as
// written: the page's size budget is spent on the core, not on the words
// for its developers. A line break stays wherever it could end a statement.
function compactScript(text) {
  let out = '';
  let end = 0;
  for (const token of acorn.tokenizer(text, {ecmaVersion: 'latest'})) {
    const gap = text.slice(end, token.start);
    const next = text.slice(token.start, token.end);
    if (end > 0 && gap !== '') {
      if (/[\n\r\u2028\u2029]/.test(gap)) {
        out += /[{;,([]$/.test(out) || /^[})\],;.]/.test(next) ? '' : '\n';
      } else if (/[\w$+\-/]$/.test(out) && /^[\w$+\-/]/.test(next)) {
        out += ' ';  // two words, or + +, - - and / / kept apart
      }
    }
    out += next;
    end = token.end;
  }
  return out;
}
// The style without comments and with one space where it had many.
function compactStyle(text) {
  return text.replace(/\/\*[\s\S]*?\*\//g, '').replace(/\s+/g, ' ')
    .replace(/ ?([{};,]) ?/g, '$1').trim();
}
// One script, strict as each of its files is: the files' own
// 'use strict' lines would be mere strings past the first statement.
const strict = /^'use strict';\n/;
const pageJs = "'use strict';\n" + compactScript(pageScripts.map((file) =>
  checkedScript(file).replace(strict, '')).join('\n'));
const parts = {
  FONT_REGULAR: fs.readFileSync(regular).toString('base64'),
  FONT_BOLD: fs.readFileSync(bold).toString('base64'),
  CORE_WASM_GZIP: zlib.gzipSync(fs.readFileSync(wasm), {level: 9}).toString('base64'),
  PAGE_CSS: compactStyle(fs.readFileSync(css, 'utf8')),
  CORE_JS: compactScript(checkedScript(core)),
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
