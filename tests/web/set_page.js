// The set page ("A") in the web page, in headless Chromium: with a mouse, open the page, pick a
// tile, drag one to another place and delete one; on a phone's touch screen, the touch button
// opens it, a long press lifts a tile, the next tap puts it, and a tap opens a tile. Each checks
// the set the file bar hands out byte for byte.
// Usage: node set_page.js [BUILT_PAGE_FOLDER]   (default: build-web/ at the top of the repository)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {
  FIRST_RECORD, RECORD_SIZE, results, check, requireBuiltPage, startServer, stopServer, launch, settle, openPage,
  pagePoint, moveTo, click, press, loadSet, canvasColour, download,
} = require('./page_driver.js');

const pageFolder = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build-web'));

// A set whose tile k is filled with values[k], byte 2 left at 0x5a.
function filledSet(values) {
  const bytes = Buffer.alloc(FIRST_RECORD + values.length * RECORD_SIZE);
  bytes.writeInt16LE(values.length, 0);
  bytes[2] = 0x5a;
  values.forEach((value, tile) => {
    for (let i = 0; i < 256; i += 1) bytes.writeInt16LE(value, FIRST_RECORD + tile * RECORD_SIZE + 2 * i);
  });
  return bytes;
}

// A point inside the tile of slot `slot` of the page: ten to a row, 32 screen pixels apart, rows 29
// apart, the first tile at (8, 12).
const slot = (k) => ({ x: 32 * (k % 10) + 8 + 5, y: 29 * Math.floor(k / 10) + 12 + 5 });

async function uploadAndLoad(page, scratch, name, values) {
  const file = path.join(scratch, name);
  fs.writeFileSync(file, filledSet(values));
  await page.locator('#upload').setInputFiles(file);
  await page.locator('#upload-note').waitFor({ state: 'visible', timeout: 10000 });
  await settle(page);
  await loadSet(page, name);
}

async function expectSet(page, name, values, label) {
  const bytes = await download(page, name);
  const expected = filledSet(values);
  check(label, bytes.equals(expected), `${bytes.length} bytes, count ${bytes.readInt16LE(0)}`);
}

// The true-size tile of the editing screen shows the colour of the swatch of `value`.
async function editingTileShows(page, value) {
  return (await canvasColour(page, 197, 57)).join() === (await canvasColour(page, 236 + 5 * value + 2, 4)).join();
}

async function withMouse(browser, url, scratch) {
  const page = await browser.firstPage();
  await openPage(page, url);
  await uploadAndLoad(page, scratch, 'five.tsf', [1, 2, 3, 4, 5]);
  await press(page, 'a');
  await click(page, slot(2).x, slot(2).y);
  await moveTo(page, 300, 190);
  check('mouse: a click on a tile of the page edits it', await editingTileShows(page, 3));
  await press(page, 'a');
  const from = await pagePoint(page, slot(0).x, slot(0).y);
  const to = await pagePoint(page, slot(3).x, slot(3).y);
  await page.mouse.move(from.x, from.y);
  await settle(page);
  await page.mouse.down();
  await settle(page);
  await page.mouse.move(to.x, to.y, { steps: 4 });
  await settle(page);
  await page.mouse.up();
  await settle(page);
  await press(page, 'ArrowLeft'); // from the tile moved to the one before it: tile 4
  await press(page, 'x');
  await press(page, 'Escape');
  await expectSet(page, 'five.tsf', [2, 3, 1, 5], 'mouse: pick, drag tile 1 after tile 4, delete tile 4: the set byte for byte');
}

async function touchAt(session, page, point, type) {
  const at = await pagePoint(page, point.x, point.y);
  await session.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x: at.x, y: at.y }] });
}

async function withTouch(browser, url, scratch) {
  const page = await browser.firstPage();
  await openPage(page, url);
  await uploadAndLoad(page, scratch, 'four.tsf', [1, 2, 3, 4]);
  const button = page.locator('#touch-keys button', { hasText: /^All$/ });
  check('touch: the page has a touch button of its own', (await button.count()) === 1);
  await page.locator('#more-keys').tap(); // it is one of the buttons folded under "More"
  await button.tap();
  await settle(page);
  const session = await page.context().newCDPSession(page);
  // A long press on tile 1 lifts it; a tap on tile 3's place puts it there.
  await touchAt(session, page, slot(0), 'touchStart');
  await settle(page);
  await new Promise((resolve) => setTimeout(resolve, 700));
  await touchAt(session, page, slot(0), 'touchEnd');
  await settle(page);
  await touchAt(session, page, slot(2), 'touchStart');
  await touchAt(session, page, slot(2), 'touchEnd');
  await settle(page);
  // The page keeps the folder in the browser at the editing screen's waits.
  await page.locator('#touch-keys button', { hasText: /^Esc$/ }).tap();
  await settle(page);
  await expectSet(page, 'four.tsf', [2, 3, 1, 4], 'touch: a long press lifts tile 1 and a tap puts it third');
  // One tap opens a tile: tile 4.
  await button.tap();
  await settle(page);
  const last = await pagePoint(page, slot(3).x, slot(3).y);
  await page.touchscreen.tap(last.x, last.y);
  await settle(page);
  check('touch: one tap on a tile edits it', await editingTileShows(page, 4));
}

async function main() {
  requireBuiltPage(pageFolder);
  const phoneSize = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  const cases = [
    ['mouse', withMouse, {}],
    ['touch', withTouch, phoneSize],
  ];
  for (const [name, run, options] of cases) {
    const server = await startServer(pageFolder);
    const url = `http://127.0.0.1:${server.address().port}/`;
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tessoly-set-page-'));
    let browser;
    try {
      browser = await launch(options);
      await run(browser, url, scratch);
    } catch (error) {
      check(`${name}: the case ran to its end`, false, error.stack || String(error));
    } finally {
      if (browser) await browser.close();
      if (server.listening) await stopServer(server);
      fs.rmSync(scratch, { recursive: true, force: true });
    }
    if (browser) check(`${name}: the page reported no errors`, browser.problems.length === 0, browser.problems.join(' | '));
  }
  console.log(`${results.passed} passed, ${results.failed} failed`);
  process.exit(results.failed === 0 ? 0 : 1);
}

main();
