// The page gets its style sheet and scripts put in (web/bundle.js).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const fs = require('fs');
const { inlinePage, minified } = require(path.join(__dirname, '..', '..', 'web', 'bundle.js'));

const PAGE = '<head><script src="tessoly-start.js"></script><link rel="stylesheet" href="style.css"></head>' +
  '<body><script src="tessoly-page.js"></script></body>';

test('the style sheet and the scripts take the place of their tags, "$" and all', () => {
  assert.strictEqual(inlinePage(PAGE, 'b { x: 1 }\n', 'start("$1");\n', 'const a = "$&";\n'),
    '<head><script>\nstart("$1");\n</script><style>\nb { x: 1 }\n</style></head>' +
    '<body><script>\nconst a = "$&";\n</script></body>');
});

test('a text that would end its element early, or a page without the tags, is refused', () => {
  assert.throws(() => inlinePage(PAGE, '', '', 'const a = "</SCRIPT>";'), /<\/script/);
  assert.throws(() => inlinePage(PAGE, '', 'const a = "</script>";', ''), /<\/script/);
  assert.throws(() => inlinePage(PAGE, '</style>', '', ''), /<\/style/);
  assert.throws(() => inlinePage('<body><script src="tessoly-page.js"></script></body>', '', '', ''), /has no/);
});

// The build minifies the joined scripts with Emscripten's own minifier (Debian's: its modules are
// Debian's Node.js modules). What the scripts do must not change: strings, regular expressions and
// statements that lean on line ends (a return followed by a new line) keep their meaning.
const MINIFIER = '/usr/share/emscripten/tools/acorn-optimizer.js';
test('minified scripts lose their comments and do what they did', { skip: !fs.existsSync(MINIFIER) }, () => {
  process.env.NODE_PATH = [process.env.NODE_PATH, '/usr/share/nodejs'].filter(Boolean).join(path.delimiter);
  const script = [
    '// a comment that goes',
    'const said = /* a comment inside */ "a // text that stays";',
    'function nothing() {',
    '  return',
    '    42;',
    '}',
    'const pattern = /\\/\\*not a comment\\*\\//;',
    'result = [said, nothing(), pattern.test("/*not a comment*/"), `a ${"template"}`];',
  ].join('\n');
  const small = minified(script, MINIFIER);
  assert.ok(!small.includes('that goes') && !small.includes('inside'), small);
  assert.ok(small.length < script.length, small);
  const run = (text) => new Function(`let result; ${text}; return result;`)();
  assert.deepStrictEqual(run(small), run(script));
  assert.deepStrictEqual(run(small), ['a // text that stays', undefined, true, 'a template']);
});
