// On a touch screen: a row of buttons that send the commands' keys (the rarely used ones folded
// under "More"), a text field whose letters go to the editor's prompts (it brings up the on-screen
// keyboard), and on a phone held upright a zoomed view of the screen with grid cells of a finger's
// size and the colours to pick under it.
'use strict';

(function () {
  // [label, key string, what it does], made from the editor's command table (touch-buttons.js).
  const BUTTONS = window.TessolyTouchButtons;

  // The buttons always shown; "More" unfolds the others.
  const OFTEN = ['−', '+', 'All', 'S', 'L', 'F', 'Undo', 'Redo', 'Enter', 'Esc', '⌫'];

  const bar = document.getElementById('touch-keys');
  const field = document.getElementById('type-here');
  const page = window.TessolyPage;

  const buttons = BUTTONS.map(([label, keyString, title]) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.title = title;
    button.dataset.key = keyString.join(',');
    if (!OFTEN.includes(label)) button.classList.add('folded');
    // The button does not take the focus: the on-screen keyboard stays as it is.
    button.addEventListener('pointerdown', (event) => event.preventDefault());
    button.addEventListener('click', () => page.sendKey(keyString));
    return button;
  });
  const moreButton = document.createElement('button');
  moreButton.type = 'button';
  moreButton.id = 'more-keys';
  moreButton.textContent = 'More';
  moreButton.title = 'The other commands\' keys';
  moreButton.setAttribute('aria-expanded', 'false');
  moreButton.addEventListener('pointerdown', (event) => event.preventDefault());
  moreButton.addEventListener('click', () => {
    const open = bar.classList.toggle('unfolded');
    moreButton.setAttribute('aria-expanded', String(open));
  });
  bar.prepend(...buttons.filter((button) => !button.classList.contains('folded')), moreButton,
    ...buttons.filter((button) => button.classList.contains('folded')));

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
  // Elsewhere nothing is measured: the page's width needs a layout.
  function zoomedScale() {
    if (!upright.matches) return 0;
    const width = document.documentElement.clientWidth;
    const scale = Math.min(FINGER_CELL / 10, width / GRID_WIDTH);
    return scale > width / SCREEN_WIDTH ? scale : 0;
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

  // The zoomed view is for the editing screen: the closing screen (a text screen of another size),
  // an ended program and a tab whose program moved to another tab show whole.
  const NO_EDITING_SCREEN = ['ended', 'moving', 'moved', 'elsewhere'];
  const screenCanvas = document.getElementById('screen');
  const editingScreenShown = () =>
    screenCanvas.width === SCREEN_WIDTH && !NO_EDITING_SCREEN.includes(document.body.dataset.program);

  function applyZoom() {
    const offered = zoomedScale() > 0 && editingScreenShown();
    zoomButton.hidden = !offered;
    zoomButton.setAttribute('aria-pressed', String(zoomed));
    sideButton.hidden = !(offered && zoomed);
    document.body.classList.toggle('zoomed', offered && zoomed);
    page.zoomScreen(() => (zoomed && editingScreenShown() ? zoomedScale() : 0));
    sizeSwatches();
    page.repaint();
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
  // ---- The colours beside the grid -------------------------------------------------------------
  // While the zoomed view shows the grid, a copy of the screen's colour swatches sits under it at
  // the same scale: a tap on a colour there picks it as a tap on the screen's swatch would.
  const SWATCHES = { x: 234, y: 0, width: 86, height: 84 }; // screen pixels
  const swatches = document.getElementById('swatches');
  const swatchContext = swatches.getContext('2d', { alpha: false });
  swatches.width = SWATCHES.width;
  swatches.height = SWATCHES.height;
  page.onPaint((screen) => {
    if (!document.body.classList.contains('zoomed') || screen.width !== 320) return;
    swatchContext.drawImage(screen, SWATCHES.x, SWATCHES.y, SWATCHES.width, SWATCHES.height, 0, 0,
      SWATCHES.width, SWATCHES.height);
  });
  function swatchPoint(event) {
    const box = swatches.getBoundingClientRect();
    const x = SWATCHES.x + Math.floor(((event.clientX - box.left) * SWATCHES.width) / box.width);
    const y = SWATCHES.y + Math.floor(((event.clientY - box.top) * SWATCHES.height) / box.height);
    page.pointAt(Math.min(Math.max(x, SWATCHES.x), 319), Math.min(Math.max(y, 0), SWATCHES.height - 1), event);
  }
  swatches.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    swatchPoint(event);
  });
  swatches.addEventListener('pointerup', swatchPoint);
  swatches.addEventListener('pointercancel', () => page.letGo());

  function sizeSwatches() {
    const scale = zoomedScale();
    swatches.style.width = SWATCHES.width * scale + 'px';
    swatches.style.height = SWATCHES.height * scale + 'px';
    document.body.style.setProperty('--swatches-width', SWATCHES.width * scale + 'px');
  }

  upright.addEventListener('change', applyZoom);
  window.addEventListener('resize', applyZoom);
  // The program's state and its frames change at every input; the view only when the editing
  // screen comes or goes.
  let shown = editingScreenShown();
  function followScreen() {
    if (editingScreenShown() === shown) return;
    shown = !shown;
    applyZoom();
  }
  new MutationObserver(followScreen).observe(document.body, { attributes: true, attributeFilter: ['data-program'] });
  page.onPaint(followScreen);
  // At the page's first frame: called now, it would force a layout of the half-parsed page.
  requestAnimationFrame(applyZoom);
})();
