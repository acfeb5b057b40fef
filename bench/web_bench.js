// The web page's start in headless Chromium, side by side with the floor: a page that fetches,
// compiles and instantiates the same .wasm module and draws one 320x200 frame, which is the least a
// page that runs the editor must do. Measured: the time to the first frame on the screen (and, as
// earlier rounds measured it, to its drawing in the repaint) on a cold start (a new profile) and a
// warm one (a reload, with the page's files kept by the browser), and the bytes the server sent,
// compressed, headers included; and a return: the page opened again from another page, its files
// kept, as a user comes back to it (a reload also ends the page that was open first); and, for
// information, a second reload. The bare canvas page of earlier rounds is shown too, and the floor
// with the folder: the floor plus what any page that keeps its files in the browser, offline and one
// tab at a time, must do first.
// Targets: under 200 KB sent on a cold start; the first frame within 1.5 times the floor's.
// Usage: node bench/web_bench.js [BUILT_PAGE_FOLDER] (default build-web/; ./web.sh --build-only
// builds it, tests/web/run.sh installs playwright-core). RUNS=N sets the starts timed (default 6: each
// page starts a round as often as the others).
// BASELINE=FOLDER also times another build of the page (an earlier one) in the same rounds, so that a
// change is measured side by side with what it changed, under the same load.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const top = path.join(__dirname, '..');
const { chromium } = require(path.join(top, 'tests', 'web', 'node_modules', 'playwright-core'));
const { serve } = require(path.join(top, 'web', 'serve.js'));

const pageFolder = path.resolve(process.argv[2] || path.join(top, 'build-web'));
const RUNS = Number(process.env.RUNS || 6);
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const baselineFolder = process.env.BASELINE ? path.resolve(process.env.BASELINE) : null;

const DRAW_ONE_FRAME = `
const context = document.getElementById('screen').getContext('2d', { alpha: false });
const image = new ImageData(320, 200);
for (let i = 0; i < image.data.length; i += 4) image.data.set([i % 256, 0, 170, 255], i);
function drawOneFrame() {
  requestAnimationFrame(() => { context.putImageData(image, 0, 0); performance.mark('tessoly-first-frame'); });
}`;
const CANVAS = '<canvas id="screen" width="320" height="200" style="width:960px;height:600px;image-rendering:pixelated"></canvas>';

// The least a page can do to show the same picture: one 320x200 canvas filled and drawn.
const BARE_PAGE = `<!doctype html><meta charset="utf-8"><title>bare</title>
${CANVAS}
<script>${DRAW_ONE_FRAME}
drawOneFrame();
</script>`;

const STAND_INS = `function standIns(module) {
  const imports = {};
  for (const { module: from, name, kind } of WebAssembly.Module.imports(module)) {
    imports[from] = imports[from] || {};
    if (kind === 'function') imports[from][name] = () => 0;
    else if (kind === 'memory') imports[from][name] = new WebAssembly.Memory({ initial: 256, maximum: 32768 });
    else if (kind === 'table') imports[from][name] = new WebAssembly.Table({ initial: 4096, element: 'anyfunc' });
    else if (kind === 'global') imports[from][name] = new WebAssembly.Global({ value: 'i32', mutable: true }, 0);
  }
  return imports;
}`;

// The least a page that runs the editor can do: the module fetched, compiled and instantiated (each
// import a stand-in that does nothing), then one frame drawn.
const FLOOR_PAGE = `<!doctype html><meta charset="utf-8"><title>floor</title>
${CANVAS}
<script>${DRAW_ONE_FRAME}
${STAND_INS}
WebAssembly.compileStreaming(fetch('tessoly-web.wasm'))
  .then((module) => WebAssembly.instantiate(module, standIns(module)))
  .then(drawOneFrame);
</script>`;

// The floor with what any page that keeps its user's files in the browser must do before its first
// frame, and no more: its files answered by a service worker from the worker's copy (after a first
// visit), the folder's Web Lock, and the folder read from IndexedDB once the lock is the tab's, all
// begun at the top of the page; then the module instantiated and one frame drawn. Its folder holds
// files of the sizes a first visit leaves in Tessoly's (the font and the palette), put there after
// its first frame. Nothing of Tessoly's own runs: no page script, no glue, no program.
const FOLDER_FLOOR_PAGE = `<!doctype html><meta charset="utf-8"><title>floor with the folder</title>
<script>
const lock = new Promise((resolve) => navigator.locks.request('folder', { ifAvailable: true }, (held) => {
  resolve(held);
  return new Promise(() => {});
}));
const opened = new Promise((resolve, reject) => {
  const request = indexedDB.open('folder', 1);
  request.onupgradeneeded = () => request.result.createObjectStore('files');
  request.onsuccess = () => resolve(request.result);
  request.onerror = () => reject(request.error);
});
const read = Promise.all([lock, opened]).then(([, db]) => new Promise((resolve) => {
  const transaction = db.transaction(['files']);
  const files = transaction.objectStore('files');
  const keys = files.getAllKeys();
  files.getAll().onsuccess = () => resolve({ db, empty: keys.result.length === 0 });
}));
const compiled = WebAssembly.compileStreaming(fetch('tessoly-web.wasm'));
</script>
${CANVAS}
<script>${DRAW_ONE_FRAME}
${STAND_INS}
Promise.all([read, compiled.then((module) => WebAssembly.instantiate(module, standIns(module)))]).then(([{ db, empty }]) => {
  drawOneFrame();
  requestAnimationFrame(() => setTimeout(() => {
    navigator.serviceWorker.register('worker.js');
    if (!empty) return;
    const transaction = db.transaction(['files'], 'readwrite');
    for (const [name, size] of [['fontdata.dat', 13104], ['alt.pal', 1536]]) {
      transaction.objectStore('files').put({ contents: new Uint8Array(size), mode: 33206 }, name);
    }
  }, 0));
});
</script>`;
const FOLDER_FLOOR_WORKER = `
const FILES = ['./', 'tessoly-web.wasm'];
self.addEventListener('install', (event) =>
  event.waitUntil(caches.open('floor').then((copy) => copy.addAll(FILES)).then(() => self.skipWaiting())));
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));
self.addEventListener('fetch', (event) =>
  event.respondWith(caches.match(event.request, { ignoreSearch: true }).then((kept) => kept || fetch(event.request))));
`;

// A page's files, with every byte written to a socket counted.
function startServer(folder) {
  return new Promise((resolve) => {
    const sockets = new Map(); // socket -> bytes written before the count started
    const counted = {
      read: () => Array.from(sockets).reduce((sum, [socket, before]) => sum + socket.bytesWritten - before, 0),
      reset: () => sockets.forEach((_, socket) => sockets.set(socket, socket.bytesWritten)),
    };
    const server = serve(folder, 0, () => resolve({ server, counted }));
    server.on('connection', (socket) => sockets.set(socket, 0));
  });
}

// The page's marks on its way to the first frame, in the order they come.
// A first visit's program starts on an empty folder at once ('tessoly-start-on-guess') and the folder's
// marks come after its first frame.
const MARKS = ['tessoly-early-start', 'tessoly-page-script', 'tessoly-start-on-guess', 'tessoly-database-open',
  'tessoly-folder-ours', 'tessoly-folder-read', 'tessoly-runtime', 'tessoly-program-frame', 'tessoly-first-frame'];
// The start's steps, each the median of its length over the starts that have both marks (a median of the
// marks' times would not add up: the steps vary apart).
const STEPS = [
  ['tessoly-early-start', 'tessoly-folder-ours', "the folder's lock, from the top of the page"],
  ['tessoly-early-start', 'tessoly-database-open', "the folder's database opened, from the top of the page"],
  ['tessoly-folder-ours', 'tessoly-folder-read', 'the folder read, from the lock'],
  ['tessoly-folder-read', 'tessoly-runtime', "the folder in the program's file system, its runtime ready",
    { waited: true }],
  ['tessoly-start-on-guess', 'tessoly-runtime', 'on a first visit: from the empty folder made to the runtime ready'],
  ['tessoly-runtime', 'tessoly-program-frame', "the program's start, to its first frame"],
  ['tessoly-program-frame', 'tessoly-first-frame', 'that frame painted, at the next repaint'],
  ['tessoly-first-frame', 'on the screen', 'that repaint on the screen'],
];

// The page is read through a plain expression asked for every 20 ms, which costs it nothing:
// Playwright's own waiting first puts its script into the page, about 13 ms of the page's thread,
// and that landed in the middle of Tessoly's start (still going at the page's load event, when
// Playwright begins to wait) but after the floor's, so the bench charged it to Tessoly alone.
async function read(cdp, expression) {
  const { result } = await cdp.send('Runtime.evaluate', { expression, returnByValue: true });
  return result.value;
}

async function waitFor(cdp, entry, seconds) {
  const deadline = Date.now() + seconds * 1000;
  while (Date.now() < deadline) {
    const at = await read(cdp, `(performance.getEntriesByName('${entry}')[0] || {}).startTime`);
    if (typeof at === 'number') return at;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  throw new Error(`no ${entry} within ${seconds} s`);
}

// The first frame drawn (the page's mark, in the repaint that draws it) and on the screen: the
// browser's first contentful paint, the time the frame that first showed content was presented.
// For these pages that is the canvas's frame (Tessoly lays out no text before it); a page that
// showed text first (Tessoly's note of a slow start) is taken at its mark.
async function firstFrame(cdp) {
  const drawn = await waitFor(cdp, 'tessoly-first-frame', 30);
  const painted = await waitFor(cdp, 'first-contentful-paint', 5);
  return { drawn, shown: Math.max(drawn, painted) };
}

async function marks(cdp) {
  return read(cdp, `Object.fromEntries(${JSON.stringify(MARKS)}.map((name) => {
    const [mark] = performance.getEntriesByName(name);
    return [name, mark ? mark.startTime : NaN];
  }))`);
}

// worker: the page registers a service worker, so its reload is timed once the worker answers it.
async function measure(url, counted, worker) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tessoly-bench-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, args: ['--headless', '--no-sandbox', '--disable-gpu'],
    viewport: { width: 1280, height: 720 },
  });
  try {
    const page = context.pages()[0] || (await context.newPage());
    const cdp = await context.newCDPSession(page);
    const commit = { waitUntil: 'commit' };
    if (counted) counted.reset();
    await page.goto(url, commit);
    const { drawn: coldDrawn, shown: cold } = await firstFrame(cdp);
    const coldMarks = await marks(cdp);
    // Whatever the page still fetches once it runs (the service worker keeping its files) counts too.
    // The worker takes the page over once it has kept the page's files (about 0.4 s here).
    if (worker) await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
    await page.waitForTimeout(1000);
    const coldBytes = counted ? counted.read() : 0;
    if (counted) counted.reset();
    await page.reload(commit);
    const { drawn: warmDrawn, shown: warm } = await firstFrame(cdp);
    const warmMarks = await marks(cdp);
    await page.waitForTimeout(500);
    const warmBytes = counted ? counted.read() : 0;
    // A second reload, for information: Tessoly's first reload after a first visit was seen to take 8 to
    // 16 ms longer than the reloads after it, the floor with the folder's about 4.
    await page.reload(commit);
    const { shown: again } = await firstFrame(cdp);
    await page.waitForTimeout(500);
    await page.goto('about:blank');
    await page.waitForTimeout(500);
    await page.goto(url, commit);
    const { drawn: backDrawn, shown: back } = await firstFrame(cdp);
    const backMarks = await marks(cdp);
    for (const [at, shown] of [[coldMarks, cold], [warmMarks, warm], [backMarks, back]]) at['on the screen'] = shown;
    return {
      cold, warm, again, back, coldDrawn, warmDrawn, backDrawn, coldBytes, warmBytes, coldMarks, warmMarks, backMarks,
    };
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// A mark the page did not make reads as null (NaN does not pass through the page's answer).
const marked = (time) => typeof time === 'number' && !Number.isNaN(time);

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function main() {
  const bareFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'tessoly-bare-'));
  fs.writeFileSync(path.join(bareFolder, 'index.html'), BARE_PAGE);
  fs.writeFileSync(path.join(bareFolder, 'floor.html'), FLOOR_PAGE);
  fs.copyFileSync(path.join(pageFolder, 'tessoly-web.wasm'), path.join(bareFolder, 'tessoly-web.wasm'));
  // In a folder of its own: its worker answers everything under its address.
  const folderFloor = fs.mkdtempSync(path.join(os.tmpdir(), 'tessoly-folder-floor-'));
  fs.writeFileSync(path.join(folderFloor, 'index.html'), FOLDER_FLOOR_PAGE);
  fs.writeFileSync(path.join(folderFloor, 'worker.js'), FOLDER_FLOOR_WORKER);
  fs.copyFileSync(path.join(pageFolder, 'tessoly-web.wasm'), path.join(folderFloor, 'tessoly-web.wasm'));
  const address = (server) => `http://127.0.0.1:${server.address().port}/`;
  const page = await startServer(pageFolder);
  const bareServer = await startServer(bareFolder);
  const folderFloorServer = await startServer(folderFloor);
  const baselinePage = baselineFolder ? await startServer(baselineFolder) : null;
  const tessoly = [];
  const baseline = [];
  const bare = [];
  const floor = [];
  const withFolder = [];
  // Each round starts with the next page: the first start of a round was seen to be slower than the
  // others (by up to a third), whichever page it was.
  const pages = [
    { runs: tessoly, url: address(page.server), counted: page.counted, worker: true },
    ...(baselinePage
      ? [{ runs: baseline, url: address(baselinePage.server), counted: baselinePage.counted, worker: true }]
      : []),
    { runs: floor, url: address(bareServer.server) + 'floor.html', counted: null },
    { runs: withFolder, url: address(folderFloorServer.server), counted: null, worker: true },
    { runs: bare, url: address(bareServer.server), counted: null },
  ];
  for (let i = 0; i < RUNS; i += 1) {
    for (let j = 0; j < pages.length; j += 1) {
      const { runs, url, counted, worker } = pages[(i + j) % pages.length];
      runs.push(await measure(url, counted, worker));
    }
  }
  for (const { server } of [page, bareServer, folderFloorServer, baselinePage].filter(Boolean)) server.close();
  for (const folder of [bareFolder, folderFloor]) fs.rmSync(folder, { recursive: true, force: true });

  const row = (name, runs, key, unit, scale = 1) =>
    `| ${name} | ${(median(runs.map((r) => r[key])) / scale).toFixed(unit === 'KB' ? 1 : 0)} ${unit} |`;
  console.log(`median of ${RUNS} starts each\n`);
  console.log('| measure | value |\n|---|---|');
  console.log(row('Tessoly: first frame, cold', tessoly, 'cold', 'ms'));
  console.log(row('Tessoly: first frame, warm', tessoly, 'warm', 'ms'));
  console.log(row('floor page: first frame, cold', floor, 'cold', 'ms'));
  console.log(row('floor page: first frame, warm', floor, 'warm', 'ms'));
  console.log(row('Tessoly: first frame, return', tessoly, 'back', 'ms'));
  console.log(row('floor page: first frame, return', floor, 'back', 'ms'));
  for (const [name, key] of [['cold', 'coldDrawn'], ['warm', 'warmDrawn'], ['return', 'backDrawn']]) {
    console.log(row(`Tessoly: first frame drawn, ${name}`, tessoly, key, 'ms'));
    console.log(row(`floor page: first frame drawn, ${name}`, floor, key, 'ms'));
  }
  for (const [name, key] of [['cold', 'cold'], ['warm', 'warm'], ['return', 'back']]) {
    console.log(row(`floor with the folder: first frame, ${name}`, withFolder, key, 'ms'));
  }
  for (const [name, runs] of [['Tessoly', tessoly], ['floor page', floor], ['floor with the folder', withFolder]]) {
    console.log(row(`${name}: first frame, a second reload`, runs, 'again', 'ms'));
  }
  console.log(row('bare page: first frame, cold', bare, 'cold', 'ms'));
  console.log(row('bare page: first frame, warm', bare, 'warm', 'ms'));
  console.log(row('Tessoly: sent on a cold start', tessoly, 'coldBytes', 'KB', 1024));
  console.log(row('Tessoly: sent on a warm start', tessoly, 'warmBytes', 'KB', 1024));
  if (baselinePage) {
    for (const [name, key] of [['cold', 'cold'], ['warm', 'warm'], ['return', 'back']]) {
      console.log(row(`baseline: first frame, ${name}`, baseline, key, 'ms'));
    }
    console.log(row('baseline: sent on a cold start', baseline, 'coldBytes', 'KB', 1024));
  }
  console.log('\nTessoly\'s marks (ms from the navigation\'s start, medians):\n');
  console.log('| mark | cold | warm | return |\n|---|---|---|---|');
  for (const mark of [...MARKS, 'on the screen']) {
    const at = (key) => {
      const times = tessoly.map((r) => r[key][mark]).filter(marked);
      return times.length > 0 ? median(times).toFixed(0) : '-';
    };
    console.log(`| ${mark} | ${at('coldMarks')} | ${at('warmMarks')} | ${at('backMarks')} |`);
  }
  console.log('\nTessoly\'s steps (ms, medians):\n');
  console.log('| step | cold | warm | return |\n|---|---|---|---|');
  for (const [from, to, name, { waited } = {}] of STEPS) {
    const length = (key) => {
      const guessed = (r) => marked(r[key]['tessoly-start-on-guess']);
      const lengths = tessoly
        .filter((r) => marked(r[key][from]) && marked(r[key][to]) && !(waited && guessed(r)))
        .map((r) => r[key][to] - r[key][from]);
      return lengths.length > 0 ? median(lengths).toFixed(0) : '-';
    };
    console.log(`| ${name} | ${length('coldMarks')} | ${length('warmMarks')} | ${length('backMarks')} |`);
  }
  // Page `runs` against page `against`: the ratio of their medians, cold / warm / return.
  const ratios = (runs, against, keys = ['cold', 'warm', 'back']) => keys
    .map((key) => (median(runs.map((r) => r[key])) / median(against.map((r) => r[key]))).toFixed(2) + 'x').join(' / ');
  const coldKb = median(tessoly.map((r) => r.coldBytes)) / 1024;
  console.log(`\ntargets: cold start under 200 KB sent: ${coldKb.toFixed(1)} KB, ${coldKb < 200 ? 'met' : 'NOT met'}; ` +
    `first frame within 1.5x the floor page (cold / warm / return): ${ratios(tessoly, floor)}`);
  // The rounds' own ratios (each round starts every page once): the middle half of them, which shows
  // how far the machine's noise moves the verdict.
  const spread = (key) => {
    const each = tessoly.map((run, i) => run[key] / floor[i][key]).sort((a, b) => a - b);
    const at = (q) => each[Math.round(q * (each.length - 1))].toFixed(2);
    return `${at(0.25)}-${at(0.75)}x`;
  };
  console.log(`the middle half of the rounds' ratios (cold / warm / return): ${['cold', 'warm', 'back'].map(spread).join(' / ')}`);
  console.log(`the same for the frame drawn, before the browser shows it: ` +
    `${ratios(tessoly, floor, ['coldDrawn', 'warmDrawn', 'backDrawn'])}`);
  console.log(`a second reload, for information: ${ratios(tessoly, floor, ['again'])} ` +
    `(the middle half of the rounds': ${spread('again')})`);
  console.log(`the floor with the folder against the floor: ${ratios(withFolder, floor)}; ` +
    `Tessoly against the floor with the folder: ${ratios(tessoly, withFolder)}`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
