// On a touch screen: a row of buttons that send the commands' keys, and a text field whose letters
// go to the editor's prompts (it brings up the on-screen keyboard).
'use strict';

(function () {
  const NUL = 0;
  // [label, key string, what it does]
  const BUTTONS = [
    ['−', [45], 'Previous tile'],
    ['+', [43], 'Next tile'],
    ['S', [83], 'Save the tile set'],
    ['L', [76], 'Load a tile set'],
    ['F', [70], 'Fill'],
    ['G', [71], 'Grid lines'],
    ['T', [84], 'Tiling view'],
    ['C', [67], 'Grid colour'],
    [']', [93], 'Rotate right'],
    ['[', [91], 'Rotate left'],
    [';', [59], 'Flip left to right'],
    ["'", [39], 'Flip top to bottom'],
    ['Alt+D', [NUL, 32], 'Darken'],
    ['Alt+L', [NUL, 38], 'Lighten'],
    ['Undo', [26], 'Undo (Ctrl+Z)'],
    ['Redo', [25], 'Redo (Ctrl+Y)'],
    ['H', [72], 'Help'],
    ['F1', [NUL, 59], 'Export the tile as PCX'],
    ['F2', [NUL, 60], 'Next help page'],
    ['O', [79], 'Load a palette'],
    ['P', [80], 'Save the palette'],
    ['Q', [81], 'Quit'],
    ['Enter', [13], 'Enter'],
    ['Esc', [27], 'Esc'],
    ['⌫', [8], 'Backspace'],
  ];

  const bar = document.getElementById('touch-keys');
  const field = document.getElementById('type-here');
  const page = window.TessolyPage;

  const buttons = BUTTONS.map(([label, keyString, title]) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.title = title;
    button.dataset.key = keyString.join(',');
    // The button does not take the focus: the on-screen keyboard stays as it is.
    button.addEventListener('pointerdown', (event) => event.preventDefault());
    button.addEventListener('click', () => page.sendKey(keyString));
    return button;
  });
  bar.prepend(...buttons);

  // Every character typed goes to the editor at once; the field stays empty.
  field.addEventListener('input', () => {
    for (const character of field.value) {
      const code = character.charCodeAt(0);
      if (code >= 32 && code <= 126) page.sendKey([code]);
    }
    field.value = '';
  });
  field.addEventListener('keydown', (event) => {
    const keyString = { Enter: [13], Backspace: [8], Escape: [27] }[event.key];
    if (!keyString) return;
    event.preventDefault();
    page.sendKey(keyString);
  });
})();
