// The web page under real work in headless Chromium: a full storage, two tabs, reloads, files
// dropped on the page, no network, a phone's touch screen, and what the page says about itself.
// Each case runs in a browser profile of its own.
// Usage: node real_work.js [BUILT_PAGE_FOLDER]   (default: build-web/ at the top of the repository)
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {
  results, check, sameColour, requireBuiltPage, startServer, stopServer, launch, settle, openPage, moveTo, click,
  press, type, answerAnyMessage, saveSetAs, loadSet, canvasColour, download, listedNames, recordValues, tileCountOf,
  pagePoint,
} = require('./page_driver.js');
const { keyRows } = require('../../web/key-table.js');
const { seededRandom } = require('./seeded_random.js');

const top = path.join(__dirname, '..', '..');
const pageFolder = path.resolve(process.argv[2] || path.join(top, 'build-web'));
const SWATCH = { x: 240, y: 4 }; // a swatch that is not black
const AWAY = { x: 300, y: 150 };

// Paints grid cell (u, v) with the swatch's colour; returns the index the set file will hold.
async function paintCell(page, u, v) {
  await click(page, SWATCH.x, SWATCH.y);
  await click(page, 10 * u + 5, 10 * v + 5);
  await moveTo(page, AWAY.x, AWAY.y);
}

function paintedIndex(bytes, record, u, v) {
  return recordValues(bytes, record)[16 * v + u];
}

// Reads a file straight from the database the page keeps, as a new start would find it.
async function storedFile(page, name) {
  return page.evaluate(
    (wanted) =>
      new Promise((resolve, reject) => {
        const request = indexedDB.open('/tessoly');
        request.onsuccess = () => {
          const get = request.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/tessoly/' + wanted);
          get.onsuccess = () => resolve(get.result ? Array.from(get.result.contents) : null);
          get.onerror = () => reject(get.error);
        };
        request.onerror = () => reject(request.error);
      }),
    name
  ).then((bytes) => (bytes ? Buffer.from(bytes) : null));
}

// ---- A save the browser refuses for lack of room -----------------------------------------------

// The browser's profile on a file system of its own, filled up to `room` bytes by a ballast file:
// what the page writes past that, the browser really refuses.
function smallDisk() {
  const mountPoint = fs.mkdtempSync(path.join(os.tmpdir(), 'tessoly-small-disk-'));
  execFileSync('mount', ['-t', 'tmpfs', '-o', 'size=64m', 'tmpfs', mountPoint]);
  const ballast = path.join(mountPoint, 'ballast');
  return {
    profile: path.join(mountPoint, 'profile'),
    fill(room) {
      const info = fs.statfsSync(mountPoint);
      fs.writeFileSync(ballast, Buffer.alloc(Math.max(0, info.bavail * info.bsize - room)));
    },
    empty: () => fs.rmSync(ballast, { force: true }),
    remove() {
      execFileSync('umount', [mountPoint]);
      fs.rmdirSync(mountPoint);
    },
  };
}

async function fullStorage(browser, url, server, disk) {
  const page = await browser.firstPage();
  await openPage(page, url);
  // A set of 5000 tiles (2.5 MB) of random colours, which the browser cannot compress, loaded, so
  // that a save writes more than the disk has left.
  const big = Buffer.alloc(3 + 5000 * 512);
  for (let i = 3; i + 1 < big.length; i += 2) big.writeInt16LE(Math.floor(Math.random() * 256), i);
  big.writeInt16LE(5000, 0);
  await dropFile(page, 'big.tsf', big);
  await page.locator('#file-list li[data-name="big.tsf"]').waitFor({ timeout: 10000 });
  await settle(page);
  await loadSet(page, 'big.tsf');
  await paintCell(page, 2, 2);
  await press(page, '+');
  const before = await storedFile(page, 'default.tsf');

  disk.fill(1024 * 1024);
  const started = Date.now();
  await press(page, 'S');
  for (const character of 'copy.tsf') await page.keyboard.press(character);
  await page.keyboard.press('Enter');
  await settle(page); // fails by its time limit when the save hangs
  check('full storage: a save over the room left ends, it does not hang', Date.now() - started < 15000);
  const problem = await page.locator('#folder-problem').textContent();
  check('full storage: the file bar says the folder could not be kept, and why',
    /could not be kept.*(Disk full|Device I\/O error)/.test(problem), problem);
  const names = await listedNames(page);
  check('full storage: the save failed whole: no set and no temporary file in the folder',
    names.every((name) => name !== 'copy.tsf' && !name.endsWith('.tmp')), names.join(', '));
  const after = await storedFile(page, 'default.tsf');
  check('full storage: the files kept before stay as they were', after !== null && after.equals(before));
  // The browser's own leave-the-page question, as its event runs the page's handler.
  const asksBeforeLeaving = () => page.evaluate(() => {
    const leaving = new Event('beforeunload', { cancelable: true });
    window.dispatchEvent(leaving);
    return leaving.defaultPrevented;
  });

  await press(page, 'x'); // the message's key
  await paintCell(page, 3, 3);
  await press(page, '+'); // the move stores the tile: a keep the full disk refuses
  await settle(page);
  check('full storage: leaving the page while the work is not kept asks first', await asksBeforeLeaving());
  disk.empty();
  await saveSetAs(page, 'copy.tsf');
  const saved = await storedFile(page, 'copy.tsf');
  check('full storage: the editor goes on, and with room again the save is kept',
    saved !== null && tileCountOf(saved) === 5000 && paintedIndex(saved, 0, 2, 2) > 0,
    saved ? `${saved.length} bytes, count ${tileCountOf(saved)}` : 'not kept');
  check('full storage: the file bar\'s note goes once the folder is kept', await page.locator('#folder-problem').isHidden());
  check('full storage: once the folder is kept, leaving asks nothing', !(await asksBeforeLeaving()));
}

// ---- Two tabs ----------------------------------------------------------------------------------

async function twoTabs(browser, url) {
  const first = await browser.firstPage();
  await openPage(first, url);
  const second = await browser.context.newPage();
  await second.goto(url);
  await second.waitForFunction(() => document.body.dataset.program === 'elsewhere');
  const says = await second.locator('#tab-note').textContent();
  check('two tabs: the second says that Tessoly is open elsewhere', /open in another tab/.test(says), says);

  await paintCell(first, 1, 1);
  await saveSetAs(first, 'first.tsf');
  await first.close({ runBeforeUnload: true });
  await settle(second);
  await answerAnyMessage(second); // the start's note of the first tab's unsaved tiles, kept
  check('two tabs: the second takes over when the first is gone, with its files',
    (await listedNames(second)).includes('first.tsf'));

  await paintCell(second, 2, 2);
  await saveSetAs(second, 'second.tsf');
  const third = await browser.context.newPage();
  await third.goto(url);
  await third.waitForFunction(() => document.body.dataset.program === 'elsewhere');
  await second.close({ runBeforeUnload: true });
  await settle(third);
  await answerAnyMessage(third);
  const names = await listedNames(third);
  check('two tabs: both tabs\' files are kept', names.includes('first.tsf') && names.includes('second.tsf'),
    names.join(', '));
  return third;
}

// ---- A second tab takes the folder over, and the first takes it back -----------------------------

async function tabNote(page) {
  return (await page.locator('#tab-note').isVisible()) ? page.locator('#tab-note').textContent() : '';
}

async function takeOver(browser, url) {
  const first = await browser.firstPage();
  await openPage(first, url);
  await paintCell(first, 1, 1);
  await saveSetAs(first, 'moving.tsf');
  await loadSet(first, 'moving.tsf');
  await paintCell(first, 2, 2); // the tile on the screen, not stored yet

  const second = await browser.context.newPage();
  await second.goto(url);
  await second.waitForFunction(() => document.body.dataset.program === 'elsewhere');
  const says = await tabNote(second);
  check('take-over: the second tab says in the page that Tessoly is open in another tab',
    /open in another tab/.test(says) && (await second.locator('#take-over').isVisible()), says);
  check('take-over: the second tab does not say that Tessoly is loading', await second.locator('#message').isHidden(),
    await second.locator('#message').textContent());
  const shown = await download(second, 'moving.tsf');
  check('take-over: it lists the folder read-only, and a download is the set as the first tab holds it',
    shown.equals(await download(first, 'moving.tsf')) && paintedIndex(shown, 0, 2, 2) > 0 &&
      (await second.locator('#file-list button.delete').count()) === 0);

  await dropFile(second, 'dropped.tsf', Buffer.alloc(3 + 512));
  const dropNote = await second.locator('#upload-note').textContent();
  check('take-over: a file dropped on the read-only tab is not taken, and the tab says why',
    /open in another tab/.test(dropNote) && !(await listedNames(first)).includes('dropped.tsf'), dropNote);

  const painted = (bytes, cells) => cells.every(([u, v]) => paintedIndex(bytes, 0, u, v) > 0);
  await second.locator('#take-over').click();
  await settle(second);
  await answerAnyMessage(second);
  await first.waitForFunction(() => document.body.dataset.program === 'moved');
  const moved = await tabNote(first);
  check('take-over: the first tab says that Tessoly moved, with the button to take it back',
    /moved to another tab/.test(moved) && (await first.locator('#take-over').isVisible()), moved);
  const afterFirst = await download(second, 'moving.tsf');
  check('take-over: the second tab has the set with the tile that was on the first tab\'s screen',
    tileCountOf(afterFirst) === 1 && painted(afterFirst, [[1, 1], [2, 2]]), `${afterFirst.length} bytes`);

  await loadSet(second, 'moving.tsf');
  await paintCell(second, 3, 3);
  await first.locator('#take-over').click();
  await settle(first);
  await answerAnyMessage(first);
  await second.waitForFunction(() => document.body.dataset.program === 'moved');
  const back = await download(first, 'moving.tsf');
  check('take-over twice: nothing is lost, the first tab has every tile painted in either',
    tileCountOf(back) === 1 && painted(back, [[1, 1], [2, 2], [3, 3]]), `${back.length} bytes`);
  const names = await listedNames(first);
  check('take-over twice: no backups of lost work are left', !names.some((name) => name.endsWith('.bak')),
    names.join(', '));
  check('take-over twice: the first tab runs the editor again', (await first.locator('#take-over').isHidden()) &&
    !sameColour(await canvasColour(first, SWATCH.x, SWATCH.y), [0, 0, 0]));
}

// ---- A first visit shows the editor before the browser's storage answers ------------------------

// Every Web Lock the page asks for waits until the test calls window.letLocksGo(): the folder's
// lock, and so its read, come as late as the test wants.
function holdLocks() {
  const request = LockManager.prototype.request;
  let letGo;
  const held = new Promise((resolve) => {
    letGo = resolve;
  });
  window.letLocksGo = letGo;
  LockManager.prototype.request = function (...args) {
    return held.then(() => request.apply(this, args));
  };
}

const startedOnGuess = (page) => page.evaluate(() => performance.getEntriesByName('tessoly-start-on-guess').length > 0);
const FOLDER_KEPT_NOTE = 'tessoly.folderKept';
const forgetFolderKept = (page) => page.evaluate((note) => localStorage.removeItem(note), FOLDER_KEPT_NOTE);

// Picks the swatch's colour and paints grid cell (u, v) without waiting for the program to take the
// clicks, as while a start waits for the folder.
async function paintCellUnwaited(page, u, v) {
  for (const [x, y] of [[SWATCH.x, SWATCH.y], [10 * u + 5, 10 * v + 5]]) {
    const point = await pagePoint(page, x, y);
    await page.mouse.move(point.x, point.y);
    await page.mouse.down();
    await page.mouse.up();
  }
}

// Runs with service workers blocked, so that no page is answered by one and each start's guess
// rests on the browser's local storage alone.
async function firstVisit(browser, url) {
  const page = await browser.firstPage();
  await page.addInitScript(holdLocks);
  await page.goto(url);
  await page.waitForFunction(() => Number(document.getElementById('screen').dataset.frames) > 0, null,
    { timeout: 10000 });
  check('first visit: the editor is on the screen while the folder\'s lock is not answered yet',
    (await page.evaluate(() => document.body.dataset.program)) === 'loading' && (await startedOnGuess(page)));

  // A colour picked and a cell painted before the lock comes: held, then taken in order.
  const swatch = await canvasColour(page, SWATCH.x, SWATCH.y);
  await paintCellUnwaited(page, 4, 4);
  await page.waitForTimeout(300);
  check('first visit: input waits, and nothing is kept, until the guess is confirmed',
    !sameColour(await canvasColour(page, 45, 45), swatch) && (await storedFile(page, 'fontdata.dat')) === null);
  const message = page.locator('#message');
  await message.getByText('Waiting for this browser').waitFor({ timeout: 5000 });
  await dropFile(page, 'early.tsf', Buffer.alloc(3 + 512));
  const early = await page.locator('#upload-note').textContent();
  check('first visit: a storage that keeps the guess waiting is said, and a file dropped meanwhile is refused with why',
    /still opening its files/.test(early), early);
  await page.evaluate(() => window.letLocksGo());
  await moveTo(page, AWAY.x, AWAY.y);
  check('first visit: once the folder is this tab\'s, the held clicks paint the cell, and the note is gone',
    sameColour(await canvasColour(page, 45, 45), swatch) && (await message.isHidden()) &&
      !(await listedNames(page)).includes('early.tsf'), (await canvasColour(page, 45, 45)).join(','));
  check('first visit: the folder is kept, and the browser notes that it holds files',
    (await storedFile(page, 'fontdata.dat')) !== null &&
      (await page.evaluate((note) => localStorage.getItem(note), FOLDER_KEPT_NOTE)) !== null);
  await saveSetAs(page, 'kept.tsf');
  await page.reload();
  await page.evaluate(() => window.letLocksGo()); // the tab holds them back still
  await settle(page);
  check('first visit: a later start waits for the folder instead of guessing', !(await startedOnGuess(page)));

  // A browser that lost the note (local storage cleared on its own) guesses wrong: the program
  // that started on the empty folder ends unseen and starts again on the folder as it is.
  const storedBefore = await storedFile(page, 'kept.tsf');
  await forgetFolderKept(page);
  await page.close({ runBeforeUnload: true });
  const again = await browser.context.newPage();
  await again.goto(url);
  await settle(again);
  await answerAnyMessage(again);
  const names = await listedNames(again);
  check('wrong guess: the start guessed, then runs on the folder with its files',
    (await startedOnGuess(again)) && names.includes('kept.tsf') && !names.some((name) => name.endsWith('.bak')),
    names.join(', '));
  const keptAgain = await storedFile(again, 'kept.tsf');
  await loadSet(again, 'kept.tsf');
  check('wrong guess: the set is as it was, and loads with the painted tile',
    keptAgain.equals(storedBefore) && sameColour(await canvasColour(again, 45, 45), swatch),
    (await canvasColour(again, 45, 45)).join(','));

  // A second tab that guesses while the first holds the folder shows the first one's files and
  // takes over with nothing lost.
  await forgetFolderKept(again);
  const other = await browser.context.newPage();
  await other.goto(url);
  await other.waitForFunction(() => document.body.dataset.program === 'elsewhere');
  await other.locator('#file-list li[data-name="kept.tsf"]').waitFor({ timeout: 10000 });
  check('wrong guess, a second tab: it says that Tessoly is open in another tab, on a black screen',
    (await startedOnGuess(other)) && /open in another tab/.test(await other.locator('#tab-note').textContent()) &&
      sameColour(await canvasColour(other, SWATCH.x, SWATCH.y), [0, 0, 0]));
  await other.locator('#take-over').click();
  await settle(other);
  await answerAnyMessage(other);
  const keptOther = await storedFile(other, 'kept.tsf');
  await loadSet(other, 'kept.tsf');
  check('wrong guess, a second tab: it takes over with the set, which loads with the painted tile',
    keptOther.equals(storedBefore) && sameColour(await canvasColour(other, 45, 45), swatch),
    (await canvasColour(other, 45, 45)).join(','));
}

// ---- Random first visits: whatever the browser holds, however late the lock comes ----------------

// What an earlier visit left in the browser, before the start under test.
const EARLIER = ['nothing', 'a saved set', 'a saved set, the note lost', 'files a leaving page could not keep'];
const LEFT_SET = Buffer.concat([Buffer.from([1, 0]), Buffer.alloc(512, 7)]); // one tile of colour 7

// An empty document of the page's origin, for its local storage; served by the test, not the server.
async function blankOfOrigin(page, url) {
  const blank = url + 'blank-for-the-test.html';
  await page.route(blank, (route) => route.fulfill({
    contentType: 'text/html', body: '<!doctype html><title>blank</title><link rel="icon" href="data:,">',
  }));
  await page.goto(blank);
}

// One start against the model: it guesses exactly where the browser notes no files, every file the
// earlier visit left comes through unchanged, and clicks made while the guess waits paint only when
// the guess was right. Returns the failures' descriptions.
async function firstVisitSession(url, seed) {
  const random = seededRandom(seed);
  const earlier = EARLIER[random(EARLIER.length)];
  const otherTab = random(3) === 0;
  const lockAfter = random(300);
  const cell = [1 + random(14), 1 + random(14)];
  const browser = await launch({ serviceWorkers: 'block' });
  const failures = [];
  const expect = (ok, what) => {
    if (!ok) failures.push(what);
  };
  try {
    const setup = await browser.firstPage();
    let saved = null;
    if (earlier.startsWith('a saved set')) {
      await openPage(setup, url);
      await paintCell(setup, 1 + random(14), 1 + random(14));
      await saveSetAs(setup, 'kept.tsf');
      saved = await storedFile(setup, 'kept.tsf');
      // A reload ends the program and keeps what its end wrote: the next start finds no work to
      // recover, and local storage holds nothing of the folder but the note.
      await setup.reload();
      await settle(setup);
      await answerAnyMessage(setup);
      if (earlier.endsWith('lost')) await forgetFolderKept(setup);
    } else if (earlier.startsWith('files')) {
      await blankOfOrigin(setup, url);
      await setup.evaluate((record) => localStorage.setItem('tessoly.unkeptFiles', record),
        JSON.stringify({ put: { 'left.tsf': LEFT_SET.toString('base64') }, remove: [] }));
    }
    if (otherTab) {
      await openPage(setup, url);
      if (random(2) === 0) await forgetFolderKept(setup);
    } else {
      await setup.close({ runBeforeUnload: true });
    }
    const probe = otherTab ? setup : await browser.context.newPage();
    if (!otherTab) await blankOfOrigin(probe, url);
    // The note lost, as when the user clears the site's local storage.
    if (!otherTab && earlier.endsWith('lost')) await probe.evaluate(() => localStorage.clear());
    const noted = await probe.evaluate(
      (note) => localStorage.getItem(note) !== null || localStorage.getItem('tessoly.unkeptFiles') !== null,
      FOLDER_KEPT_NOTE);
    if (!otherTab) await probe.close();

    const page = await browser.context.newPage();
    await page.addInitScript(holdLocks);
    await page.goto(url);
    await page.waitForTimeout(lockAfter);
    const shown = await page.evaluate(() => Number(document.getElementById('screen').dataset.frames) > 0);
    let swatch = null;
    if (shown) {
      swatch = await canvasColour(page, SWATCH.x, SWATCH.y);
      await paintCellUnwaited(page, ...cell);
    }
    await page.evaluate(() => window.letLocksGo());
    if (otherTab) {
      await page.waitForFunction(() => document.body.dataset.program === 'elsewhere');
      await page.locator('#take-over').click();
    }
    await settle(page);
    await answerAnyMessage(page);
    await moveTo(page, AWAY.x, AWAY.y);

    const guessed = await startedOnGuess(page);
    expect(guessed === !noted,
      `it ${guessed ? 'guessed' : 'did not guess'} where the browser ${noted ? '' : 'never '}noted files`);
    const names = await listedNames(page);
    const storedWhole = async (name, bytes) => ((await storedFile(page, name)) || Buffer.alloc(0)).equals(bytes);
    if (saved) expect(await storedWhole('kept.tsf', saved), 'the saved set changed');
    if (earlier.startsWith('files')) expect(await storedWhole('left.tsf', LEFT_SET), 'the left file is not kept whole');
    expect(!names.some((name) => name.endsWith('.bak')), `backups were left: ${names.join(', ')}`);
    if (shown) {
      const right = guessed && earlier === 'nothing' && !otherTab;
      const painted = sameColour(await canvasColour(page, 10 * cell[0] + 5, 10 * cell[1] + 5), swatch);
      expect(painted === right, `the clicks made while it waited ${painted ? 'painted' : 'did not paint'} the cell`);
    }
    expect(await page.evaluate((note) => localStorage.getItem(note) !== null, FOLDER_KEPT_NOTE),
      'the browser does not note the kept files');
    expect(browser.problems.length === 0, `the page reported errors: ${browser.problems.join(' | ')}`);
  } finally {
    await browser.close();
  }
  const what = `${earlier}${otherTab ? ', another tab holds the folder' : ''}, the lock after ${lockAfter} ms`;
  return { failures, what };
}

// Each start is a first visit, in a browser profile of its own. TESSOLY_SEED=N replays one seed;
// TESSOLY_FIRST_VISITS=N plays more.
async function randomFirstVisits(browser, url) {
  const first = Number(process.env.TESSOLY_SEED || 1 + Math.floor(Math.random() * 1e6));
  const count = process.env.TESSOLY_SEED ? 1 : Number(process.env.TESSOLY_FIRST_VISITS || 12);
  const failed = [];
  for (let seed = first; seed < first + count; seed += 1) {
    const { failures, what } = await firstVisitSession(url, seed);
    if (failures.length > 0) failed.push(`seed ${seed} (${what}): ${failures.join('; ')}`);
  }
  check(`random first visits: ${count} starts from seed ${first} keep every file, guess only where nothing was ` +
    'kept, and apply input held for a guess only when it was right', failed.length === 0, failed.join(' | '));
}

// ---- A reload ends the program as closing the window does ----------------------------------------

async function reloads(browser, url) {
  const page = await browser.firstPage();
  await openPage(page, url);
  await paintCell(page, 5, 6);
  await page.reload();
  await settle(page);
  await answerAnyMessage(page); // the start's note of what it recovered
  const known = ['fontdata.dat', 'alt.pal', 'default.tsf'];
  const recovered = (await listedNames(page)).filter((name) => !known.includes(name));
  let found = false;
  for (const name of recovered) {
    const bytes = await download(page, name);
    if (paintedIndex(bytes, 0, 5, 6) > 0) found = true;
  }
  check('reload: an unnamed set painted before a reload is recovered with its tile', found,
    recovered.join(', ') || 'no recovered file');

  await paintCell(page, 1, 2);
  await saveSetAs(page, 'reloaded.tsf');
  await loadSet(page, 'reloaded.tsf');
  await paintCell(page, 7, 8);
  await page.reload();
  await settle(page);
  await answerAnyMessage(page);
  const names = await listedNames(page);
  const set = await download(page, 'reloaded.tsf');
  check('reload: a loaded set goes back under its name', tileCountOf(set) === 1 && paintedIndex(set, 0, 1, 2) > 0,
    `${set.length} bytes`);
  check('reload: the loaded set leaves no work file backup behind', !names.includes('default.bak'), names.join(', '));
  check('reload: the tile painted after the load is in the set', paintedIndex(set, 0, 7, 8) > 0);

  // A page that goes before Tessoly can take the quit request (its program never wakes again) leaves
  // the set in the work file: the next start puts it back under its name, the tile on the screen in it.
  const backupsBefore = (await listedNames(page)).filter((name) => name.endsWith('.bak'));
  await loadSet(page, 'reloaded.tsf');
  await paintCell(page, 9, 9);
  await settle(page);
  await page.evaluate(() => {
    const program = window.Module.tessolyPage;
    program.takeInput = () => null;
    program.inputPending = () => false;
    program.nextInput = () => new Promise(() => {});
  });
  await page.reload();
  await settle(page);
  await answerAnyMessage(page); // the start's note of the set it recovered
  const recoveredSet = await download(page, 'reloaded.tsf');
  const afterRecovery = await listedNames(page);
  check('reload before the program ends: the next start puts the loaded set back under its name, whole',
    tileCountOf(recoveredSet) === 1 &&
      [[1, 2], [7, 8], [9, 9]].every(([u, v]) => paintedIndex(recoveredSet, 0, u, v) > 0),
    `${recoveredSet.length} bytes`);
  const backupsAfter = afterRecovery.filter((name) => name.endsWith('.bak'));
  check('reload before the program ends: no new backup and no note of the set are left',
    backupsAfter.join() === backupsBefore.join() && (await storedFile(page, 'default.nam')) === null,
    afterRecovery.join(', '));
}

// ---- The file bar: a loaded set, files dropped on the page -----------------------------------

async function dropFile(page, name, bytes) {
  return page.evaluate(
    ([fileName, content]) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(content)], fileName));
      const target = document.getElementById('screen');
      const over = new DragEvent('dragover', { dataTransfer: transfer, bubbles: true, cancelable: true });
      target.dispatchEvent(over);
      const drop = new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true });
      target.dispatchEvent(drop);
      return over.defaultPrevented && drop.defaultPrevented; // the browser does not open the file
    },
    [name, Array.from(bytes)]
  );
}

async function fileBar(browser, url) {
  const page = await browser.firstPage();
  await openPage(page, url);
  await paintCell(page, 3, 3);
  await press(page, '+');
  await saveSetAs(page, 'bar.tsf');
  await loadSet(page, 'bar.tsf');
  const size = await page.locator('#file-list li[data-name="bar.tsf"] .size').textContent();
  const loaded = await download(page, 'bar.tsf');
  check('file bar: a loaded set shows its size, not the placeholder\'s 0 B', size === `${loaded.length} B, loaded`, size);
  check('file bar: a loaded set downloads under its name with its content',
    tileCountOf(loaded) === 2 && paintedIndex(loaded, 0, 3, 3) > 0);
  await press(page, '+');
  await press(page, '+'); // past the last tile: a third one
  const grown = await download(page, 'bar.tsf');
  check('file bar: the download has the set\'s current tile count', tileCountOf(grown) === 3, String(tileCountOf(grown)));

  // The tile on the screen is in the download before any move stores it, and the download is the
  // set exactly as "Q" then puts it under its name.
  await paintCell(page, 4, 5);
  await settle(page);
  const painted = await download(page, 'bar.tsf');
  const paintedSize = await page.locator('#file-list li[data-name="bar.tsf"] .size').textContent();
  check('file bar: the download holds the tile on the screen, not yet stored',
    tileCountOf(painted) === 3 && paintedIndex(painted, 2, 4, 5) > 0 &&
      paintedSize === `${painted.length} B, loaded`,
    `${painted.length} bytes, ${paintedSize}`);
  await press(page, 'Q');
  await page.keyboard.press('x');
  await settle(page, 'ended');
  const handedBack = await download(page, 'bar.tsf');
  check('file bar: what it handed out is what the hand-back puts under the name', handedBack.equals(painted),
    `${handedBack.length} bytes handed back, ${painted.length} downloaded`);
  await page.locator('#start-again').click();
  await settle(page);

  // The hand-back renamed the set over its name: deleted, the name takes an upload like any other.
  page.once('dialog', (dialog) => dialog.accept());
  await page.locator('#file-list li[data-name="bar.tsf"] button.delete').click();
  await page.locator('#file-list li[data-name="bar.tsf"]').waitFor({ state: 'detached', timeout: 10000 });
  const again = Buffer.from([1, 0, 0, ...new Array(512).fill(7)]);
  await dropFile(page, 'bar.tsf', again);
  const listedAgain = await page.locator('#file-list li[data-name="bar.tsf"]').waitFor({ timeout: 5000 }).then(() => true, () => false);
  check('file bar: a set handed back, deleted and uploaded again is in the folder with the upload\'s bytes',
    listedAgain && (await download(page, 'bar.tsf')).equals(again));
  await page.locator('#screen').focus();

  const mine = Buffer.from([1, 0, 0, ...new Array(512).fill(0)]);
  check('drop: a file dropped on the page is not opened by the browser', await dropFile(page, 'dropped.tsf', mine));
  await page.locator('#file-list li[data-name="dropped.tsf"]').waitFor({ timeout: 10000 });
  check('drop: the dropped file is in the folder with its bytes', (await download(page, 'dropped.tsf')).equals(mine));

  const other = Buffer.from([2, 0, 0]);
  let asked = '';
  page.once('dialog', (dialog) => {
    asked = dialog.message();
    dialog.dismiss();
  });
  await dropFile(page, 'dropped.tsf', other);
  await page.waitForFunction(() => true);
  await settle(page);
  check('drop: a file over a taken name asks first', /Replace dropped\.tsf/.test(asked), asked);
  check('drop: saying no keeps the file there', (await download(page, 'dropped.tsf')).equals(mine));
  page.once('dialog', (dialog) => dialog.accept());
  await dropFile(page, 'dropped.tsf', other);
  await page.waitForFunction(() => {
    const size = document.querySelector('#file-list li[data-name="dropped.tsf"] .size');
    return size && size.textContent === '3 B';
  });
  check('drop: saying yes replaces it', (await download(page, 'dropped.tsf')).equals(other));

  const persistent = await page.locator('#keeping').textContent();
  check('file bar: it says whether the browser keeps the files for good', /persistent storage/.test(persistent),
    persistent);
}

// ---- Downloads named by their kind; uploads said for what they are -----------------------------

async function downloadedName(page, name) {
  const row = page.locator(`#file-list li[data-name="${name}"]`);
  await row.waitFor({ timeout: 10000 });
  const [file] = await Promise.all([page.waitForEvent('download'), row.locator('button.download').click()]);
  return file.suggestedFilename();
}

async function namesAndKinds(browser, url) {
  const page = await browser.firstPage();
  await openPage(page, url);
  const first = await listedNames(page);
  check('kinds: on a first visit the empty work file is not listed', !first.includes('default.tsf'), first.join(', '));

  await paintCell(page, 2, 2);
  await saveSetAs(page, 'castle');
  await press(page, 'P');
  await type(page, 'sunset');
  await press(page, 'Enter');
  await answerAnyMessage(page);
  await press(page, 'F1');
  await type(page, 'tile');
  await press(page, 'Enter');
  await answerAnyMessage(page);
  const named = [];
  for (const name of ['castle', 'sunset', 'tile', 'alt.pal']) named.push(await downloadedName(page, name));
  check('kinds: a download without an extension gets its kind\'s, judged by its content',
    named.join() === 'castle.tsf,sunset.pal,tile.pcx,alt.pal', named.join(', '));
  const listed = await listedNames(page);
  check('kinds: the names in the folder stay as typed', ['castle', 'sunset', 'tile'].every((name) => listed.includes(name)),
    listed.join(', '));

  await dropFile(page, 'notes.txt', Buffer.from('my notes\n'));
  await page.locator('#file-list li[data-name="notes.txt"]').waitFor({ timeout: 10000 });
  const note = await page.locator('#upload-note').textContent();
  check('kinds: an upload is said for what it is, a text file too, and kept', /notes\.txt: a text file/.test(note), note);

  // A window 720 px high: a long file list scrolls in the side bar, the page stays in the window.
  for (let i = 0; i < 30; i += 1) await dropFile(page, `many-${i}.tsf`, Buffer.from([1, 0, 0, ...new Array(512).fill(0)]));
  await page.locator('#file-list li[data-name="many-29.tsf"]').waitFor({ timeout: 10000 });
  const height = await page.evaluate(() => [document.documentElement.scrollHeight, window.innerHeight]);
  check('kinds: at 720 px high, a long file list leaves the page inside the window', height[0] <= height[1],
    height.join(' > '));
}

// ---- Offline after a first visit, installable --------------------------------------------------

async function offline(browser, url, server) {
  const page = await browser.firstPage();
  await openPage(page, url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const session = await browser.context.newCDPSession(page);
  const installability = await session.send('Page.getInstallabilityErrors');
  const errors = installability.installabilityErrors.map((error) => error.errorId);
  check('install: the browser can install the page', errors.length === 0, errors.join(', '));

  await paintCell(page, 4, 4);
  await saveSetAs(page, 'offline.tsf');
  await stopServer(server);
  await page.reload();
  await settle(page);
  check('offline: the page opens again with the server gone', (await listedNames(page)).includes('offline.tsf'));
  const swatch = await canvasColour(page, SWATCH.x, SWATCH.y);
  check('offline: the editor runs', !sameColour(swatch, [0, 0, 0]), swatch.join(','));
  // The page is kept under its name as well as under the folder's address.
  await page.goto(new URL('index.html', url).href);
  await settle(page);
  check('offline: the page opens by its name too', (await listedNames(page)).includes('offline.tsf'));
}

// ---- A rebuilt page after a first visit -------------------------------------------------------

// The page opens from the copy its service worker keeps and the worker asks the server afterwards:
// a rebuilt page arrives one load later, its program and module from the same build.
async function newBuild(browser) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tessoly-rebuilt-'));
  fs.cpSync(pageFolder, folder, { recursive: true });
  const server = await startServer(folder);
  try {
    const page = await browser.firstPage();
    await openPage(page, `http://127.0.0.1:${server.address().port}/`);
    await page.evaluate(() => navigator.serviceWorker.ready);

    const index = path.join(folder, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>Tessoly</title>', '<title>Tessoly rebuilt</title>'));
    // A module with one more custom section (id 0, 2 bytes: a 1-byte name "x"): still valid.
    const wasm = path.join(folder, 'tessoly-web.wasm');
    fs.appendFileSync(wasm, Buffer.from([0, 2, 1, 0x78]));
    const rebuiltSize = fs.statSync(wasm).size;

    await page.reload();
    await settle(page);
    check('new build: the next load opens the kept page at once', (await page.title()) === 'Tessoly');
    for (let load = 0; load < 20 && (await page.title()) !== 'Tessoly rebuilt'; load += 1) {
      await page.waitForTimeout(250);
      await page.reload();
      await settle(page);
    }
    check('new build: a later load opens the rebuilt page', (await page.title()) === 'Tessoly rebuilt');
    const size = await page.evaluate(async () => (await (await fetch('tessoly-web.wasm')).arrayBuffer()).byteLength);
    check('new build: its module is the rebuilt one', size === rebuiltSize, `${size} bytes, built ${rebuiltSize}`);
    const swatch = await canvasColour(page, SWATCH.x, SWATCH.y);
    check('new build: the editor runs', !sameColour(swatch, [0, 0, 0]), swatch.join(','));
  } finally {
    await stopServer(server);
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// ---- A phone's touch screen --------------------------------------------------------------------

// Taps screen pixel (x, y). The zoomed view shows one side of the screen: when the pixel is on the
// other, the side button brings it into view first.
async function tap(page, x, y) {
  const point = async () => {
    const box = await page.locator('#screen').boundingBox();
    return { x: box.x + ((x + 0.5) * box.width) / 320, y: box.y + ((y + 0.5) * box.height) / 200 };
  };
  const view = await page.locator('#stage').boundingBox();
  let at = await point();
  if (at.x < view.x || at.x >= view.x + view.width) {
    await page.locator('#other-side').tap();
    at = await point();
  }
  await page.touchscreen.tap(at.x, at.y);
  await settle(page);
}

async function tapKey(page, label) {
  await page.locator('#touch-keys button', { hasText: label }).first().tap();
  await settle(page);
}

async function phone(browser, url) {
  const page = await browser.firstPage();
  await openPage(page, url);
  check('phone: the touch keys show', await page.locator('#touch-keys button').first().isVisible());
  const cellSize = async () => (await page.locator('#screen').boundingBox()).width / 32;
  check('phone: held upright, the screen starts zoomed to grid cells of 24 CSS px', (await cellSize()) === 24,
    `${await cellSize()} px`);
  await page.locator('#zoom').tap();
  check('phone: Zoom off shows the whole screen across the width', (await cellSize()) * 32 <= 390, `${await cellSize()} px`);
  await page.locator('#zoom').tap();
  check('phone: Zoom on again: cells of 24 CSS px, the grid in view',
    (await cellSize()) === 24 && (await page.locator('#stage').evaluate((stage) => stage.scrollLeft)) === 0);
  // The swatch is on the other side of the zoomed view, the cell on the grid's side.
  const picked = await canvasColour(page, SWATCH.x, SWATCH.y);
  await tap(page, SWATCH.x, SWATCH.y);
  await tap(page, 10 * 6 + 5, 10 * 2 + 5);
  const cell = await canvasColour(page, 6 * 10 + 2, 2 * 10 + 1); // beside the pointer left on the cell
  check('phone: a tap on a cell paints it with the tapped swatch\'s colour', sameColour(picked, cell), cell.join(','));
  await page.locator('#touch-keys button[data-key="43"]').tap(); // "+": a second tile
  await settle(page);
  await page.locator('#touch-keys button[data-key="83"]').tap(); // "S"
  await settle(page);
  await page.locator('#type-here').pressSequentially('phone.tsf');
  await settle(page);
  await tapKey(page, 'Enter');
  await tapKey(page, 'Esc'); // the message's key
  const bytes = await download(page, 'phone.tsf');
  check('phone: taps paint, add a tile and save by name: the download holds both tiles',
    tileCountOf(bytes) === 2, `count ${tileCountOf(bytes)}`);
  const index = paintedIndex(bytes, 0, 6, 2);
  check('phone: the tapped cell is painted, nothing else', index > 0 &&
    recordValues(bytes, 0).every((value, i) => (i === 16 * 2 + 6 ? value === index : value === 0)));
}

// One tap on a colour under the zoomed grid picks it, the grid staying in view; a finger leaves no
// arrow on the screen; the file list comes after two rows of buttons, the rare ones folded.
async function phoneColours(browser, url) {
  const page = await browser.firstPage();
  await openPage(page, url);
  const swatch = { x: 236 + 5 * 5, y: 4 }; // colour 5
  const colour = await canvasColour(page, swatch.x, swatch.y);
  const view = await page.locator('#swatches').boundingBox();
  await page.touchscreen.tap(view.x + ((swatch.x - 234 + 0.5) * view.width) / 86, view.y + ((swatch.y + 0.5) * view.height) / 84);
  await settle(page);
  const box = await page.locator('#screen').boundingBox();
  await page.touchscreen.tap(box.x + ((75 + 0.5) * box.width) / 320, box.y + ((35 + 0.5) * box.height) / 200);
  await settle(page);
  const scrolled = await page.locator('#stage').evaluate((stage) => stage.scrollLeft);
  const cell = [await canvasColour(page, 75, 35), await canvasColour(page, 71, 31), await canvasColour(page, 78, 38)];
  check('phone: one tap on a colour under the grid picks it, and a tap on a cell paints with it, the grid in view',
    sameColour(cell[1], colour) && scrolled === 0, `${cell[1]} for ${colour}, scrolled ${scrolled}`);
  check('phone: after a tap no arrow is drawn where the finger was', cell.every((pixel) => sameColour(pixel, colour)),
    cell.join(' | '));

  const rows = () => page.locator('#touch-keys button').evaluateAll((buttons) =>
    new Set(buttons.filter((button) => button.offsetParent !== null).map((button) => button.offsetTop)).size);
  const folded = await rows();
  const keys = await page.locator('#touch-keys').boundingBox();
  const colours = await page.locator('#swatches').boundingBox();
  const filesTop = (await page.locator('#files-title').boundingBox()).y;
  check('phone: the keys sit beside the colours, and the file list follows under them and the page\'s title',
    keys.y === colours.y && keys.x >= colours.x + colours.width && filesTop < keys.y + keys.height + 150,
    `keys at ${keys.x},${keys.y}, colours ${colours.width} wide, the file list at ${filesTop} px`);
  await page.locator('#more-keys').tap();
  const unfolded = await rows();
  check('phone: "More" unfolds the other commands\' keys', unfolded > folded &&
    (await page.locator('#touch-keys button[data-key="81"]').isVisible()), `${unfolded} rows`);

  // A second tab has no program to send keys or colours to: it offers neither, only its note.
  const second = await browser.context.newPage();
  await second.goto(url);
  await second.waitForFunction(() => document.body.dataset.program === 'elsewhere');
  check('phone: a tab that waits for the folder shows no touch keys and no colours, only the take-over button',
    (await second.locator('#touch-keys').isHidden()) && (await second.locator('#swatches').isHidden()) &&
    (await second.locator('#take-over').isVisible()));
  await second.close();

  // The closing screen shows whole, not zoomed to the grid's side; the editing screen zooms again.
  await page.locator('#touch-keys button[data-key="81"]').tap(); // "Q"
  await page.waitForFunction(() => document.getElementById('screen').width !== 320);
  await settle(page);
  const closing = await page.locator('#screen').boundingBox();
  check('phone: the closing screen fits the width, unzoomed', closing.width <= 390 &&
    !(await page.evaluate(() => document.body.classList.contains('zoomed'))), `${closing.width} px wide`);
  await page.locator('#touch-keys button', { hasText: 'Esc' }).first().tap(); // the closing screen's key
  await settle(page, 'ended');
  await page.locator('#start-again').tap();
  await settle(page);
  const again = (await page.locator('#screen').boundingBox()).width / 32;
  check('phone: started again, the screen is zoomed to cells of 24 CSS px again', again === 24, `${again} px`);
}

// ---- Strokes without gaps ------------------------------------------------------------------------

// A drag across the grid's diagonal that stops on every other cell, reported while the page is
// busy, so that the browser hands the moves over in one event. Every cell a move stopped on is
// painted, and none between them: the page draws no line the pointer was not seen on.
const STOPS = [0, 2, 4, 6, 8, 10, 12, 14];

async function fastDrag(page, how) {
  const session = await page.context().newCDPSession(page);
  await page.evaluate(() => {
    window.mostCoalesced = 0;
    document.getElementById('screen').addEventListener('pointermove', (event) => {
      window.mostCoalesced = Math.max(window.mostCoalesced, event.getCoalescedEvents().length);
    });
  });
  const points = [];
  for (const cell of STOPS) {
    const box = await page.locator('#screen').boundingBox();
    points.push({ x: box.x + ((10 * cell + 5) * box.width) / 320, y: box.y + ((10 * cell + 5) * box.height) / 200 });
  }
  const send = how === 'touch'
    ? (type, { x, y }) => session.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] })
    : (type, { x, y }) => session.send('Input.dispatchMouseEvent',
      { type, x, y, button: 'left', buttons: type === 'mouseReleased' ? 0 : 1, clickCount: 1 });
  const [start, move, end] = how === 'touch' ? ['touchStart', 'touchMove', 'touchEnd'] : ['mousePressed', 'mouseMoved', 'mouseReleased'];
  if (how !== 'touch') await send('mouseMoved', points[0]);
  await send(start, points[0]);
  await settle(page);
  const busy = page.evaluate(() => {
    const until = performance.now() + 400;
    while (performance.now() < until);
  });
  await Promise.all([busy, ...points.slice(1).map((point) => send(move, point))]);
  await send(end, points[points.length - 1]);
  await settle(page);
  return page.evaluate(() => window.mostCoalesced);
}

async function checkStroke(page, label, coalesced) {
  check(`${label}: the browser handed several moves over in one event`, coalesced > 1, String(coalesced));
  await press(page, '+'); // the move stores the tile in the work file
  await press(page, '-');
  const work = await page.evaluate(() => Array.from(Module.FS.readFile('/tessoly/default.tsf')));
  const values = recordValues(Buffer.from(work), 0);
  const diagonal = Array.from({ length: 16 }, (_, cell) => values[17 * cell]);
  const expected = diagonal.map((_, cell) => (STOPS.includes(cell) ? 1 : 0));
  check(`${label}: every cell the pointer stopped on is painted, and none between`,
    JSON.stringify(diagonal.map((value) => (value > 0 ? 1 : 0))) === JSON.stringify(expected), diagonal.join(' '));
}

async function mouseStroke(browser, url) {
  const page = await browser.firstPage();
  await openPage(page, url);
  await click(page, SWATCH.x, SWATCH.y);
  await checkStroke(page, 'fast mouse drag', await fastDrag(page, 'mouse'));
}

async function touchStroke(browser, url) {
  const page = await browser.firstPage();
  await openPage(page, url);
  await tap(page, SWATCH.x, SWATCH.y);
  await page.locator('#other-side').tap(); // back to the grid
  await settle(page);
  await checkStroke(page, 'fast touch drag', await fastDrag(page, 'touch'));
}

// ---- What the page says about itself; keys -----------------------------------------------------

async function aboutThePage(browser, url) {
  const page = await browser.firstPage();
  await openPage(page, url);
  check('the page has a heading and says what Tessoly is', (await page.locator('h1').textContent()) === 'Tessoly' &&
    /tile editor/.test(await page.locator('.about').textContent()));
  const shown = await page.locator('.key-table tbody tr').evaluateAll((rows) =>
    rows.map((row) => [row.querySelector('th').textContent, row.querySelector('td').textContent]));
  const readme = keyRows(fs.readFileSync(path.join(top, 'README.md'), 'utf8'));
  check('the key list is the README\'s key table', JSON.stringify(shown) === JSON.stringify(readme),
    `${shown.length} rows shown, ${readme.length} in the README`);

  await page.locator('#screen').focus();
  await page.keyboard.press('Tab');
  check('Tab leaves the canvas', await page.evaluate(() => document.activeElement !== document.getElementById('screen')));
  // The program says which keys the page takes: the editor's keys, not the browser's own.
  const taken = await page.evaluate(() => Object.fromEntries([
    ['Home', 'Home', {}], ['Alt+M', 'm', { code: 'KeyM', altKey: true }], ['Ctrl+Z', 'z', { code: 'KeyZ', ctrlKey: true }],
    ['Ctrl+F', 'f', { code: 'KeyF', ctrlKey: true }], ['Ctrl+L', 'l', { code: 'KeyL', ctrlKey: true }],
    ['Alt+Left', 'ArrowLeft', { code: 'ArrowLeft', altKey: true }], ['F5', 'F5', {}],
  ].map(([name, key, init]) => {
    const event = new KeyboardEvent('keydown', { key, code: key, ...init, bubbles: true, cancelable: true });
    return [name, !document.getElementById('screen').dispatchEvent(event)];
  })));
  check('the page takes the editor\'s keys and leaves the browser its own', JSON.stringify(taken) === JSON.stringify({
    Home: true, 'Alt+M': true, 'Ctrl+Z': true, 'Ctrl+F': false, 'Ctrl+L': false, 'Alt+Left': false, F5: false,
  }), JSON.stringify(taken));
}

// ---- Running the cases -------------------------------------------------------------------------

async function main() {
  requireBuiltPage(pageFolder);
  const phoneSize = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  const cases = [
    ['full storage', fullStorage, {}, true],
    ['first visit', firstVisit, { serviceWorkers: 'block' }],
    ['random first visits', randomFirstVisits],
    ['two tabs', twoTabs],
    ['take-over', takeOver],
    ['reloads', reloads],
    ['file bar', fileBar],
    ['names and kinds', namesAndKinds],
    ['offline', offline],
    ['new build', newBuild],
    ['phone', phone, phoneSize],
    ['phone colours', phoneColours, phoneSize],
    ['fast mouse drag', mouseStroke],
    ['fast touch drag', touchStroke, phoneSize],
    ['about the page', aboutThePage],
  ];
  const only = process.env.TESSOLY_WEB_CASE;
  for (const [name, run, options, needsDisk] of cases) {
    if (only && only !== name) continue;
    const server = await startServer(pageFolder);
    const url = `http://127.0.0.1:${server.address().port}/`;
    let browser;
    let disk;
    try {
      if (needsDisk) disk = smallDisk();
      browser = await launch({ ...options, profile: disk && disk.profile });
      await run(browser, url, server, disk);
    } catch (error) {
      check(`${name}: the case ran to its end`, false, error.stack || String(error));
    } finally {
      if (browser) await browser.close();
      if (server.listening) await stopServer(server);
      if (disk) disk.remove();
    }
    if (browser) check(`${name}: the page reported no errors`, browser.problems.length === 0, browser.problems.join(' | '));
  }
  console.log(`${results.passed} passed, ${results.failed} failed`);
  process.exit(results.failed === 0 ? 0 : 1);
}

main();
