// Tile sheets through the web page in headless Chromium: a set goes out as a PNG sheet and its
// Tiled tileset, ImageMagick reads the sheet's pixels in the set's colours and saves it again as
// RGB, and that image comes back in as the same set; a PCX export goes out as PNG; a second tab
// offers the same downloads read-only; and, once used, the conversions work offline.
// Usage: node sheets.js [BUILT_PAGE_FOLDER]   (default: build-web/ at the top of the repository)
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {
  FIRST_RECORD, RECORD_SIZE, results, check, requireBuiltPage, startServer, stopServer, launch, settle, openPage,
  click, press, download, listedNames,
} = require('./page_driver.js');

const pageFolder = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build-web'));
const TILES = 3;

// 256 colours that all differ, so that a colour names its index: red i % 64, green i / 64, blue 63 - i % 64.
function distinctPalette() {
  const bytes = Buffer.alloc(1536);
  for (let i = 0; i < 256; i += 1) {
    [i % 64, i >> 6, 63 - (i % 64)].forEach((value, c) => bytes.writeUInt16LE(value, 2 * (3 * i + c)));
  }
  return bytes;
}
const eightBits = (six) => (six << 2) | (six >> 4);
const colourOf = (palette, index) => [0, 1, 2].map((c) => eightBits(palette.readUInt16LE(2 * (3 * index + c))));

// A set of three tiles, each pixel a colour of its own tile and place.
function patternedSet() {
  const bytes = Buffer.alloc(FIRST_RECORD + TILES * RECORD_SIZE);
  bytes.writeInt16LE(TILES, 0);
  for (let tile = 0; tile < TILES; tile += 1) {
    for (let i = 0; i < 256; i += 1) bytes.writeInt16LE((tile * 85 + i * 7) % 256, FIRST_RECORD + tile * RECORD_SIZE + 2 * i);
  }
  return bytes;
}
const valueOf = (set, tile, u, v) => set.readInt16LE(FIRST_RECORD + tile * RECORD_SIZE + 2 * (16 * v + u));

// Width, height and red, green, blue, alpha a pixel of an image, as ImageMagick reads it.
function magickPixels(file) {
  const [width, height] = execFileSync('identify', ['-format', '%w %h', file], { encoding: 'utf8' }).split(' ').map(Number);
  const rgba = execFileSync('convert', [file, '-depth', '8', 'rgba:-']);
  return { width, height, at: (x, y) => [...rgba.subarray(4 * (y * width + x), 4 * (y * width + x) + 4)] };
}

// Clicks a file's conversion button (by its text) and returns the download's name and bytes.
async function convertedDownload(page, name, text) {
  const [file] = await Promise.all([
    page.waitForEvent('download', { timeout: 10000 }),
    page.locator(`#file-list li[data-name="${name}"] button.convert`, { hasText: text }).click({ timeout: 10000 }),
  ]);
  return { name: file.suggestedFilename(), bytes: fs.readFileSync(await file.path()) };
}

async function upload(page, files) {
  await page.locator('#upload').setInputFiles(files);
  await page.locator('#upload-note').waitFor({ state: 'visible', timeout: 10000 });
  return page.locator('#upload-note').textContent();
}

async function run(page, url, scratch) {
  await openPage(page, url);
  const palette = distinctPalette();
  const set = patternedSet();
  fs.writeFileSync(path.join(scratch, 'alt.pal'), palette);
  fs.writeFileSync(path.join(scratch, 'grid.tsf'), set);
  page.once('dialog', (dialog) => dialog.accept()); // it replaces the shipped palette
  await upload(page, [path.join(scratch, 'alt.pal'), path.join(scratch, 'grid.tsf')]);

  // Out: the sheet and its tileset, as to-png --tsx writes them.
  const png = await convertedDownload(page, 'grid.tsf', 'PNG sheet');
  const tsx = await convertedDownload(page, 'grid.tsf', 'Tiled tileset');
  check('"PNG sheet" and "Tiled tileset" download grid.png and grid.tsx', png.name === 'grid.png' && tsx.name === 'grid.tsx',
    `${png.name}, ${tsx.name}`);
  const sheetFile = path.join(scratch, 'grid.png');
  fs.writeFileSync(sheetFile, png.bytes);
  const sheet = magickPixels(sheetFile);
  check('ImageMagick reads the sheet as 3 tiles in a row', sheet.width === 48 && sheet.height === 16,
    `${sheet.width}x${sheet.height}`);
  const wrong = [];
  for (let tile = 0; tile < TILES; tile += 1) {
    for (let v = 0; v < 16; v += 1) {
      for (let u = 0; u < 16; u += 1) {
        const expected = [...colourOf(palette, valueOf(set, tile, u, v)), 255];
        const seen = sheet.at(16 * tile + u, v);
        if (seen.join() !== expected.join()) wrong.push(`tile ${tile} (${u}, ${v}): ${seen} for ${expected}`);
      }
    }
  }
  check('every pixel of the sheet is its value\'s colour in the folder\'s palette', wrong.length === 0, wrong.slice(0, 3).join('; '));
  const tileset = tsx.bytes.toString();
  check('the tileset names the set, its 3 tiles and the sheet beside it',
    /name="grid"/.test(tileset) && /tilecount="3"/.test(tileset) && /<image source="grid.png" width="48" height="16"/.test(tileset),
    tileset);

  // Back in: ImageMagick's RGB copy of the sheet becomes the same set by its colours.
  const throughFile = path.join(scratch, 'back.png');
  execFileSync('convert', [sheetFile, 'PNG24:' + throughFile]);
  const note = await upload(page, throughFile);
  check('the RGB sheet comes in as a set, with the converter\'s report',
    note === 'Added back.tsf: 3 tiles from back.png by the colours of alt.pal', note);
  const back = await download(page, 'back.tsf');
  check('the set taken back is the set that went out', back.equals(set), `${back.length} bytes`);
  check('the PNG itself is not kept', !(await listedNames(page)).includes('back.png'));

  // A PNG that is no sheet is kept as it is, with the converter's reason.
  const oddFile = path.join(scratch, 'odd.png');
  execFileSync('convert', ['-size', '10x7', 'xc:red', oddFile]);
  const oddNote = await upload(page, oddFile);
  check('a PNG of 10x7 pixels is kept as a PNG image, with the reason it is no sheet',
    oddNote.startsWith('Added odd.png: a PNG image; kept as it is. It is no tile sheet: tessoly-convert: odd.png: ') &&
    (await listedNames(page)).includes('odd.png'), oddNote);

  // The PCX export ("F1") as PNG: colour 1 where the tile is painted, colour 0 elsewhere, in the
  // colours the PCX holds (the editor's, loaded before the palette above was uploaded).
  await click(page, 240, 4);
  await click(page, 10 * 3 + 5, 10 * 4 + 5);
  for (const key of ['F1', ...'tile.pcx', 'Enter', 'D']) await press(page, key);
  await settle(page);
  const pcxBytes = await download(page, 'tile.pcx');
  const pcxColour = (index) => [...pcxBytes.subarray(pcxBytes.length - 768 + 3 * index, pcxBytes.length - 765 + 3 * index)];
  const pcx = await convertedDownload(page, 'tile.pcx', 'As PNG');
  const pcxFile = path.join(scratch, 'tile.png');
  fs.writeFileSync(pcxFile, pcx.bytes);
  const picture = magickPixels(pcxFile);
  const offColour = [];
  for (let y = 0; y < 16; y += 1) {
    for (let x = 0; x < 16; x += 1) {
      const expected = [...pcxColour(x === 3 && y === 4 ? 1 : 0), 255];
      if (picture.at(x, y).join() !== expected.join()) offColour.push(`(${x}, ${y}): ${picture.at(x, y)}`);
    }
  }
  check('"As PNG" downloads the PCX export as tile.png, 16x16 in its colours',
    pcx.name === 'tile.png' && pcxColour(0).join() !== pcxColour(1).join() &&
    picture.width === 16 && picture.height === 16 && offColour.length === 0, offColour.slice(0, 3).join('; '));
}

// A second tab shows the folder read-only and offers the same sheets, made there from what the
// first tab hands out: the set in the colours of the folder's palette, the PCX export as PNG.
async function secondTab(browser, first, url) {
  const conversions = [['grid.tsf', 'PNG sheet'], ['grid.tsf', 'Tiled tileset'], ['tile.pcx', 'As PNG']];
  const own = [];
  for (const [name, text] of conversions) own.push(await convertedDownload(first, name, text));
  const second = await browser.context.newPage();
  try {
    await second.goto(url);
    await second.waitForFunction(() => document.body.dataset.program === 'elsewhere');
    await second.locator('#file-list li[data-name="tile.pcx"]').waitFor({ timeout: 10000 });
    const differ = [];
    for (const [i, [name, text]] of conversions.entries()) {
      const shown = await convertedDownload(second, name, text);
      if (shown.name !== own[i].name || !shown.bytes.equals(own[i].bytes)) differ.push(`${name} ${text}: ${shown.name}`);
    }
    check('a second tab, read-only, downloads the same PNG sheet, tileset and PCX as PNG as the first tab',
      differ.length === 0, differ.join('; '));
    check('the second tab offers no delete', (await second.locator('#file-list button.delete').count()) === 0);

    // The first tab stops answering (a browser may freeze a tab left in the background): a download
    // in the second says why nothing came instead of nothing at all.
    await first.evaluate(() => {
      const post = BroadcastChannel.prototype.postMessage;
      self.tessolyTestPost = post;
      BroadcastChannel.prototype.postMessage = function (message) {
        if (!(message && message.type === 'file')) post.call(this, message);
      };
    });
    await second.locator('#file-list li[data-name="grid.tsf"] button.download').click();
    const said = await second.waitForFunction(() => {
      const line = document.getElementById('upload-note');
      return !line.hidden && line.textContent;
    }, null, { timeout: 10000 }).then((text) => text.jsonValue(), () => '');
    check('a download the first tab does not answer says so in the second tab',
      said.includes('grid.tsf could not be downloaded') && said.includes('did not answer'), said);
    await first.evaluate(() => { BroadcastChannel.prototype.postMessage = self.tessolyTestPost; });
  } finally {
    await second.close();
  }
}

// Offline: once the page has used the converter, a set still goes out as the same sheet with the
// server gone (the service worker kept the converter with the page's files).
async function offline(page, server) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await settle(page);
  const online = await convertedDownload(page, 'grid.tsf', 'PNG sheet');
  await stopServer(server);
  await page.reload();
  await settle(page);
  const away = await convertedDownload(page, 'grid.tsf', 'PNG sheet');
  check('offline, after a use online, a set still downloads as the same PNG sheet', away.bytes.equals(online.bytes),
    `${away.bytes.length} and ${online.bytes.length} bytes`);
}

async function main() {
  requireBuiltPage(pageFolder);
  const server = await startServer(pageFolder);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tessoly-sheets-'));
  let browser;
  try {
    browser = await launch();
    const page = await browser.firstPage();
    await run(page, url, scratch);
    await secondTab(browser, page, url);
    await offline(page, server);
  } catch (error) {
    check('the test ran to its end', false, error.stack || String(error));
  } finally {
    if (browser) await browser.close();
    if (server.listening) await stopServer(server);
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  if (browser) check('the page reported no errors', browser.problems.length === 0, browser.problems.join(' | '));
  console.log(`${results.passed} passed, ${results.failed} failed`);
  process.exit(results.failed === 0 ? 0 : 1);
}

main();
