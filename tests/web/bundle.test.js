// The page gets its style sheet and scripts put in (web/bundle.js).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const { inlinePage } = require(path.join(__dirname, '..', '..', 'web', 'bundle.js'));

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
