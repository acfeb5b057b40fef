// End-to-end test of the web page in headless Chromium: paint a tile, save the set, reload the
// page, load the set, and check the canvas and the files that the file bar hands out.
// Usage: node e2e.js [BUILT_PAGE_FOLDER]   (default: build-web/ at the top of the repository)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {
  FIRST_RECORD, RECORD_SIZE, results, check, sameColour, requireBuiltPage, startServer, stopServer, launch,
  settle, openPage, moveTo, click, press, type, saveSetAs, canvasColour, canvasSize, download, listedNames,
  recordValues, paletteColour,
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

// Whether what `locator` finds comes to `state` ('attached', 'detached', ...) within ten seconds.
function cameTo(locator, state) {
  return locator.waitFor({ state, timeout: 10000 }).then(() => true, () => false);
}

// The colour of swatch `index` and of true-size pixel (u, v).
const swatch = (page, index) => canvasColour(page, 236 + 5 * (index % 17), 4 + 5 * Math.floor(index / 17));
const trueSize = (page, u, v) => canvasColour(page, 190 + u, 50 + v);

// The whole canvas, its size and pixels, as one string to compare.
function screenImage(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    return `${canvas.width}x${canvas.height} ${canvas.toDataURL()}`;
  });
}

// A 256-colour PCX: its size from the header, its first plane's pixels decoded from the run lengths.
function decodePcx(bytes) {
  const width = bytes.readUInt16LE(8) - bytes.readUInt16LE(4) + 1;
  const height = bytes.readUInt16LE(10) - bytes.readUInt16LE(6) + 1;
  const lineBytes = bytes.readUInt16LE(66);
  const lines = [];
  let at = 128;
  for (let y = 0; y < height; y += 1) {
    const line = [];
    while (line.length < lineBytes && at < bytes.length) {
      const byte = bytes[at++];
      if (byte >= 0xc0) line.push(...new Array(byte & 0x3f).fill(bytes[at++]));
      else line.push(byte);
    }
    lines.push(...line.slice(0, width));
  }
  return { width, height, pixels: lines };
}

// ---- The test --------------------------------------------------------------------------------

async function run(page, url, scratch) {
  // When the page first lays out its text (the side bar's): the first frame must not wait for it.
  await page.addInitScript(() => {
    new MutationObserver((changes, observer) => {
      if (document.body && !document.body.classList.contains('starting')) {
        window.tessolyTextSince = performance.now();
        observer.disconnect();
      }
    }).observe(document, { attributes: true, subtree: true, attributeFilter: ['class'] });
  });
  await openPage(page, url);
  check('the page shows the editor on a 320x200 canvas', sameColour(await canvasSize(page), [320, 200]));
  const names = await listedNames(page);
  check('the file bar lists the shipped font and palette', names.includes('fontdata.dat') && names.includes('alt.pal'),
    names.join(', '));
  // Until the first frame the side bar is left out of the page's layout; it must come with the editor.
  check('the side bar shows with the editor', await page.evaluate(() => !document.body.classList.contains('starting') &&
    document.getElementById('file-list').getBoundingClientRect().height > 0));
  // (A start slower than a second shows the text without waiting: the page may be in the background.)
  const [pageScript, firstFrame, textSince] = await page.evaluate(() => [
    performance.getEntriesByName('tessoly-page-script')[0].startTime,
    performance.getEntriesByName('tessoly-first-frame')[0].startTime, window.tessolyTextSince]);
  check('the page lays out its text only after the first frame',
    textSince > firstFrame || firstFrame > pageScript + 1000,
    `text at ${textSince} ms, first frame at ${firstFrame} ms, the page's script at ${pageScript} ms`);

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
  await saveSetAs(page, SET_NAME);
  const shown = await cameTo(page.locator(`#file-list li[data-name="${SET_NAME}"]`), 'attached');
  const afterSave = await listedNames(page);
  check('the saved set appears in the file bar', shown && afterSave.includes(SET_NAME), afterSave.join(', '));
  const storeNotes = afterSave.filter((name) => name === 'default.cur' || name === 'default.nam');
  check('the file bar does not list the store\'s own notes', storeNotes.length === 0, afterSave.join(', '));

  // The second tile painted after the save is work that no file holds yet.
  await click(page, 10 * PAINTED.u + 5, 10 * PAINTED.v + 5);
  await moveTo(page, AWAY.x, AWAY.y);

  // After a reload the set is still in the browser, as it was saved.
  await page.reload();
  await settle(page);
  await press(page, 'D'); // the start's note of the unsaved tiles it kept
  checkSetFile(await download(page, SET_NAME), 'after a reload, the saved set', palette, picked);

  // The reload kept the unsaved tile as a backup; the file bar deletes it.
  const beforeLoad = await listedNames(page);
  const backup = beforeLoad.find((name) => /^default-[0-9]+\.bak$/.test(name)) || 'no backup';
  check('the work left unsaved by the reload is kept as a backup', backup !== 'no backup', beforeLoad.join(', '));
  page.once('dialog', (dialog) => dialog.accept());
  await page.locator(`#file-list li[data-name="${backup}"] button.delete`).click();
  const gone = await cameTo(page.locator(`#file-list li[data-name="${backup}"]`), 'detached');
  const afterDelete = await listedNames(page);
  check('the file bar deletes a file', gone && beforeLoad.includes(backup) && !afterDelete.includes(backup),
    `${backup} in ${afterDelete.join(', ')}`);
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
  // commands all wait for keys deep inside the program. Each group of keys is checked by one thing
  // it does to the screen or to the files, on a tile that holds one pixel in colour 1.
  const presses = async (keys) => { for (const key of keys) await press(page, key); };

  // Help: its pages replace the editing screen; Escape draws the screen afresh, as it was at the
  // start (a picked colour's disc is not part of it).
  const editing = await screenImage(page);
  await press(page, 'H');
  const help = await screenImage(page);
  await presses(['F1', 'F2', 'Escape']);
  check('"H" shows a help page and Escape brings the editing screen back unchanged',
    help !== editing && (await screenImage(page)) === editing);

  const one = await swatch(page, 1);
  await click(page, 240, 4);
  await click(page, 10 * PAINTED.u + 5, 10 * PAINTED.v + 5);
  await moveTo(page, AWAY.x, AWAY.y);
  const paintedAt = async (u, v) => sameColour(await trueSize(page, u, v), one);
  check('the tile for the commands holds the painted pixel', await paintedAt(PAINTED.u, PAINTED.v));

  // The tiling view, the grid and its colour: each one's effect at one place, then taken back.
  const line = [10 * 8, 10 * 8 + 5];
  const cellColour = await canvasColour(page, line[0] + 5, line[1]);
  for (const [keys, back, what, [x, y], shown] of [
    [['T'], ['T'], 'the tiling view shows the pixel in the copy left of the tile', [174 + PAINTED.u, 50 + PAINTED.v], one],
    [['G'], ['G'], 'hiding the grid covers its lines with the cells', line, cellColour],
    [['C', '3', 'Enter'], ['C', ...'15', 'Enter'], 'grid colour 3 draws the lines in colour 3', line, await swatch(page, 3)],
  ]) {
    const before = await canvasColour(page, x, y);
    await presses(keys);
    const after = await canvasColour(page, x, y);
    await presses(back);
    const again = await canvasColour(page, x, y);
    check(`${keys.join(' ')}: ${what}; ${back.join(' ')} takes it back`,
      sameColour(after, shown) && !sameColour(before, shown) && sameColour(again, before),
      `${before} -> ${after} -> ${again}`);
  }

  // Darkening by 2 takes colour 1 round to colour 255; lightening by 2 brings it back.
  await presses(['Alt+D', '2', 'Enter']);
  const darkened = await trueSize(page, PAINTED.u, PAINTED.v);
  await presses(['Alt+L', '2', 'Enter']);
  check('Alt+D 2 turns colour 1 into colour 255 and Alt+L 2 turns it back',
    sameColour(darkened, await swatch(page, 255)) && !sameColour(darkened, one) && (await paintedAt(PAINTED.u, PAINTED.v)),
    darkened.join(','));

  // Rotations and flips move the painted pixel (u, v) = (3, 4); the opposite key moves it back.
  for (const [key, undo, [u, v]] of [[']', '[', [11, 3]], ['[', ']', [4, 12]], [';', ';', [12, 4]], ["'", "'", [3, 11]]]) {
    await press(page, key);
    const moved = (await paintedAt(u, v)) && !(await paintedAt(PAINTED.u, PAINTED.v));
    await press(page, undo);
    check(`"${key}" moves the pixel at (3, 4) to (${u}, ${v}) and "${undo}" moves it back`,
      moved && (await paintedAt(PAINTED.u, PAINTED.v)) && !(await paintedAt(u, v)));
  }

  // The palette: each step changes one channel of colour 1's swatch and the opposite step restores
  // it; "Z" copies colour 1 and "X" pastes it over colour 2; "I" turns the palette round, twice undoes it.
  for (const [channel, up, down] of [[0, 'PageUp', 'Home'], [1, 'ArrowRight', 'ArrowLeft'], [2, 'PageDown', 'End']]) {
    const [first, second] = one[channel] < 128 ? [up, down] : [down, up];
    await press(page, first);
    const stepped = await swatch(page, 1);
    await press(page, second);
    check(`${first} changes colour 1's ${['red', 'green', 'blue'][channel]} alone and ${second} restores it`,
      stepped[channel] !== one[channel] && stepped.every((value, c) => c === channel || value === one[c]) &&
      sameColour(await swatch(page, 1), one), stepped.join(','));
  }
  await press(page, 'Z');
  await click(page, 245, 4);
  await press(page, 'X');
  await click(page, 240, 4);
  await moveTo(page, AWAY.x, AWAY.y);
  const pasted = await swatch(page, 2);
  check('"Z" copies colour 1 and "X" pastes it over colour 2', sameColour(pasted, one), pasted.join(','));
  const last = await swatch(page, 254);
  await press(page, 'I');
  const inverted = await swatch(page, 1);
  await press(page, 'I');
  check('"I" turns the palette round, colour 1 taking colour 254\'s place, and a second "I" restores it',
    sameColour(inverted, last) && !sameColour(last, one) && sameColour(await swatch(page, 1), one),
    `${inverted} for ${last}`);

  // Text colours and the mouse cursor: each key changes the screen, pressed again it gives the
  // screen back unchanged. "R" draws the screen afresh, so the help's Escape does so first.
  await presses(['H', 'Escape']);
  await moveTo(page, 10 * 12 + 5, 10 * 12 + 5);
  for (const [key, what] of [['M', 'the wacky status text'], ['R', 'random text colours'], ['Alt+M', 'the other mouse cursor']]) {
    const before = await screenImage(page);
    await press(page, key);
    const changed = await screenImage(page);
    await press(page, key);
    check(`"${key}" shows ${what} and a second "${key}" gives the screen back`,
      changed !== before && (await screenImage(page)) === before);
  }
  await moveTo(page, AWAY.x, AWAY.y);

  // Moving between tiles and a digit's copy: the next tile is filled; "-" shows the painted tile
  // again, and on the filled tile "1" copies the first tile over it.
  await presses(['+', 'F']);
  await press(page, '-');
  const back = (await paintedAt(PAINTED.u, PAINTED.v)) && !(await paintedAt(8, 8));
  await press(page, '+');
  const filled = await paintedAt(8, 8);
  await press(page, '1');
  check('"-" and "+" move between the painted tile and a filled one, and "1" copies the first tile over it',
    back && filled && (await paintedAt(PAINTED.u, PAINTED.v)) && !(await paintedAt(8, 8)));
  await press(page, '-');

  // Files: the PCX export is a 16x16 image of the tile; the saved palette holds colour 1 as its
  // swatch shows it, and loading it back undoes an inversion. "D" does nothing of its own, so it
  // answers the message after each file command.
  await presses(['F1', ...'tile.pcx', 'Enter', 'D']);
  const pcx = decodePcx(await download(page, 'tile.pcx'));
  check('"F1" exports the tile as a 16x16 PCX holding the painted pixel in colour 1 and nothing else',
    pcx.width === 16 && pcx.height === 16 && pcx.pixels.length === 256 &&
    pcx.pixels.every((value, i) => value === (i === 16 * PAINTED.v + PAINTED.u ? 1 : 0)),
    `${pcx.width}x${pcx.height}: ${pcx.pixels.join(' ')}`);
  await presses(['P', ...'pal.pal', 'Enter', 'D']);
  const savedPalette = await download(page, 'pal.pal');
  check('"P" saves the palette with colour 1 as its swatch shows it',
    savedPalette.length === 1536 && sameColour(paletteColour(savedPalette, 1), one), `${savedPalette.length} bytes`);
  await press(page, 'I');
  await presses(['O', ...'pal.pal', 'Enter', 'D']);
  check('"O" loads the saved palette back over an inverted one', sameColour(await swatch(page, 1), one),
    (await swatch(page, 1)).join(','));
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
  await saveSetAs(page, 'undo.tsf');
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
