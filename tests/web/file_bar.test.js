// The file bar's judgement of files by their content (web/file-bar.js): the kinds an upload is
// named as, and the extension a download without one gets.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { kindOf, downloadName, uploadNote, formatSize } = require(path.join(__dirname, '..', '..', 'web', 'file-bar.js'));

const data = path.join(__dirname, '..', '..', 'data');

function tileSet(count, records = count) {
  const bytes = new Uint8Array(3 + 512 * records);
  bytes[0] = count & 255;
  bytes[1] = count >> 8;
  return bytes;
}

// A 256-colour PCX of a 16x16 image: header, one run a line, the palette after its marker.
function pcx() {
  const header = new Uint8Array(128);
  header.set([0x0a, 5, 1, 8]);
  header[8] = 15;
  header[10] = 15;
  header[65] = 1;
  header[66] = 16;
  const lines = new Uint8Array(16 * 2).map((_, i) => (i % 2 === 0 ? 0xc0 + 16 : 0));
  const palette = new Uint8Array(769);
  palette[0] = 0x0c;
  return Uint8Array.from([...header, ...lines, ...palette]);
}

const PNG = Uint8Array.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13]);

test('each kind of file is known by its content', () => {
  for (const [what, bytes, kind] of [
    ['the shipped palette', fs.readFileSync(path.join(data, 'alt.pal')), 'palette'],
    ['a set of 2 tiles', tileSet(2), 'set'],
    ['a set whose records outnumber its count', tileSet(2, 4), 'set'],
    ['a 16x16 PCX', pcx(), 'pcx'],
    ['a PNG', PNG, 'png'],
    ['the shipped font', fs.readFileSync(path.join(data, 'fontdata.dat')), 'text'],
    ['a text', Buffer.from('notes\r\nmore notes\n'), 'text'],
    ['an empty file', new Uint8Array(0), 'empty'],
    ['a cut set', tileSet(1).subarray(0, 300), 'other'],
    ['a palette value past 63', (() => { const p = new Uint8Array(1536); p[0] = 64; return p; })(), 'other'],
  ]) {
    assert.strictEqual(kindOf(bytes).kind, kind, what);
  }
});

test('a download without an extension gets its kind\'s; a name with one keeps it', () => {
  for (const [name, bytes, expected] of [
    ['castle', tileSet(3), 'castle.tsf'],
    ['sunset', fs.readFileSync(path.join(data, 'alt.pal')), 'sunset.pal'],
    ['tile', pcx(), 'tile.pcx'],
    ['notes', Buffer.from('text'), 'notes'],
    ['castle.tsf', tileSet(3), 'castle.tsf'],
    ['castle.bak', tileSet(3), 'castle.bak'],
    ['my.castle', tileSet(3), 'my.castle'],
  ]) {
    assert.strictEqual(downloadName(name, bytes), expected, name);
  }
});

test('an upload is named for what it is', () => {
  assert.strictEqual(uploadNote('castle.tsf', tileSet(3)), 'castle.tsf: a tile set of 3 tiles.');
  assert.strictEqual(uploadNote('one.tsf', tileSet(1)), 'one.tsf: a tile set of 1 tile.');
  assert.match(uploadNote('notes.txt', Buffer.from('hello')), /^notes\.txt: a text file\. .*kept as it is\.$/);
  assert.match(uploadNote('x.bin', Uint8Array.from([0, 1, 2])), /^x\.bin: a file of a kind Tessoly does not read; kept/);
});

test('sizes are in bytes up to 10 KB', () => {
  assert.deepStrictEqual([0, 10239, 10240, 2051 * 1024].map(formatSize), ['0 B', '10239 B', '10 KB', '2051 KB']);
});
