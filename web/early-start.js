// What the page's start waits for longest begins at the top of the page, before the rest of it is
// parsed and before the program's code has arrived: the program's module is fetched and compiled,
// the folder's lock is asked for, the folder's database opened, and, once the lock is this tab's,
// the folder read. The page (page.js, loading.js) takes them up when its own scripts run. Where this
// browser never kept a file of the folder, the program need not wait for any of it (page.js).
(function (root) {
  'use strict';

  const FOLDER = '/tessoly'; // the program's current folder, also the name of its database
  const MODULE = 'tessoly-web.wasm';
  performance.mark('tessoly-early-start'); // for the benchmark

  // Compiled while it streams in; a server that sends it under another type still gets it compiled
  // from its bytes.
  function compileModule() {
    const fetchModule = () => fetch(MODULE, { credentials: 'same-origin' });
    if (typeof WebAssembly.compileStreaming !== 'function') {
      return fetchModule().then((answer) => answer.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes));
    }
    return WebAssembly.compileStreaming(fetchModule()).catch(() =>
      fetchModule().then((answer) => answer.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)));
  }

  const module = compileModule();
  module.catch(() => {}); // the program's loading reports it

  // Opening the database reads nothing, so it need not wait for the lock; the read does, so that a
  // tab never works on a stale folder. Both are asked for at once: the read waits for the later
  // answer, the lock's after a reload, the database's on a first visit (the bench's steps).
  const lock = TessolyFolderLock.askIfFree(root.navigator.locks);
  const database = TessolyFolder.openDatabase(FOLDER, root.indexedDB);
  // A failure to open it is the folder's read's to report.
  database.then(() => performance.mark('tessoly-database-open'), () => {});
  // {letGo, reading}: the lock is this tab's and the folder's read has begun; null: another tab has it.
  const firstTurn = lock.then((letGo) => {
    if (!letGo) return null;
    performance.mark('tessoly-folder-ours');
    const reading = TessolyFolder.readFolder(FOLDER, root.indexedDB, database);
    reading.then(() => performance.mark('tessoly-folder-read'), () => {});
    reading.catch(() => {}); // a failure is the folder's to report, once the program exists
    return { letGo, reading };
  });

  // A page that its service worker answers was here before: its folder may hold files, and local
  // storage, which takes milliseconds to open in a new tab, is not asked.
  function emptyFolderLikely() {
    const worker = root.navigator.serviceWorker;
    if (worker && worker.controller) return false;
    try {
      return !TessolyFolder.mayHoldFiles(root.localStorage);
    } catch (error) {
      return false; // a browser that refuses local storage to the page
    }
  }

  root.TessolyEarlyStart = { FOLDER, module, database, firstTurn, emptyFolderLikely: emptyFolderLikely() };
})(self);
