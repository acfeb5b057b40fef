// Shared by the browser tests: the server and Chromium, driving the page the way a user does, and
// reading the canvas and the files the file bar hands out.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');
const { serve } = require('../../web/serve.js');

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const CHROMIUM_ARGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];
const RECORD_SIZE = 512;
const FIRST_RECORD = 3;

// ---- Results ---------------------------------------------------------------------------------

const results = { passed: 0, failed: 0 };

function check(name, ok, detail = '') {
  if (ok) {
    results.passed += 1;
    console.log(`ok - ${name}`);
  } else {
    results.failed += 1;
    console.log(`FAILED - ${name}${detail ? ': ' + detail : ''}`);
  }
  return ok;
}

function sameColour(a, b) {
  return a.length === b.length && a.every((value, i) => value === b[i]);
}

// ---- The server and the browser --------------------------------------------------------------

function requireBuiltPage(pageFolder) {
  if (!fs.existsSync(path.join(pageFolder, 'tessoly-web.wasm'))) {
    console.error(`no built page in ${pageFolder}; run ./web.sh --build-only first`);
    process.exit(2);
  }
}

function startServer(pageFolder) {
  return new Promise((resolve, reject) => {
    const server = serve(pageFolder, 0, () => resolve(server));
    server.on('error', reject);
  });
}

function stopServer(server) {
  server.closeAllConnections();
  return new Promise((resolve) => server.close(() => resolve()));
}

// A browser with a profile of its own (in options.profile, or a new temporary folder); `problems`
// collects the page errors of every tab.
async function launch({ profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tessoly-chromium-')), ...options } = {}) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: CHROMIUM_ARGS,
    viewport: { width: 1280, height: 720 },
    deviceScaleFactor: 1,
    acceptDownloads: true,
    ...options,
  });
  const problems = [];
  const watch = (page) => {
    page.on('pageerror', (error) => problems.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error') problems.push(message.text());
    });
  };
  context.pages().forEach(watch);
  context.on('page', watch);
  return {
    context,
    problems,
    firstPage: async () => context.pages()[0] || (await context.newPage()),
    close: async () => {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// ---- Driving the page ------------------------------------------------------------------------

// Waits until the program has taken every input and sleeps, the page has kept the folder in the
// browser, and it has painted its frame.
async function settle(page, state = 'asleep') {
  await page.waitForFunction(
    (wanted) => document.body.dataset.program === wanted && document.body.dataset.folder !== 'keeping',
    state, { timeout: 15000 });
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

// Saves the set under `name` with "S" and answers the message that follows.
async function saveSetAs(page, name) {
  await press(page, 'S');
  await type(page, name);
  await press(page, 'Enter');
  await press(page, 'x'); // the message's key
}

// "D" has no command of its own: it answers a message that waits for a key where there is one (the
// start's note of recovered work, a load's note of the unsaved set it kept) and does nothing else.
async function answerAnyMessage(page) {
  await press(page, 'D');
}

// Loads a set with "L"; a note about the unsaved set it kept, if any, is answered.
async function loadSet(page, name) {
  await press(page, 'L');
  await type(page, name);
  await press(page, 'Enter');
  await answerAnyMessage(page);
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
  return fs.readFileSync(await file.path());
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

function tileCountOf(bytes) {
  return bytes.length >= 2 ? bytes.readInt16LE(0) : -1;
}

// A palette file holds red, green and blue of each entry as 2-byte values of 0 to 63.
function paletteColour(palette, index) {
  const expand = (v) => ((v << 2) | (v >> 4)) & 0xff;
  return [0, 1, 2].map((c) => expand(palette.readInt16LE(2 * (3 * index + c)) & 0x3f));
}

module.exports = {
  RECORD_SIZE, FIRST_RECORD, results, check, sameColour, requireBuiltPage, startServer, stopServer, launch,
  settle, openPage, pagePoint, moveTo, click, press, type, answerAnyMessage, saveSetAs, loadSet, canvasColour, canvasSize,
  download, listedNames, recordValues, tileCountOf, paletteColour,
};
