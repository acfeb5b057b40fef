// End-to-end test of the web page in headless Chromium: paint a tile, save the set, reload the
// page, load the set, and check the canvas and the files that the file bar hands out.
// Usage: node e2e.js [BUILT_PAGE_FOLDER]   (default: build-web/ at the top of the repository)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {
  FIRST_RECORD, RECORD_SIZE, results, check, sameColour, requireBuiltPage, startServer, stopServer, launch,
  settle, openPage, moveTo, click, press, type, canvasColour, canvasSize, download, listedNames, recordValues,
  paletteColour,
} = require('./page_driver.js');

const pageFolder = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build-web'));
const SET_NAME = 'webtest.tsf';
const PAINTED = { u: 3, v: 4 }; // the grid cell painted: screen (35, 45), true-size pixel (193, 54)
const AWAY = { x: 300, y: 150 }; // where the pointer rests while the screen is read

// The saved set holds a count of 2, the painted pixel in record 0 in the picked colour and
// nothing else, and an empty second tile.
function checkSetFile(bytes, label, palette, picked) {
  check(`${label}: the file holds the count and the records`, bytes.length >= FIRST_RECORD + 2 * RECORD_SIZE,
    `${bytes.length} bytes`);
  check(`${label}: the header's count is 2`, bytes.length >= 2 && bytes.readInt16LE(0) === 2,
    bytes.length >= 2 ? String(bytes.readInt16LE(0)) : 'no header');
  const tile = recordValues(bytes, 0);
  const index = tile[16 * PAINTED.v + PAINTED.u];
  check(`${label}: record 0 holds the painted pixel in the picked colour`,
    index > 0 && index < 256 && sameColour(paletteColour(palette, index), picked),
    `colour index ${index}`);
  check(`${label}: record 0 holds nothing else`,
    tile.every((value, i) => i === 16 * PAINTED.v + PAINTED.u || value === 0));
  check(`${label}: record 1 is the empty second tile`, recordValues(bytes, 1).every((value) => value === 0));
}

// ---- The test --------------------------------------------------------------------------------

async function run(page, url, scratch) {
  await openPage(page, url);
  check('the page shows the editor on a 320x200 canvas', sameColour(await canvasSize(page), [320, 200]));
  const names = await listedNames(page);
  check('the file bar lists the shipped font and palette', names.includes('fontdata.dat') && names.includes('alt.pal'),
    names.join(', '));

  const layout = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const style = getComputedStyle(canvas);
    return { width: parseFloat(style.width), height: parseFloat(style.height), cursor: style.cursor,
      rendering: style.imageRendering };
  });
  check('the canvas is scaled by a whole factor with its aspect kept',
    layout.width % 320 === 0 && layout.height % 200 === 0 && layout.width / 320 === layout.height / 200,
    `${layout.width}x${layout.height}`);
  check('the page hides its own cursor over the canvas and keeps the pixels sharp',
    layout.cursor === 'none' && layout.rendering === 'pixelated', `${layout.cursor}, ${layout.rendering}`);

  const palette = await download(page, 'alt.pal');
  check('the shipped palette downloads whole', palette.length === 1536, `${palette.length} bytes`);

  // Pick the left button's colour from the swatches, then paint a grid cell with it.
  const picked = await canvasColour(page, 240, 4);
  check('the swatch shows a colour that is not black', !sameColour(picked, [0, 0, 0]), picked.join(','));
  await click(page, 240, 4);
  await click(page, 10 * PAINTED.u + 5, 10 * PAINTED.v + 5);
  await moveTo(page, AWAY.x, AWAY.y);
  const cell = await canvasColour(page, 10 * PAINTED.u + 5, 10 * PAINTED.v + 5);
  const pixel = await canvasColour(page, 190 + PAINTED.u, 50 + PAINTED.v);
  check('painting colours the grid cell', sameColour(cell, picked), cell.join(','));
  check('painting colours the true-size tile', sameColour(pixel, picked), pixel.join(','));

  // A second tile, then the set saved under a name.
  await press(page, '+');
  await press(page, 'S');
  await type(page, SET_NAME);
  await press(page, 'Enter');
  await press(page, 'x'); // the message's key
  await page.locator(`#file-list li[data-name="${SET_NAME}"]`).waitFor({ timeout: 10000 });
  check('the saved set appears in the file bar', true);

  // After a reload the set is still in the browser.
  await page.reload();
  await settle(page);
  await press(page, 'D'); // the start's note of the unsaved tiles it kept
  checkSetFile(await download(page, SET_NAME), 'after a reload, the saved set', palette, picked);

  // The reload kept the set edited before it as a backup; the file bar deletes it.
  const beforeLoad = await listedNames(page);
  const backup = beforeLoad.find((name) => /^default-[0-9]+\.bak$/.test(name)) || 'no backup';
  check('the work file left by the reload is kept as a backup', backup !== 'no backup', beforeLoad.join(', '));
  page.once('dialog', (dialog) => dialog.accept());
  await page.locator(`#file-list li[data-name="${backup}"] button.delete`).click();
  await page.locator(`#file-list li[data-name="${backup}"]`).waitFor({ state: 'detached', timeout: 10000 });
  check('the file bar deletes a file', true);
  await page.locator('#screen').focus();

  await press(page, 'L');
  await type(page, SET_NAME);
  await press(page, 'Enter');
  await moveTo(page, AWAY.x, AWAY.y);
  const loadedCell = await canvasColour(page, 10 * PAINTED.u + 5, 10 * PAINTED.v + 5);
  const loadedPixel = await canvasColour(page, 190 + PAINTED.u, 50 + PAINTED.v);
  const blankCell = await canvasColour(page, 10 * (PAINTED.u + 1) + 5, 10 * PAINTED.v + 5);
  check('the loaded set shows the painted grid cell', sameColour(loadedCell, picked), loadedCell.join(','));
  check('the loaded set shows the painted true-size pixel', sameColour(loadedPixel, picked), loadedPixel.join(','));
  check('the cell beside it stays unpainted', !sameColour(blankCell, picked), blankCell.join(','));

  // A page reloaded while a set is loaded hands the set back to its name, as closing the window does.
  await page.reload();
  await settle(page);
  const afterReload = await listedNames(page);
  check('a reload after a load hands the set back to its name instead of keeping it as a backup',
    !afterReload.some((name) => name.endsWith('.bak')), afterReload.join(', '));
  checkSetFile(await download(page, SET_NAME), 'handed back at the next start, the set', palette, picked);

  // "Q" shows the closing screen; its key leaves the "Start again" button.
  await press(page, 'Q');
  check('"Q" shows the 80x25 closing screen', sameColour(await canvasSize(page), [640, 400]));
  check('the closing screen is drawn in its colours', sameColour(await canvasColour(page, 636, 8), [0, 0, 170]),
    (await canvasColour(page, 636, 8)).join(','));
  await page.keyboard.press('x');
  await settle(page, 'ended');
  const button = page.locator('#start-again');
  check('the closing screen\'s key leaves a "Start again" button', await button.isVisible());
  await button.click();
  await settle(page);
  check('"Start again" runs the editor again', sameColour(await canvasSize(page), [320, 200]) &&
    sameColour(await canvasColour(page, 240, 4), picked));

  // Every kind of command runs in the page: the help pages, prompts, messages, palette and file
  // commands all wait for keys deep inside the program. "D" does nothing of its own, so it answers
  // a message's key wait where there is one.
  const commands = [
    'H', 'F1', 'F2', 'Escape', 'T', 'G', 'G', 'T', 'C', '3', 'Enter', 'Alt+D', '2', 'Enter', 'Alt+L', '2', 'Enter',
    ']', '[', ';', "'", 'PageUp', 'Home', 'ArrowRight', 'ArrowLeft', 'End', 'PageDown', 'Z', 'X', 'I', 'I',
    'R', 'R', 'M', 'M', 'Alt+M', 'Alt+M', '+', '-', '2', '1',
    'F1', ...'tile.pcx', 'Enter', 'D', 'P', ...'pal.pal', 'Enter', 'D', 'O', ...'pal.pal', 'Enter', 'D',
  ];
  for (const key of commands) await press(page, key);
  const made = await listedNames(page);
  check('every kind of command runs: the PCX export and the saved palette appear',
    made.includes('tile.pcx') && made.includes('pal.pal'), made.join(', '));
  check('after them the editor waits for input again', await page.evaluate(() => document.body.dataset.program) === 'asleep');

  // A file uploaded through the file bar is what the program reads: a cut font ends it with the
  // platform's message; deleted, it comes back from the page's own copy at the next start.
  await press(page, 'Q');
  await page.keyboard.press('x');
  await settle(page, 'ended');
  const cutFont = path.join(scratch, 'fontdata.dat');
  fs.writeFileSync(cutFont, '0,1,0\r\n');
  page.once('dialog', (dialog) => dialog.accept()); // the upload asks before it replaces the font
  await page.locator('#upload').setInputFiles(cutFont);
  await page.waitForFunction(() => {
    const item = document.querySelector('#file-list li[data-name="fontdata.dat"] .size');
    return item && item.textContent === '7 B';
  });
  await page.locator('#start-again').click();
  await settle(page, 'ended');
  const message = await page.locator('#message').textContent();
  check('an uploaded file replaces the one in the browser: a cut font ends the program with its message',
    message === 'tessoly: fontdata.dat: Input past end of file', message);
  page.once('dialog', (dialog) => dialog.accept());
  await page.locator('#file-list li[data-name="fontdata.dat"] button.delete').click();
  await page.locator('#start-again').click();
  await settle(page);
  const font = await download(page, 'fontdata.dat');
  const shipped = fs.readFileSync(path.join(__dirname, '..', '..', 'data', 'fontdata.dat'));
  check('a deleted font comes back from the page at the next start', font.equals(shipped), `${font.length} bytes`);
  check('the editor runs again with it', sameColour(await canvasColour(page, 240, 4), picked) &&
    (await page.locator('#message').isHidden()));

  // The screen keeps its aspect and a whole scale when the page is resized.
  await page.setViewportSize({ width: 900, height: 700 });
  await page.waitForFunction(() => parseFloat(getComputedStyle(document.getElementById('screen')).width) === 640);
  const resized = await page.evaluate(() => {
    const style = getComputedStyle(document.getElementById('screen'));
    return [parseFloat(style.width), parseFloat(style.height)];
  });
  check('a smaller page shows the screen at the next smaller whole scale', sameColour(resized, [640, 400]),
    resized.join('x'));
}

// ---- Undo and redo: paint, fill, Ctrl+Z twice, Ctrl+Y once ------------------------------------
// A fresh start: colour 1 paints a cell, colour 2 fills the tile, both are taken back, the paint
// comes back; the canvas and then the saved set show the paint alone.
async function undoRedo(page, url) {
  await openPage(page, url);
  const cellAt = (u, v) => canvasColour(page, 10 * u + 5, 10 * v + 5);
  const zero = await canvasColour(page, 235, 4);
  const one = await canvasColour(page, 240, 4);
  const two = await canvasColour(page, 245, 4);
  await click(page, 240, 4);
  await click(page, 10 * PAINTED.u + 5, 10 * PAINTED.v + 5);
  await click(page, 245, 4);
  await moveTo(page, AWAY.x, AWAY.y);
  await press(page, 'F');
  check('undo block: the fill shows', sameColour(await cellAt(8, 8), two), (await cellAt(8, 8)).join(','));
  await press(page, 'Control+z');
  await press(page, 'Control+z');
  await press(page, 'Control+y');
  check('Ctrl+Z twice and Ctrl+Y once: the painted cell is back', sameColour(await cellAt(PAINTED.u, PAINTED.v), one),
    (await cellAt(PAINTED.u, PAINTED.v)).join(','));
  check('Ctrl+Z twice and Ctrl+Y once: the fill is gone', sameColour(await cellAt(8, 8), zero),
    (await cellAt(8, 8)).join(','));
  const pixel = await canvasColour(page, 190 + PAINTED.u, 50 + PAINTED.v);
  check('Ctrl+Z twice and Ctrl+Y once: the true-size pixel is painted', sameColour(pixel, one), pixel.join(','));

  await press(page, '+');
  await press(page, 'S');
  await type(page, 'undo.tsf');
  await press(page, 'Enter');
  await press(page, 'x'); // the message's key
  const bytes = await download(page, 'undo.tsf');
  const record = recordValues(bytes, 0);
  const at = 16 * PAINTED.v + PAINTED.u;
  check('the set saved after the undo and redo holds the painted pixel in colour 1 and nothing else',
    record[at] === 1 && record.every((value, i) => i === at || value === 0), record.join(' '));
}

async function main() {
  requireBuiltPage(pageFolder);
  const server = await startServer(pageFolder);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tessoly-e2e-'));
  let browser;
  try {
    browser = await launch();
    const page = await browser.firstPage();
    await run(page, url, scratch);
    await undoRedo(page, url);
  } catch (error) {
    check('the test ran to its end', false, error.stack || String(error));
  } finally {
    if (browser) await browser.close();
    await stopServer(server);
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  if (browser) check('the page reported no errors', browser.problems.length === 0, browser.problems.join(' | '));
  console.log(`${results.passed} passed, ${results.failed} failed`);
  process.exit(results.failed === 0 ? 0 : 1);
}

main();
