// Keeps the page's own files so that it opens without a network after a first visit. Each request
// goes to the network first (a rebuilt page is picked up at once, the server answers "not
// modified" when nothing changed) and falls back to the copy kept from the last answer.
'use strict';

const CACHE = 'tessoly-page';
const PAGE_FILES = [
  './', 'index.html', 'style.css', 'folder.js', 'page.js', 'touch.js',
  'tessoly-web.js', 'tessoly-web.wasm', 'manifest.webmanifest', 'icon.svg',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(PAGE_FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          event.waitUntil(caches.open(CACHE).then((cache) => cache.put(request, copy)));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error()))
  );
});
