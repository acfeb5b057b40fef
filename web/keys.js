// Browser key presses as the key strings of the PC keyboard, with the same table as the window:
// one byte for an ordinary key, or 0 followed by the scan code for an extended key. Printable
// characters come from KeyboardEvent.key, so the user's layout and Shift are respected.
(function (root) {
  'use strict';

  // Scan codes of the cursor keys: plain, with Ctrl, with Alt.
  const MOVEMENT_KEYS = {
    Home: [71, 119, 151],
    ArrowUp: [72, 141, 152],
    PageUp: [73, 132, 153],
    ArrowLeft: [75, 115, 155],
    ArrowRight: [77, 116, 157],
    End: [79, 117, 159],
    ArrowDown: [80, 145, 160],
    PageDown: [81, 118, 161],
    Insert: [82, 146, 162],
    Delete: [83, 147, 163],
  };

  // Scan codes of the letter keys a to z, which Alt+letter delivers.
  const LETTER_SCAN_CODES = [
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, // a to m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44, // n to z
  ];

  function extended(scanCode) {
    return [0, scanCode];
  }

  function modifiers(event) {
    // AltGr chooses characters; it is not the Alt of the PC keyboard (some systems report it as
    // Ctrl and Alt together).
    const altGraph = typeof event.getModifierState === 'function' && event.getModifierState('AltGraph');
    return {
      shift: !!event.shiftKey,
      ctrl: !!event.ctrlKey && !altGraph,
      alt: !!event.altKey && !altGraph,
    };
  }

  // The letter a key stands for: from the layout when it gives a Latin letter, else from the key's
  // place (a layout without Latin letters, or Alt on a Mac, still has Ctrl+C and Alt+X).
  function letterOf(event) {
    const key = event.key || '';
    if (/^[a-zA-Z]$/.test(key)) return key.toLowerCase();
    const place = /^Key([A-Z])$/.exec(event.code || '');
    const asciiCharacter = key.length === 1 && key.charCodeAt(0) < 128;
    return place && !asciiCharacter ? place[1].toLowerCase() : null;
  }

  function functionKey(n, m) {
    if (n <= 10) {
      const base = m.alt ? 104 : m.ctrl ? 94 : m.shift ? 84 : 59;
      return extended(base + n - 1);
    }
    const base = m.alt ? 139 : m.ctrl ? 137 : m.shift ? 135 : 133; // F11; F12 is one more
    return extended(base + n - 11);
  }

  // Keys that stay the browser's and never reach the program: reload, full screen and the
  // developer tools.
  function browserOwns(event, m) {
    const key = event.key;
    if (key === 'F5' || key === 'F11' || key === 'F12') return true;
    if (m.ctrl && !m.alt && (key === 'r' || key === 'R')) return true;
    if (m.ctrl && m.shift && (event.code === 'KeyI' || event.code === 'KeyJ')) return true;
    return false;
  }

  // What a key press means: {keyString: [bytes]}, {fullscreen: true} for Alt+Enter, or null when
  // the press gives no key string (a lone modifier, a dead key, a key the browser keeps).
  function translateKey(event) {
    const m = modifiers(event);
    const key = event.key;
    if (browserOwns(event, m)) return null;

    switch (key) {
      case 'Enter':
        if (m.alt) return { fullscreen: true };
        return { keyString: [m.ctrl ? 10 : 13] };
      case 'Backspace':
        if (m.alt) return { keyString: extended(14) };
        return { keyString: [m.ctrl ? 127 : 8] };
      case 'Tab':
        if (m.alt) return null;
        if (m.ctrl) return { keyString: extended(148) };
        if (m.shift) return { keyString: extended(15) };
        return { keyString: [9] };
      case 'Escape':
        return { keyString: [27] };
      default:
        break;
    }
    const f = /^F([0-9]{1,2})$/.exec(key || '');
    if (f && +f[1] >= 1 && +f[1] <= 12) return { keyString: functionKey(+f[1], m) };
    if (Object.prototype.hasOwnProperty.call(MOVEMENT_KEYS, key)) {
      const codes = MOVEMENT_KEYS[key];
      return { keyString: extended(m.alt ? codes[2] : m.ctrl ? codes[1] : codes[0]) };
    }

    if (m.alt || m.ctrl) {
      const letter = letterOf(event);
      if (letter) {
        const index = letter.charCodeAt(0) - 97;
        if (m.alt) return { keyString: extended(LETTER_SCAN_CODES[index]) };
        return { keyString: [index + 1] };
      }
    }
    if (m.alt) {
      // The digit row by its place: Alt+1 to Alt+9, Alt+0, then Alt+- and Alt+=.
      const digit = /^Digit([0-9])$/.exec(event.code || '');
      if (digit) return { keyString: extended(digit[1] === '0' ? 129 : 119 + +digit[1]) };
      if (event.code === 'Minus') return { keyString: extended(130) };
      if (event.code === 'Equal') return { keyString: extended(131) };
    }
    if (m.alt || m.ctrl) return null;

    if (typeof key === 'string' && key.length === 1) {
      const code = key.charCodeAt(0);
      if (code >= 32 && code <= 126) return { keyString: [code] };
    }
    return null;
  }

  // The key strings the editor reads: printable characters (commands, the prompts' answers), Enter,
  // Backspace and Esc (prompts, help), F1 and F2, the colour keys, Alt+M, Alt+D, Alt+L, and Ctrl+Z
  // and Ctrl+Y (undo, redo). Any other key keeps its meaning in the browser (Tab moves the focus).
  const EDITOR_KEYS = new Set(
    [[13], [8], [27], [26], [25], [0, 59], [0, 60], [0, 50], [0, 32], [0, 38]]
      .concat([71, 73, 75, 77, 79, 81].map((scanCode) => extended(scanCode)))
      .map((bytes) => bytes.join(','))
  );

  function editorUses(keyString) {
    if (keyString.length === 1 && keyString[0] >= 32 && keyString[0] <= 126) return true;
    return EDITOR_KEYS.has(keyString.join(','));
  }

  // translateKey, less the key strings that the editor does not read.
  function meaningForEditor(event) {
    const meaning = translateKey(event);
    if (meaning && meaning.keyString && !editorUses(meaning.keyString)) return null;
    return meaning;
  }

  const api = { translateKey, meaningForEditor, editorUses };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.TessolyKeys = api;
})(typeof self !== 'undefined' ? self : this);
