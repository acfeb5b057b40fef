// The page's input for the program: a queue of records (web/bridge.js names their kinds) that the
// program takes one at a time, filled from the keyboard and from the pointer over the canvas.
(function (root) {
  'use strict';

  const { INPUT_KIND } = typeof module !== 'undefined' && module.exports ? require('./bridge.js') : root.TessolyBridge;
  const SCREEN_WIDTH = 320;
  const SCREEN_HEIGHT = 200;

  // Records in the order they came; every move stays one, so that a stroke paints each position.
  function createInputQueue() {
    const records = [];
    let wake = null;
    return {
      push(kind, a = 0, b = 0) {
        records.push({ kind, a, b, c: 0 });
        if (wake) {
          const then = wake;
          wake = null;
          then();
        }
      },
      take: () => records.shift() || null,
      pending: () => records.length > 0,
      clear() {
        records.length = 0;
      },
      // Runs `then` once a record is queued: at once when one is.
      whenInput(then) {
        if (records.length > 0) then();
        else wake = then;
      },
    };
  }

  // The screen pixel under a page position, for a canvas whose box is `box` (clamped to the screen).
  function screenPosition(clientX, clientY, box) {
    const x = Math.floor(((clientX - box.left) * SCREEN_WIDTH) / box.width);
    const y = Math.floor(((clientY - box.top) * SCREEN_HEIGHT) / box.height);
    return [Math.min(Math.max(x, 0), SCREEN_WIDTH - 1), Math.min(Math.max(y, 0), SCREEN_HEIGHT - 1)];
  }

  // The pointer as the program knows it: each report queues what changed, the kind of pointer
  // (a finger or not) first, then the position, then the buttons (the mouse driver's bits: 1 left,
  // 2 right, 4 middle).
  function createPointer(queue) {
    let x = -1;
    let y = -1;
    let buttons = 0;
    let finger = false;
    return {
      report(position, mask, isFinger) {
        if (isFinger !== finger) {
          finger = isFinger;
          queue.push(INPUT_KIND.POINTER, finger ? 1 : 0);
        }
        if (position[0] !== x || position[1] !== y) {
          [x, y] = position;
          queue.push(INPUT_KIND.MOVE, x, y);
        }
        if ((mask & 7) !== buttons) {
          buttons = mask & 7;
          queue.push(INPUT_KIND.BUTTONS, buttons);
        }
      },
      // Lets go of held buttons (a release in another window never arrives).
      release() {
        if (buttons === 0) return;
        buttons = 0;
        queue.push(INPUT_KIND.BUTTONS, 0);
      },
    };
  }

  // The events of a pointermove: the browser hands over the moves since the last event in one.
  function movesOf(event) {
    const moves = typeof event.getCoalescedEvents === 'function' ? event.getCoalescedEvents() : [];
    return moves.length > 0 ? moves : [event];
  }

  // The keys that work a focused button or link of the file bar stay theirs.
  function operatesControl(event) {
    const target = event.target;
    return target instanceof HTMLElement && target.matches('input, button, select, textarea, a[href]') &&
      (event.key === 'Enter' || event.key === ' ' || event.key === 'Tab');
  }

  // Listens to the keyboard and the canvas. keyMeaning(event): the program's meaning of a key
  // (null until the program runs, and for the browser's own keys); sendKey(bytes) queues a key.
  function listen({ canvas, textField, queue, pointer, keyMeaning, sendKey, toggleFullscreen }) {
    document.addEventListener('keydown', (event) => {
      if (operatesControl(event) || event.target === textField) return;
      const meaning = keyMeaning(event);
      if (!meaning) return;
      event.preventDefault();
      if (meaning.fullscreen) {
        if (!event.repeat) toggleFullscreen();
        return;
      }
      sendKey(meaning.keyString);
    });

    const report = (event) =>
      pointer.report(screenPosition(event.clientX, event.clientY, canvas.getBoundingClientRect()), event.buttons,
        event.pointerType === 'touch');
    canvas.addEventListener('pointerdown', (event) => {
      canvas.setPointerCapture(event.pointerId); // a drag that leaves the canvas still ends here
      canvas.focus({ preventScroll: true });
      event.preventDefault();
      report(event);
    });
    canvas.addEventListener('pointermove', (event) => movesOf(event).forEach(report));
    canvas.addEventListener('pointerup', report);
    canvas.addEventListener('pointercancel', () => pointer.release());
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
    canvas.addEventListener('mousedown', (event) => event.preventDefault()); // no middle-button scrolling
    canvas.addEventListener('auxclick', (event) => event.preventDefault());
    window.addEventListener('blur', () => pointer.release());
  }

  const api = { createInputQueue, screenPosition, createPointer, movesOf, listen };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.TessolyInput = api;
})(typeof self !== 'undefined' ? self : this);
