// Loading the program: its module, whose compilation the top of the page began (early-start.js),
// is instantiated while this tab waits for the folder; the program starts once the page says that
// the folder is ready for it. The service worker that keeps the page's files for the next
// visit is registered once the first frame is shown, so that its fetches do not delay it.
(function (root) {
  'use strict';

  // page: what the program calls (Module.tessolyPage); module: a promise of the compiled
  // WebAssembly module; folderForStart(fs): a promise that resolves once the program may start
  // in the folder.
  function load({ page, module, folderForStart, onRunning, onAbort }) {
    root.Module = {
      tessolyPage: page,
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
      instantiateWasm(imports, receiveInstance) {
        module
          .then((compiled) => WebAssembly.instantiate(compiled, imports).then((instance) => receiveInstance(instance, compiled)))
          .catch((error) => onAbort('its code could not be loaded (' + error.message + ')'));
        return {}; // the exports come with receiveInstance
      },
      preInit: [
        () => {
          const fs = root.Module.FS;
          root.Module.addRunDependency('tessoly-folder');
          folderForStart(fs).then(() => root.Module.removeRunDependency('tessoly-folder'));
        },
      ],
      onRuntimeInitialized: onRunning,
      onAbort,
    };
  }

  // The service worker fetches the page's files once more to keep them: only once the page is up
  // and its first frame shown. A worker that answered this page is told so: it then asks the server
  // whether the page changed.
  let workerRegistered = false;
  function registerServiceWorker() {
    if (workerRegistered || !('serviceWorker' in navigator)) return;
    workerRegistered = true;
    if (navigator.serviceWorker.controller) navigator.serviceWorker.controller.postMessage('first-frame');
    const register = () => navigator.serviceWorker.register('service-worker.js').catch(() => {});
    if (document.readyState === 'complete') setTimeout(register, 0);
    else root.addEventListener('load', register, { once: true });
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

  root.TessolyLoading = { load, registerServiceWorker, askForPersistentStorage };
})(self);
