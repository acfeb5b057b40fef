// The numbers the page (web/bridge.js) and the program (src/host/web/page_bridge.h) pass each
// other are named alike on both sides and have the same values.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { INPUT_KIND, KEY_MEANING, STORE_FILE, keyMeaningOf } = require(path.join(__dirname, '..', '..', 'web', 'bridge.js'));

const header = fs.readFileSync(path.join(__dirname, '..', '..', 'src', 'host', 'web', 'page_bridge.h'), 'utf8');

// CamelCase (with a leading "k" for constants) as the page's UPPER_CASE.
function pageName(name) {
  return name.replace(/^k(?=[A-Z])/, '').replace(/([a-z0-9])([A-Z])/g, '$1_$2').toUpperCase();
}

function inputKinds() {
  const body = header.match(/enum class PageInputKind\s*:\s*int\s*\{([^}]*)\}/);
  assert.ok(body, 'page_bridge.h names the input kinds in enum class PageInputKind');
  const kinds = {};
  for (const [, name, value] of body[1].matchAll(/(\w+)\s*=\s*(-?\d+)/g)) if (name !== 'None') kinds[pageName(name)] = +value;
  return kinds;
}

function keyMeanings() {
  const body = header.match(/namespace page_key\s*\{([\s\S]*?)\}\s*\/\/\s*namespace page_key/);
  assert.ok(body, 'page_bridge.h names the key meanings in namespace page_key');
  const meanings = {};
  for (const [, name, value] of body[1].matchAll(/constexpr int (\w+)\s*=\s*(-?\d+)/g)) meanings[pageName(name)] = +value;
  return meanings;
}

// The store's file names as the program spells them (".\\default.tsf"), without the folder.
function storeFiles() {
  const storeHeader = fs.readFileSync(path.join(__dirname, '..', '..', 'src', 'store', 'store_files.h'), 'utf8');
  const names = {};
  for (const [, name, value] of storeHeader.matchAll(/constexpr char (k\w+)\[\]\s*=\s*"\.\\\\([^"]+)"/g)) {
    names[pageName(name)] = value;
  }
  return names;
}

test('the store\'s files have the same names on both sides', () => {
  assert.deepStrictEqual(storeFiles(), STORE_FILE);
});

test('the input kinds have the same names and numbers on both sides', () => {
  assert.deepStrictEqual(inputKinds(), INPUT_KIND);
});

test('the key meanings have the same names and numbers on both sides', () => {
  assert.deepStrictEqual(keyMeanings(), KEY_MEANING);
});

test('the page acts on the program\'s numbers for keys', () => {
  for (const [number, meaning] of [
    [KEY_MEANING.LEFT_TO_BROWSER, null],
    [KEY_MEANING.FULLSCREEN, { fullscreen: true }],
    [0x1a, { keyString: [0x1a] }],
    [255, { keyString: [255] }],
    [KEY_MEANING.EXTENDED_BASE + 59, { keyString: [0, 59] }],
    [KEY_MEANING.EXTENDED_BASE, { keyString: [0, 0] }],
  ]) {
    assert.deepStrictEqual(keyMeaningOf(number), meaning, String(number));
  }
});
