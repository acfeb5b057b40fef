// On a touch screen: a row of buttons that send the commands' keys, a text field whose letters go
// to the editor's prompts (it brings up the on-screen keyboard), and on a phone held upright a
// zoomed view of the screen with grid cells of a finger's size.
'use strict';

(function () {
  // [label, key string, what it does], made from the editor's command table (touch-buttons.js).
  const BUTTONS = window.TessolyTouchButtons;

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

  // ---- The zoomed view ------------------------------------------------------------------------
  // Held upright, a phone shows the whole screen across its width with grid cells of about 12 CSS
  // pixels. Zoomed, a cell is 24 (less only where the 16 cells would not fit the width), the
  // screen is wider than the page and its view scrolls sideways: it starts on the grid, and a
  // button shows the other side (the colour swatches, the tile, the colour readout).
  const FINGER_CELL = 24;
  const GRID_WIDTH = 160; // screen pixels, from the left edge
  const SCREEN_WIDTH = 320;
  const stage = document.getElementById('stage');
  const upright = window.matchMedia('(pointer: coarse) and (max-aspect-ratio: 1/1)');
  let zoomed = true; // the user's choice; it applies where the zoomed view is offered

  // The zoomed scale, where it makes a cell larger than the whole screen across the width does.
  function zoomedScale() {
    const width = document.documentElement.clientWidth;
    const scale = Math.min(FINGER_CELL / 10, width / GRID_WIDTH);
    return upright.matches && scale > width / SCREEN_WIDTH ? scale : 0;
  }

  const zoomButton = document.createElement('button');
  zoomButton.type = 'button';
  zoomButton.id = 'zoom';
  zoomButton.textContent = 'Zoom';
  zoomButton.title = 'Grid cells of a finger\'s size, or the whole screen';
  const sideButton = document.createElement('button');
  sideButton.type = 'button';
  sideButton.id = 'other-side';
  sideButton.textContent = '⇆';
  sideButton.title = 'Show the other side of the screen: the grid, or the colours and the tile';
  for (const button of [zoomButton, sideButton]) button.addEventListener('pointerdown', (event) => event.preventDefault());
  bar.prepend(zoomButton, sideButton);

  function applyZoom() {
    const offered = zoomedScale() > 0;
    zoomButton.hidden = !offered;
    zoomButton.setAttribute('aria-pressed', String(zoomed));
    sideButton.hidden = !(offered && zoomed);
    document.body.classList.toggle('zoomed', offered && zoomed);
    page.zoomScreen(() => (zoomed ? zoomedScale() : 0));
  }

  zoomButton.addEventListener('click', () => {
    zoomed = !zoomed;
    applyZoom();
    stage.scrollLeft = 0; // a zoomed view starts on the grid
  });
  sideButton.addEventListener('click', () => {
    const farthest = stage.scrollWidth - stage.clientWidth;
    stage.scrollLeft = stage.scrollLeft < farthest / 2 ? farthest : 0;
  });
  upright.addEventListener('change', applyZoom);
  window.addEventListener('resize', applyZoom);
  applyZoom();
})();
