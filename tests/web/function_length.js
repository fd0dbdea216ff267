'use strict';
// Fails on a function longer than LIMIT lines in the page's scripts: each
// function, arrow and method counted from its first line to its last, and
// each file's top level as one more (the lines of its statements other
// than function declarations), so that no job hides in a long closure.
//   node function_length.js LIMIT FOLDER_OR_FILE...
//   node function_length.js --self-test
const acorn = require('acorn');
const fs = require('fs');
const path = require('path');

const isFunction = (node) => ['FunctionDeclaration', 'FunctionExpression',
                              'ArrowFunctionExpression'].includes(node.type);
const lines = (node) => node.loc.end.line - node.loc.start.line + 1;

// [where, name, length] of every function in `source`, and of its top level.
function measure(source, file) {
  const program = acorn.parse(source, {ecmaVersion: 'latest', sourceType: 'script',
                                       locations: true, allowHashBang: true});
  const found = [];
  const visit = (node, name) => {
    if (!node || typeof node.type !== 'string') {
      return;
    }
    if (isFunction(node)) {
      found.push([`${file}:${node.loc.start.line}`, node.id ? node.id.name : name, lines(node)]);
    }
    for (const [key, value] of Object.entries(node)) {
      // The name a function is known by: its own, its variable's or its key's.
      const named = node.type === 'VariableDeclarator' && node.id.type === 'Identifier'
        ? node.id.name
        : (node.type === 'Property' || node.type === 'MethodDefinition') && node.key.name
          ? node.key.name : '(anonymous)';
      for (const child of Array.isArray(value) ? value : [value]) {
        if (child && typeof child === 'object' && key !== 'loc') {
          visit(child, named);
        }
      }
    }
  };
  visit(program, '(anonymous)');
  const topLevel = program.body.filter((statement) => statement.type !== 'FunctionDeclaration')
    .reduce((sum, statement) => sum + lines(statement), 0);
  found.push([`${file}:1`, '(top level)', topLevel]);
  return found;
}

function scripts(where) {
  if (!fs.statSync(where).isDirectory()) {
    return [where];
  }
  return fs.readdirSync(where).sort().flatMap((name) => {
    const inner = path.join(where, name);
    return fs.statSync(inner).isDirectory() || name.endsWith('.js') ? scripts(inner) : [];
  });
}

// Each case: the source, the limit, the names found too long.
function selfTest() {
  const body = (count) => Array.from({length: count}, (_, i) => `  f(${i});`).join('\n');
  const cases = [
    [`function a() {\n${body(118)}\n}`, 120, []],
    [`function a() {\n${body(119)}\n}`, 120, ['a']],
    [`const b = () => {\n${body(119)}\n};`, 120, ['b', '(top level)']],
    [`const o = {m() {\n${body(119)}\n}};`, 120, ['m', '(top level)']],
    [`x.then((core) => {\n${body(119)}\n});`, 120, ['(anonymous)', '(top level)']],
    [`function outer() {\n  function inner() {\n${body(5)}\n  }\n}`, 7, ['outer']],
    [`${body(7)}\nfunction a() {\n${body(20)}\n}`, 7, ['a']],
    [`${body(8)}\nfunction a() {}`, 7, ['(top level)']],
  ];
  let failed = 0;
  cases.forEach(([source, limit, expected], i) => {
    const long = measure(source, 'case').filter(([, , length]) => length > limit)
      .map(([, name]) => name);
    if (JSON.stringify(long) !== JSON.stringify(expected)) {
      console.error(`case ${i}: found ${JSON.stringify(long)}, expected ${JSON.stringify(expected)}`);
      failed += 1;
    }
  });
  console.log(`${cases.length - failed} passed, ${failed} failed`);
  return failed === 0;
}

function main(argv) {
  if (argv[0] === '--self-test') {
    return selfTest();
  }
  const limit = Number(argv[0]);
  const files = argv.slice(1).flatMap(scripts);
  if (!(limit > 0) || files.length === 0) {
    console.error('usage: node function_length.js LIMIT FOLDER_OR_FILE... | --self-test');
    return false;
  }
  let longest = null;
  const tooLong = [];
  for (const file of files) {
    for (const found of measure(fs.readFileSync(file, 'utf8'), file)) {
      if (!longest || found[2] > longest[2]) {
        longest = found;
      }
      if (found[2] > limit) {
        tooLong.push(found);
      }
    }
  }
  for (const [where, name, length] of tooLong) {
    console.error(`${where}: ${name} is ${length} lines long, over ${limit}`);
  }
  console.log(`${files.length} files; the longest function: ${longest[1]} (${longest[0]}), ` +
              `${longest[2]} lines`);
  return tooLong.length === 0;
}

process.exitCode = main(process.argv.slice(2)) ? 0 : 1;
