// End-to-end test of the web page in headless Chromium: paint a tile, save the set, reload the
// page, load the set, and check the canvas and the files that the file bar hands out.
// Usage: node e2e.js [BUILT_PAGE_FOLDER]   (default: build-web/ at the top of the repository)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');
const { serve } = require('../../web/serve.js');

const pageFolder = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build-web'));
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const CHROMIUM_ARGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];
const SET_NAME = 'webtest.tsf';
const RECORD_SIZE = 512;
const FIRST_RECORD = 3;
const PAINTED = { u: 3, v: 4 }; // the grid cell painted: screen (35, 45), true-size pixel (193, 54)
const AWAY = { x: 300, y: 150 }; // where the pointer rests while the screen is read

let passed = 0;
let failed = 0;

function check(name, ok, detail = '') {
  if (ok) {
    passed += 1;
    console.log(`ok - ${name}`);
  } else {
    failed += 1;
    console.log(`FAILED - ${name}${detail ? ': ' + detail : ''}`);
  }
  return ok;
}

function sameColour(a, b) {
  return a.length === b.length && a.every((value, i) => value === b[i]);
}

// ---- Driving the page ------------------------------------------------------------------------

// Waits until the program has taken every input and sleeps, and the page has painted its frame.
async function settle(page, state = 'asleep') {
  await page.waitForFunction((wanted) => document.body.dataset.program === wanted, state, { timeout: 15000 });
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

async function openPage(page, url) {
  await page.goto(url);
  await settle(page);
}

// The page position of the middle of screen pixel (x, y).
async function pagePoint(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  return { x: box.x + ((x + 0.5) * box.width) / 320, y: box.y + ((y + 0.5) * box.height) / 200 };
}

async function moveTo(page, x, y) {
  const point = await pagePoint(page, x, y);
  await page.mouse.move(point.x, point.y);
  await settle(page);
}

async function click(page, x, y) {
  await moveTo(page, x, y);
  await page.mouse.down();
  await settle(page);
  await page.mouse.up();
  await settle(page);
}

async function press(page, key) {
  await page.keyboard.press(key);
  await settle(page);
}

async function type(page, text) {
  for (const character of text) await press(page, character);
}

// The colour of canvas pixel (x, y) as [r, g, b].
async function canvasColour(page, x, y) {
  return page.evaluate(([px, py]) => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(px, py, 1, 1).data;
    return [data[0], data[1], data[2]];
  }, [x, y]);
}

async function canvasSize(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    return [canvas.width, canvas.height];
  });
}

// Downloads a file through the file bar and returns its bytes.
async function download(page, name) {
  const row = page.locator(`#file-list li[data-name="${name}"]`);
  await row.waitFor({ timeout: 10000 });
  const [file] = await Promise.all([page.waitForEvent('download'), row.locator('button.download').click()]);
  const bytes = fs.readFileSync(await file.path());
  return bytes;
}

async function listedNames(page) {
  return page.locator('#file-list li').evaluateAll((items) => items.map((item) => item.dataset.name));
}

// ---- Reading the files -----------------------------------------------------------------------

function recordValues(bytes, record) {
  const values = [];
  for (let i = 0; i < 256; i += 1) {
    const offset = FIRST_RECORD + record * RECORD_SIZE + 2 * i;
    values.push(offset + 1 < bytes.length ? bytes.readInt16LE(offset) : 0);
  }
  return values;
}

// A palette file holds red, green and blue of each entry as 2-byte values of 0 to 63.
function paletteColour(palette, index) {
  const expand = (v) => ((v << 2) | (v >> 4)) & 0xff;
  return [0, 1, 2].map((c) => expand(palette.readInt16LE(2 * (3 * index + c)) & 0x3f));
}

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
  checkSetFile(await download(page, SET_NAME), 'after a reload, the saved set', palette, picked);

  // The reload kept the set edited before it as default-1.bak, which the message line names; the
  // file bar deletes it.
  const beforeLoad = await listedNames(page);
  check('the work file left by the reload is kept as default-1.bak', beforeLoad.includes('default-1.bak'),
    beforeLoad.join(', '));
  page.once('dialog', (dialog) => dialog.accept());
  await page.locator('#file-list li[data-name="default-1.bak"] button.delete').click();
  await page.locator('#file-list li[data-name="default-1.bak"]').waitFor({ state: 'detached', timeout: 10000 });
  check('the file bar deletes a file', true);
  await page.locator('#screen').focus();
  await press(page, 'x'); // the key of the message that names the backup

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

async function main() {
  if (!fs.existsSync(path.join(pageFolder, 'tessoly-web.wasm'))) {
    console.error(`e2e: no built page in ${pageFolder}; run ./web.sh --build-only first`);
    process.exit(2);
  }
  const server = await new Promise((resolve, reject) => {
    const s = serve(pageFolder, 0, () => resolve(s));
    s.on('error', reject);
  });
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tessoly-chromium-'));
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tessoly-e2e-'));
  let context;
  const problems = [];
  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath: CHROMIUM,
      headless: true,
      args: CHROMIUM_ARGS,
      viewport: { width: 1280, height: 720 },
      deviceScaleFactor: 1,
      acceptDownloads: true,
    });
    const page = context.pages()[0] || (await context.newPage());
    page.on('pageerror', (error) => problems.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error') problems.push(message.text());
    });
    await run(page, url, scratch);
  } catch (error) {
    check('the test ran to its end', false, error.stack || String(error));
  } finally {
    if (context) await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  check('the page reported no errors', problems.length === 0, problems.join(' | '));
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

main();
