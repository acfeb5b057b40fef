// The web page's work for each mouse move over the editor, with the folder a first visit leaves and
// with a set of 32,767 tiles (16 MB) loaded: the page's thread's time in its tasks per move, from
// Chromium's own counters (Performance.getMetrics), the test driver's own questions to the page
// included (a few milliseconds a move). Each move wakes the
// program, which then waits again; the page looks for changed files at each wait, and that look
// should not grow with the folder's size when nothing was written.
// Usage: node bench/web_moves_bench.js [BUILT_PAGE_FOLDER] (default build-web/; tests/web/run.sh
// installs playwright-core). MOVES=N sets the moves timed (default 60).
'use strict';
const path = require('path');
const top = path.join(__dirname, '..');
const driver = require(path.join(top, 'tests', 'web', 'page_driver.js'));

const pageFolder = path.resolve(process.argv[2] || path.join(top, 'build-web'));
const MOVES = Number(process.env.MOVES || 60);
const TILES = 32767;

// Milliseconds of the page's thread's tasks per move.
async function perMove(page, cdp) {
  const metrics = async () => {
    const { metrics: list } = await cdp.send('Performance.getMetrics');
    return Object.fromEntries(list.map(({ name, value }) => [name, value]));
  };
  await driver.settle(page);
  const before = await metrics();
  for (let i = 0; i < MOVES; i += 1) await driver.moveTo(page, 20 + (i % 20) * 5, 30 + (i % 7) * 3);
  const after = await metrics();
  return ((after.TaskDuration - before.TaskDuration) * 1000) / MOVES;
}

async function main() {
  driver.requireBuiltPage(pageFolder);
  const server = await driver.startServer(pageFolder);
  const browser = await driver.launch();
  try {
    const page = await browser.firstPage();
    await driver.openPage(page, `http://127.0.0.1:${server.address().port}/`);
    const cdp = await browser.context.newCDPSession(page);
    await cdp.send('Performance.enable');
    const small = await perMove(page, cdp);

    // The set is made in the page and dropped on it, as a user drops a file.
    await page.evaluate((count) => {
      const content = new Uint8Array(3 + count * 512);
      content[0] = count & 0xff;
      content[1] = count >> 8;
      const transfer = new DataTransfer();
      transfer.items.add(new File([content], 'big.tsf'));
      document.getElementById('screen').dispatchEvent(
        new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, TILES);
    await page.locator('#file-list li[data-name="big.tsf"]').waitFor({ timeout: 60000 });
    await driver.settle(page);
    await driver.loadSet(page, 'big.tsf');
    const large = await perMove(page, cdp);

    console.log(`the page's thread per mouse move, mean of ${MOVES} moves\n`);
    console.log('| folder | the page\'s thread busy |\n|---|---|');
    console.log(`| a first visit's | ${small.toFixed(1)} ms |`);
    console.log(`| a set of ${TILES} tiles loaded | ${large.toFixed(1)} ms |`);
  } finally {
    await browser.close();
    await driver.stopServer(server);
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
