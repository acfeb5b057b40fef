// The page's key table: browser key presses become the PC keyboard's key strings, as in the window.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const { translateKey } = require(path.join(__dirname, '..', '..', 'web', 'keys.js'));

// A KeyboardEvent as far as the table reads it.
function press(key, code, modifiers = '', altGraph = false) {
  return {
    key,
    code,
    shiftKey: modifiers.includes('shift'),
    ctrlKey: modifiers.includes('ctrl'),
    altKey: modifiers.includes('alt'),
    getModifierState: (name) => name === 'AltGraph' && altGraph,
  };
}

const NUL = 0;
const cases = [
  // printable characters as the layout gives them
  ['a', press('a', 'KeyA'), [97]],
  ['Shift+a', press('A', 'KeyA', 'shift'), [65]],
  ['space', press(' ', 'Space'), [32]],
  ['plus on the keypad', press('+', 'NumpadAdd'), [43]],
  ['a layout\'s own letter position', press('z', 'KeyY'), [122]],
  ['AltGr+q on a German layout', press('@', 'KeyQ', 'ctrl alt', true), [64]],
  ['a letter outside ASCII', press('é', 'Digit2'), null],
  ['a dead key', press('Dead', 'BracketLeft'), null],
  // control keys
  ['Enter', press('Enter', 'Enter'), [13]],
  ['Enter on the keypad', press('Enter', 'NumpadEnter'), [13]],
  ['Ctrl+Enter', press('Enter', 'Enter', 'ctrl'), [10]],
  ['Backspace', press('Backspace', 'Backspace'), [8]],
  ['Ctrl+Backspace', press('Backspace', 'Backspace', 'ctrl'), [127]],
  ['Alt+Backspace', press('Backspace', 'Backspace', 'alt'), [NUL, 14]],
  ['Tab', press('Tab', 'Tab'), [9]],
  ['Shift+Tab', press('Tab', 'Tab', 'shift'), [NUL, 15]],
  ['Ctrl+Tab', press('Tab', 'Tab', 'ctrl'), [NUL, 148]],
  ['Alt+Tab', press('Tab', 'Tab', 'alt'), null],
  ['Esc', press('Escape', 'Escape'), [27]],
  ['Ctrl+a', press('a', 'KeyA', 'ctrl'), [1]],
  ['Ctrl+Shift+Z', press('Z', 'KeyZ', 'ctrl shift'), [26]],
  ['Ctrl+1 gives nothing', press('1', 'Digit1', 'ctrl'), null],
  // function keys with their modifiers
  ['F1', press('F1', 'F1'), [NUL, 59]],
  ['F10', press('F10', 'F10'), [NUL, 68]],
  ['Shift+F1', press('F1', 'F1', 'shift'), [NUL, 84]],
  ['Ctrl+F10', press('F10', 'F10', 'ctrl'), [NUL, 103]],
  ['Alt+F2', press('F2', 'F2', 'alt'), [NUL, 105]],
  // movement keys, plain and with Ctrl
  ['Home', press('Home', 'Home'), [NUL, 71]],
  ['Up', press('ArrowUp', 'ArrowUp'), [NUL, 72]],
  ['Page Up', press('PageUp', 'PageUp'), [NUL, 73]],
  ['Left', press('ArrowLeft', 'ArrowLeft'), [NUL, 75]],
  ['Right', press('ArrowRight', 'ArrowRight'), [NUL, 77]],
  ['End', press('End', 'End'), [NUL, 79]],
  ['Down', press('ArrowDown', 'ArrowDown'), [NUL, 80]],
  ['Page Down', press('PageDown', 'PageDown'), [NUL, 81]],
  ['Insert', press('Insert', 'Insert'), [NUL, 82]],
  ['Delete', press('Delete', 'Delete'), [NUL, 83]],
  ['Home on the keypad without NumLock', press('Home', 'Numpad7'), [NUL, 71]],
  ['7 on the keypad with NumLock', press('7', 'Numpad7'), [55]],
  ['Ctrl+Left', press('ArrowLeft', 'ArrowLeft', 'ctrl'), [NUL, 115]],
  ['Ctrl+Right', press('ArrowRight', 'ArrowRight', 'ctrl'), [NUL, 116]],
  ['Ctrl+End', press('End', 'End', 'ctrl'), [NUL, 117]],
  ['Ctrl+Page Down', press('PageDown', 'PageDown', 'ctrl'), [NUL, 118]],
  ['Ctrl+Home', press('Home', 'Home', 'ctrl'), [NUL, 119]],
  ['Ctrl+Page Up', press('PageUp', 'PageUp', 'ctrl'), [NUL, 132]],
  // Alt with letters and digits, by the key's place when the layout has no Latin letter
  ['Alt+M', press('m', 'KeyM', 'alt'), [NUL, 50]],
  ['Alt+Shift+M', press('M', 'KeyM', 'alt shift'), [NUL, 50]],
  ['Alt+D', press('d', 'KeyD', 'alt'), [NUL, 32]],
  ['Alt+L', press('l', 'KeyL', 'alt'), [NUL, 38]],
  ['Alt+Q', press('q', 'KeyQ', 'alt'), [NUL, 16]],
  ['Alt+Z', press('z', 'KeyZ', 'alt'), [NUL, 44]],
  ['Alt+M on a Mac (µ)', press('µ', 'KeyM', 'alt'), [NUL, 50]],
  ['Alt+M on a Russian layout', press('ь', 'KeyM', 'alt'), [NUL, 50]],
  ['Ctrl+C on a Russian layout', press('с', 'KeyC', 'ctrl'), [3]],
  ['Alt+1', press('1', 'Digit1', 'alt'), [NUL, 120]],
  ['Alt+9', press('9', 'Digit9', 'alt'), [NUL, 128]],
  ['Alt+0', press('0', 'Digit0', 'alt'), [NUL, 129]],
  ['Alt+-', press('-', 'Minus', 'alt'), [NUL, 130]],
  ['Alt+=', press('=', 'Equal', 'alt'), [NUL, 131]],
  ['Alt+comma gives nothing', press(',', 'Comma', 'alt'), null],
  // lone modifiers and the keys the browser keeps
  ['Shift alone', press('Shift', 'ShiftLeft', 'shift'), null],
  ['Alt alone', press('Alt', 'AltLeft', 'alt'), null],
  ['F5 reloads', press('F5', 'F5'), null],
  ['Ctrl+R reloads', press('r', 'KeyR', 'ctrl'), null],
  ['F11 is the browser\'s full screen', press('F11', 'F11'), null],
  ['F12 opens the developer tools', press('F12', 'F12'), null],
  ['Ctrl+Shift+I opens the developer tools', press('I', 'KeyI', 'ctrl shift'), null],
];

test('key presses give the key strings of the PC keyboard', async (t) => {
  for (const [name, event, expected] of cases) {
    await t.test(name, () => {
      const meaning = translateKey(event);
      assert.deepStrictEqual(meaning ? meaning.keyString : null, expected);
    });
  }
});

test('Alt+Enter switches full screen and gives no key string', () => {
  assert.deepStrictEqual(translateKey(press('Enter', 'Enter', 'alt')), { fullscreen: true });
});

// The page takes only what the editor reads; everything else stays the browser's.
test('only the keys the editor uses are taken from the browser', async (t) => {
  const { meaningForEditor } = require(path.join(__dirname, '..', '..', 'web', 'keys.js'));
  const taken = [
    ['a letter', press('s', 'KeyS'), [115]],
    ['a digit', press('7', 'Digit7'), [55]],
    ['Enter', press('Enter', 'Enter'), [13]],
    ['Backspace', press('Backspace', 'Backspace'), [8]],
    ['Esc', press('Escape', 'Escape'), [27]],
    ['F1', press('F1', 'F1'), [NUL, 59]],
    ['F2', press('F2', 'F2'), [NUL, 60]],
    ['Page Up', press('PageUp', 'PageUp'), [NUL, 73]],
    ['Right', press('ArrowRight', 'ArrowRight'), [NUL, 77]],
    ['Alt+M', press('m', 'KeyM', 'alt'), [NUL, 50]],
    ['Alt+D', press('d', 'KeyD', 'alt'), [NUL, 32]],
    ['Alt+L', press('l', 'KeyL', 'alt'), [NUL, 38]],
    ['Ctrl+Z', press('z', 'KeyZ', 'ctrl'), [26]],
    ['Ctrl+Y', press('y', 'KeyY', 'ctrl'), [25]],
  ];
  const left = [
    ['Tab', press('Tab', 'Tab')],
    ['Shift+Tab', press('Tab', 'Tab', 'shift')],
    ['Ctrl+F', press('f', 'KeyF', 'ctrl')],
    ['Ctrl+P', press('p', 'KeyP', 'ctrl')],
    ['Ctrl+L', press('l', 'KeyL', 'ctrl')],
    ['Ctrl+D', press('d', 'KeyD', 'ctrl')],
    ['Alt+Left', press('ArrowLeft', 'ArrowLeft', 'alt')],
    ['Up', press('ArrowUp', 'ArrowUp')],
    ['F3', press('F3', 'F3')],
    ['Ctrl+Enter', press('Enter', 'Enter', 'ctrl')],
  ];
  for (const [name, event, expected] of taken) {
    await t.test(`${name} goes to the editor`, () => assert.deepStrictEqual(meaningForEditor(event).keyString, expected));
  }
  for (const [name, event] of left) {
    await t.test(`${name} stays the browser's`, () => assert.strictEqual(meaningForEditor(event), null));
  }
  await t.test('Alt+Enter still switches full screen', () =>
    assert.deepStrictEqual(meaningForEditor(press('Enter', 'Enter', 'alt')), { fullscreen: true }));
});
