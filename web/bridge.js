// The numbers the page and the program (src/host/web/page_bridge.h) pass each other: the kinds of
// input record the page queues, and what the program says a key press means; and the names of the
// store's own files. The two sides name them alike, and tests/web/bridge.test.js checks that they
// agree.
(function (root) {
  'use strict';

  const INPUT_KIND = {
    KEY: 1, // a: the key string's first byte, b: its second (-1 for none)
    MOVE: 2, // a, b: the screen position
    BUTTONS: 3, // a: the button mask, 1 left, 2 right, 4 middle
    QUIT: 4, // the page goes away (or another tab takes over): the program ends as when closed
    POINTER: 5, // a: 1 when the pointer is a finger, 0 for a mouse or a pen
  };

  const KEY_MEANING = {
    LEFT_TO_BROWSER: -1,
    FULLSCREEN: -2,
    EXTENDED_BASE: 256, // 256 + the scan code of an extended key; below it, the key's one byte
  };

  // The files the program's store keeps in the folder (src/store/store_files.h): the work file, the
  // loaded set's name and the side record of the tile on the screen.
  const STORE_FILE = {
    WORK_FILE_NAME: 'default.tsf',
    LOADED_NAME_FILE: 'default.nam',
    SIDE_RECORD_NAME: 'default.cur',
  };

  // The program's number for a key press as the page acts on it: null (the browser's own key),
  // {fullscreen: true}, or {keyString: [bytes]}.
  function keyMeaningOf(number) {
    if (number === KEY_MEANING.LEFT_TO_BROWSER) return null;
    if (number === KEY_MEANING.FULLSCREEN) return { fullscreen: true };
    if (number < KEY_MEANING.EXTENDED_BASE) return { keyString: [number] };
    return { keyString: [0, number - KEY_MEANING.EXTENDED_BASE] };
  }

  const api = { INPUT_KIND, KEY_MEANING, STORE_FILE, keyMeaningOf };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.TessolyBridge = api;
})(typeof self !== 'undefined' ? self : this);
