// Loading the program: its module is fetched and compiled while this tab waits for the folder; the
// folder goes into the program's file system before the program starts. The service worker that
// keeps the page's files for the next visit is registered once the page is up.
(function (root) {
  'use strict';

  // page: what the program calls (Module.tessolyPage); folderRead: a promise that resolves, once
  // this tab owns the folder, to {reading} (the folder's read from the database, begun);
  // openFolder(fs, reading): a promise that resolves once the folder is in the file system.
  function load({ page, folderRead, openFolder, onRunning, onAbort }) {
    root.Module = {
      tessolyPage: page,
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
      preInit: [
        () => {
          const fs = root.Module.FS;
          root.Module.addRunDependency('tessoly-folder');
          folderRead
            .then(({ reading }) => openFolder(fs, reading))
            .then(() => root.Module.removeRunDependency('tessoly-folder'));
        },
      ],
      onRuntimeInitialized: onRunning,
      onAbort,
    };
    // The service worker fetches the page's files once more to keep them: only after the page is up.
    root.addEventListener('load', () => {
      if ('serviceWorker' in navigator) navigator.serviceWorker.register('service-worker.js').catch(() => {});
    });
  }

  // The browser may clear a site's storage when space runs low, unless it made it persistent; the
  // note says which.
  function askForPersistentStorage(note) {
    if (!navigator.storage || !navigator.storage.persist) {
      note.textContent = 'This browser may clear these files when it runs low on space: download what matters.';
      return;
    }
    navigator.storage.persist().then((granted) => {
      note.dataset.persistent = String(granted);
      note.textContent = granted
        ? 'The browser keeps these files until you delete them (persistent storage granted).'
        : 'The browser may clear these files when it runs low on space (persistent storage not granted): download what matters.';
    }, () => {});
  }

  root.TessolyLoading = { load, askForPersistentStorage };
})(self);
