// The page's key list is built from the README's key table (web/key-table.js).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const { keyRows, pageWithKeyTable } = require(path.join(__dirname, '..', '..', 'web', 'key-table.js'));

const README = [
  '# Tool', '', 'Some text | with a bar.', '',
  '| key | what it does |', '|---|---|',
  '| + / - | next / previous tile |',
  '| Ctrl+Z | undo `<` the last <edit> & more |',
  '| \\| | a bar key |',
  '', '| other | table |', '|---|---|', '| x | y |',
].join('\n');

test('the rows come from the table headed "key | what it does", and from nothing else', () => {
  assert.deepStrictEqual(keyRows(README), [
    ['+ / -', 'next / previous tile'],
    ['Ctrl+Z', 'undo `<` the last <edit> & more'],
    ['|', 'a bar key'],
  ]);
});

test('the table goes where the page marks it, its text escaped and code spans kept', () => {
  const page = pageWithKeyTable('<section><!-- key table --></section>', README);
  assert.match(page, /<tr><th scope="row">\+ \/ -<\/th><td>next \/ previous tile<\/td><\/tr>/);
  assert.match(page, /<td>undo <code>&lt;<\/code> the last &lt;edit&gt; &amp; more<\/td>/);
  assert.match(page, /<th scope="row">\|<\/th>/);
  assert.doesNotMatch(page, /key table/);
});

test('a README without the table, or a page without the marker, stops the build', async (t) => {
  const broken = [
    ['no table', () => pageWithKeyTable('<!-- key table -->', '# Tool\n\nNo keys here.\n'), /no table/],
    ['a table without rows', () => pageWithKeyTable('<!-- key table -->', '| key | what it does |\n|---|---|\n'), /no rows/],
    ['no marker', () => pageWithKeyTable('<section></section>', README), /has no <!-- key table -->/],
  ];
  for (const [name, build, message] of broken) await t.test(name, () => assert.throws(build, message));
});
