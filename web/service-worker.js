// Keeps the page's own files so that the page opens at once, and without a network, after a first
// visit. Requests are answered from the kept copy; each time the page is opened the worker asks the
// server afterwards whether any file changed, and when one did it keeps a whole new copy, which the
// next load of the page uses. All of one page's files come from one copy (the program's code and
// its module always match), and a copy is used only once every one of its files is in it.
'use strict';

const PREFIX = 'tessoly-page-'; // + the time the copy was made, so that the newest sorts last
const COMPLETE = 'copy-complete'; // the last entry put into a copy
const PAGE_FILES = ['./', 'tessoly-web.js', 'tessoly-web.wasm', 'manifest.webmanifest', 'icon.svg'];
// The page is also asked for by its name. It is kept under both from one fetch of './': the browser
// already has './' from the visit that installs the worker, so keeping costs a "not modified",
// where a fetch of the name would send the whole page again.
const PAGE = './';
const PAGE_BY_NAME = 'index.html';
// The converter's module (its script and code), which the page loads only when the user turns to
// the files: it joins the copy the page came from once fetched, so that it then works offline,
// without adding to what a first visit fetches.
const KEPT_WHEN_USED = ['tessoly-convert-web.js', 'tessoly-convert-web.wasm'];

// The newest whole copy: a promise of the Cache, or of null when there is none.
let current = null;
// The copy each open page came from, by the page's client id: its later requests use the same.
const copyOfPage = new Map();
const PAGES_REMEMBERED = 32;

async function findCurrentCopy() {
  const names = (await caches.keys()).filter((name) => name.startsWith(PREFIX)).sort();
  for (let i = names.length - 1; i >= 0; i -= 1) {
    const copy = await caches.open(names[i]);
    if (await copy.match(COMPLETE)) return copy;
  }
  return null;
}

function currentCopy() {
  if (!current) current = findCurrentCopy();
  return current;
}

// Keeps a new copy when the server has files that differ from the current copy's (or there is no
// copy yet); then the older copies go.
async function refresh() {
  const copy = await currentCopy();
  const answers = await Promise.all(PAGE_FILES.map((file) => fetch(file, { cache: 'no-cache' })));
  if (answers.some((answer) => !answer.ok)) return;
  let changed = !copy;
  for (let i = 0; i < PAGE_FILES.length && !changed; i += 1) {
    const kept = await copy.match(PAGE_FILES[i]);
    const tag = answers[i].headers.get('ETag');
    changed = !kept || !tag || kept.headers.get('ETag') !== tag;
  }
  if (!changed) return;
  const name = PREFIX + String(Date.now()).padStart(16, '0');
  const fresh = await caches.open(name);
  const pageByName = answers[PAGE_FILES.indexOf(PAGE)].clone();
  await Promise.all(PAGE_FILES.map((file, i) => fresh.put(file, answers[i])));
  await fresh.put(PAGE_BY_NAME, pageByName);
  await fresh.put(COMPLETE, new Response(''));
  current = Promise.resolve(fresh);
  for (const old of await caches.keys()) if (old !== name) await caches.delete(old);
}

// The check for a new copy at a navigation waits until the page has shown its first frame (it says
// so), or a few seconds at most, so that it takes nothing from the page's start.
const CHECK_AT_THE_LATEST_MS = 3000;
const pagesStarting = new Map(); // client id -> what lets its check go

function whenPageStarted(clientId) {
  return new Promise((resolve) => {
    const go = () => {
      clearTimeout(timer);
      pagesStarting.delete(clientId);
      resolve();
    };
    const timer = setTimeout(go, CHECK_AT_THE_LATEST_MS);
    if (clientId) pagesStarting.set(clientId, go);
  });
}

self.addEventListener('message', (event) => {
  const go = event.data === 'first-frame' && event.source ? pagesStarting.get(event.source.id) : null;
  if (go) go();
});

self.addEventListener('install', (event) => {
  event.waitUntil(refresh().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

async function answer(request, copy) {
  const kept = await copy;
  const found = kept ? await kept.match(request, { ignoreSearch: true }) : null;
  if (found) return found;
  const fetched = await fetch(request);
  const file = new URL(request.url).pathname.split('/').pop();
  if (kept && fetched.ok && KEPT_WHEN_USED.includes(file)) await kept.put(file, fetched.clone()).catch(() => {});
  return fetched;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  let copy = copyOfPage.get(event.clientId) || currentCopy();
  if (request.mode === 'navigate') {
    copy = currentCopy();
    if (event.resultingClientId) {
      copyOfPage.set(event.resultingClientId, copy);
      if (copyOfPage.size > PAGES_REMEMBERED) copyOfPage.delete(copyOfPage.keys().next().value);
    }
    event.waitUntil(whenPageStarted(event.resultingClientId).then(refresh).catch(() => {}));
  }
  event.respondWith(answer(request, copy));
});
