// The page around the tessoly program: its canvas, keyboard and mouse, the folder it works in
// (kept in the browser's IndexedDB by folder.js), the file bar, and the "Start again" button.
'use strict';

(function () {
  const FOLDER = '/tessoly'; // the program's current folder, kept in the browser
  const FOLDER_LOCK = 'tessoly-folder'; // held by the one tab that works on the folder
  // The store's own notes beside the work file (the loaded set's name, the tile on the screen): the
  // folder keeps them like any file, but the file bar does not list them.
  const STORE_NOTES = ['default.nam', 'default.cur'];
  const SCREEN_WIDTH = 320;
  const SCREEN_HEIGHT = 200;

  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const messageLine = document.getElementById('message');
  const startAgainButton = document.getElementById('start-again');
  const fileList = document.getElementById('file-list');
  const uploadInput = document.getElementById('upload');
  const folderProblem = document.getElementById('folder-problem');
  const keepingNote = document.getElementById('keeping');
  const textField = document.getElementById('type-here');

  // ---- Input: a queue of records the program takes one at a time ----------------------------
  const KEY = 1;
  const MOVE = 2;
  const BUTTONS = 3;
  const QUIT = 4; // the page goes away: the program ends as when its window is closed
  const queue = [];
  let wakeProgram = null;
  let pointerX = -1;
  let pointerY = -1;
  let buttons = 0;

  function queueInput(kind, a, b) {
    queue.push({ kind, a, b, c: 0 }); // every move too: a stroke paints each position in turn
    if (wakeProgram) {
      setProgramState('busy');
      const wake = wakeProgram;
      wakeProgram = null;
      wake();
    }
  }

  // What the program is doing, for anyone who watches the page (the end-to-end test does):
  // loading, busy, asleep (waiting for input with none queued) or ended (after the closing screen).
  function setProgramState(state) {
    document.body.dataset.program = state;
  }

  // The keys that work a focused button or link of the file bar stay theirs; every other key goes
  // to the program wherever the focus is.
  function operatesControl(event) {
    const target = event.target;
    return target instanceof HTMLElement && target.matches('input, button, select, textarea, a[href]') &&
      (event.key === 'Enter' || event.key === ' ' || event.key === 'Tab');
  }

  document.addEventListener('keydown', (event) => {
    if (operatesControl(event) || event.target === textField) return;
    // The program says what a key means (src/host/web/browser_keys.cpp); until it runs, keys stay
    // the browser's.
    const meaning = page.keyMeaning ? page.keyMeaning(event) : null;
    if (!meaning) return;
    event.preventDefault();
    if (meaning.fullscreen) {
      if (!event.repeat) toggleFullscreen();
      return;
    }
    sendKey(meaning.keyString);
  });

  function sendKey(bytes) {
    queueInput(KEY, bytes[0], bytes.length > 1 ? bytes[1] : -1);
  }

  function screenPosition(event) {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - box.left) * SCREEN_WIDTH) / box.width);
    const y = Math.floor(((event.clientY - box.top) * SCREEN_HEIGHT) / box.height);
    return [Math.min(Math.max(x, 0), SCREEN_WIDTH - 1), Math.min(Math.max(y, 0), SCREEN_HEIGHT - 1)];
  }

  // MouseEvent.buttons has the mouse driver's bits: 1 left, 2 right, 4 middle.
  function pointerEvent(event) {
    const [x, y] = screenPosition(event);
    if (x !== pointerX || y !== pointerY) {
      pointerX = x;
      pointerY = y;
      queueInput(MOVE, x, y);
    }
    const mask = event.buttons & 7;
    if (mask !== buttons) {
      buttons = mask;
      queueInput(BUTTONS, mask, 0);
    }
  }

  canvas.addEventListener('pointerdown', (event) => {
    canvas.setPointerCapture(event.pointerId); // a drag that leaves the canvas still ends here
    canvas.focus({ preventScroll: true });
    event.preventDefault();
    pointerEvent(event);
  });
  // The browser hands over the moves since the last event in one: each of them goes to the program.
  canvas.addEventListener('pointermove', (event) => {
    const moves = event.getCoalescedEvents ? event.getCoalescedEvents() : [];
    for (const move of moves.length > 0 ? moves : [event]) pointerEvent(move);
  });
  canvas.addEventListener('pointerup', pointerEvent);
  canvas.addEventListener('pointercancel', () => releaseButtons());
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  canvas.addEventListener('mousedown', (event) => event.preventDefault()); // no middle-button scrolling
  canvas.addEventListener('auxclick', (event) => event.preventDefault());
  // A release that happens in another window never arrives: let go of held buttons.
  window.addEventListener('blur', () => releaseButtons());

  function releaseButtons() {
    if (buttons === 0) return;
    buttons = 0;
    queueInput(BUTTONS, 0, 0);
  }

  // ---- The screen: frames drawn at the next repaint, scaled by a whole factor ----------------
  let image = null;
  let repaintRequested = false;

  function showFrame(bytes, width, height) {
    if (!image || image.width !== width || image.height !== height) image = new ImageData(width, height);
    image.data.set(bytes);
    if (!repaintRequested) {
      repaintRequested = true;
      requestAnimationFrame(paint);
    }
  }

  function paint() {
    repaintRequested = false;
    if (canvas.width !== image.width || canvas.height !== image.height) {
      canvas.width = image.width;
      canvas.height = image.height;
    }
    context.putImageData(image, 0, 0);
    if (!canvas.dataset.frames) performance.mark('tessoly-first-frame'); // for the benchmark
    canvas.dataset.frames = String(+(canvas.dataset.frames || 0) + 1);
  }

  // The largest whole multiple of 320x200 device pixels that fits the stage. On a touch screen,
  // where that leaves a grid cell (10 screen pixels) under 24 CSS pixels, too small for a finger,
  // the screen takes all the room there is instead, at a scale that need not be whole; or the
  // zoomed view (touch.js) sets a scale of its own, and the stage scrolls.
  const FINGER_CELL = 24;
  const touchScreen = window.matchMedia('(pointer: coarse)');
  let zoomedScale = () => 0; // CSS pixels a screen pixel while the view is zoomed, else 0
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const box = stage.getBoundingClientRect();
    const fits = Math.min(box.width / SCREEN_WIDTH, box.height / SCREEN_HEIGHT);
    let scale = Math.max(1, Math.floor(fits * ratio)) / ratio;
    if (touchScreen.matches && 10 * scale < FINGER_CELL && fits > scale) scale = fits;
    scale = zoomedScale() || scale;
    canvas.style.width = SCREEN_WIDTH * scale + 'px';
    canvas.style.height = SCREEN_HEIGHT * scale + 'px';
  }
  new ResizeObserver(fitCanvas).observe(stage);
  window.addEventListener('resize', fitCanvas);
  fitCanvas();

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
  }

  // The program's message under the screen (an error that ended it).
  function showMessage(text) {
    messageLine.textContent = text;
    messageLine.hidden = text === '';
  }

  // The file bar's lasting note about the folder (a keep the browser refused, a failed upload).
  let storageNote = '';
  function noteStorageProblem(text) {
    storageNote = text;
    folderProblem.textContent = text;
    folderProblem.hidden = text === '';
  }

  // ---- Files: the folder, kept in the browser whenever it changed ----------------------------
  let folder = null; // made once this tab owns the folder
  let listedSignature = null; // the folder as the file bar lists it

  function FS() {
    return Module.FS;
  }

  function folderFiles() {
    const fs = FS();
    const files = [];
    for (const name of fs.readdir(FOLDER)) {
      if (name === '.' || name === '..') continue;
      const stat = fs.stat(FOLDER + '/' + name);
      if (fs.isFile(stat.mode)) files.push({ name, size: stat.size, time: stat.mtime.getTime() });
    }
    files.sort((a, b) => a.name.localeCompare(b.name, undefined, { sensitivity: 'base' }));
    return files;
  }

  // The set the program has loaded, as the program says: null, or {name, content()}.
  function loadedSet() {
    const set = page.loadedSet ? page.loadedSet() : null;
    return set ? { name: set.name.replace(/^\.[\\/]/, ''), content: set.content } : null;
  }

  // The file bar's lasting note when the folder could not be kept; cleared by the next keep.
  function noteKeep(problem) {
    document.body.dataset.folder = problem !== '' ? 'failed' : folder.unkept() ? 'keeping' : 'kept';
    if (problem === '') {
      if (storageNote) noteStorageProblem('');
    } else {
      noteStorageProblem('The files could not be kept in this browser (' + problem + '). Download what matters.');
    }
    return problem;
  }

  // Keeps the folder as it is now; resolves to '' or the program's message for the refusal.
  function keepFolder() {
    listChangedFiles();
    if (!folder) return Promise.resolve('');
    // A page that is going away cannot wait for the database: what the program writes on its way
    // out (the tile on screen, the loaded set handed back) goes into local storage at once.
    if (leaving) return Promise.resolve(folder.saveUnkept() ? '' : 'Disk full');
    // A keep with nothing to write says nothing: a refusal stays noted until a write succeeds.
    if (!folder.unkept()) return folder.keep();
    document.body.dataset.folder = 'keeping';
    return folder.keep().then(noteKeep, () => noteKeep('Device I/O error'));
  }

  function listChangedFiles() {
    const files = folderFiles();
    const loaded = loadedSet();
    const listed = loaded && files.some((file) => file.name === loaded.name);
    const loadedSize = listed ? contentOf(loaded.name, loaded).length : 0;
    const signature = JSON.stringify([files, loaded && loaded.name, loadedSize]);
    if (signature !== listedSignature) {
      listFiles(files.filter((file) => !STORE_NOTES.includes(file.name)), loaded, loadedSize, signature);
    }
  }

  function formatSize(bytes) {
    return bytes < 10240 ? bytes + ' B' : Math.round(bytes / 1024) + ' KB';
  }

  // While a set is loaded, the work file holds it and its own name is an empty placeholder: the
  // file bar shows and hands out the set under its name with the content the program would hand
  // back now.
  function contentOf(name, loaded = loadedSet()) {
    const content = loaded && name === loaded.name ? loaded.content() : null;
    return content || FS().readFile(FOLDER + '/' + name);
  }

  function listFiles(files, loadedNow, loadedSize, signature) {
    listedSignature = signature;
    fileList.replaceChildren(
      ...files.map((file) => {
        const item = document.createElement('li');
        item.dataset.name = file.name;
        const name = document.createElement('span');
        name.className = 'name';
        name.textContent = file.name;
        const size = document.createElement('span');
        size.className = 'size';
        const loaded = loadedNow !== null && loadedNow.name === file.name;
        size.textContent = formatSize(loaded ? loadedSize : file.size) + (loaded ? ', loaded' : '');
        const download = document.createElement('button');
        download.className = 'download';
        download.textContent = 'Download';
        download.title = 'Download ' + file.name;
        download.addEventListener('click', () => downloadFile(file.name));
        const remove = document.createElement('button');
        remove.className = 'delete';
        remove.textContent = 'Delete';
        remove.title = 'Delete ' + file.name;
        remove.addEventListener('click', () => deleteFile(file.name));
        item.append(name, size, download, remove);
        return item;
      })
    );
  }

  function downloadFile(name) {
    const bytes = contentOf(name);
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    canvas.focus({ preventScroll: true });
  }

  function deleteFile(name) {
    if (window.confirm('Delete ' + name + ' from this browser?')) {
      try {
        FS().unlink(FOLDER + '/' + name);
      } catch (error) {
        noteStorageProblem('Cannot delete ' + name + '.');
      }
      keepFolder();
    }
    canvas.focus({ preventScroll: true });
  }

  // Files chosen with the button or dropped anywhere on the page go into the folder; a name that is
  // taken is replaced only when the user says so.
  async function uploadFiles(chosen) {
    if (!folder) return;
    for (const file of chosen) {
      const name = file.name.replace(/^.*[\\/]/, '');
      if (name === '' || name === '.' || name === '..') continue;
      const path = FOLDER + '/' + name;
      if (FS().analyzePath(path).exists && !window.confirm('Replace ' + name + ' in this browser with the file you chose?')) {
        continue;
      }
      try {
        FS().writeFile(path, new Uint8Array(await file.arrayBuffer()));
      } catch (error) {
        noteStorageProblem('Cannot store ' + name + ' in this browser.');
      }
    }
    keepFolder();
    canvas.focus({ preventScroll: true });
  }

  uploadInput.addEventListener('change', () => {
    const chosen = Array.from(uploadInput.files || []);
    uploadInput.value = '';
    uploadFiles(chosen);
  });

  // A file dropped on the page is uploaded, not opened by the browser.
  document.addEventListener('dragover', (event) => {
    if (!event.dataTransfer || !Array.from(event.dataTransfer.types).includes('Files')) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', (event) => {
    if (!event.relatedTarget) document.body.classList.remove('dropping');
  });
  document.addEventListener('drop', (event) => {
    document.body.classList.remove('dropping');
    if (!event.dataTransfer || event.dataTransfer.files.length === 0) return;
    event.preventDefault();
    uploadFiles(Array.from(event.dataTransfer.files));
  });

  // The browser may clear a site's storage when space runs low, unless it made it persistent.
  function askForPersistentStorage() {
    if (!navigator.storage || !navigator.storage.persist) {
      keepingNote.textContent = 'This browser may clear these files when it runs low on space: download what matters.';
      return;
    }
    navigator.storage.persist().then((granted) => {
      keepingNote.dataset.persistent = String(granted);
      keepingNote.textContent = granted
        ? 'The browser keeps these files until you delete them (persistent storage granted).'
        : 'The browser may clear these files when it runs low on space (persistent storage not granted): download what matters.';
    }, () => {});
  }

  // ---- What the program calls (src/host/web/page_bridge.cpp, folder_sync.js) ---------------
  let programEnded = false;

  const page = {
    takeInput() {
      return queue.shift() || null;
    },
    inputPending() {
      return queue.length > 0;
    },
    // The program has nothing to do until input comes: keep what changed, then sleep.
    nextInput() {
      keepFolder();
      if (queue.length > 0) return Promise.resolve();
      return new Promise((resolve) => {
        wakeProgram = resolve;
        setProgramState('asleep');
      });
    },
    showFrame,
    keepFolder,
    // Set by the program (src/host/web/page_bridge.cpp): which set is loaded, and its content.
    loadedSet: null,
    showMessage,
    startAgain() {
      programEnded = true;
      keepFolder();
      if (leaving) {
        // The page is going away: what could not be written yet waits in local storage.
        folder.saveUnkept();
        return new Promise(() => {});
      }
      setProgramState('ended');
      startAgainButton.hidden = false;
      startAgainButton.focus({ preventScroll: true });
      return new Promise((resolve) => {
        startAgainButton.onclick = () => {
          startAgainButton.onclick = null;
          startAgainButton.hidden = true;
          queue.length = 0; // keys pressed in between belong to no one
          programEnded = false;
          setProgramState('busy');
          canvas.focus({ preventScroll: true });
          resolve();
        };
      });
    },
  };

  // ---- Leaving: a reload or a closed tab ends the program as closing its window does ---------
  let leaving = false;

  // Asks only while a write is not kept yet: leaving now could lose it.
  window.addEventListener('beforeunload', (event) => {
    if (folder && folder.unkept()) {
      event.preventDefault();
      event.returnValue = '';
    }
  });

  // The program takes the quit request right after this handler (its wake-up runs before the page
  // goes): it stores what it holds and ends, and startAgain puts what is not kept by then into
  // local storage.
  window.addEventListener('pagehide', () => {
    if (!folder || leaving) return;
    leaving = true;
    folder.saveUnkept(); // in case the program cannot take the request before the page goes
    if (!programEnded) queueInput(QUIT, 0, 0);
  });

  // ---- Start: one tab owns the folder; it fills the folder, then runs the program ------------
  // The folder is read only once this tab owns it, so a tab that waited never works on a stale view.
  function whenFolderIsOurs(start) {
    if (!navigator.locks) {
      start();
      return;
    }
    navigator.locks.request(FOLDER_LOCK, { ifAvailable: true }, (lock) => {
      if (lock) {
        start();
        return new Promise(() => {}); // held while the page lives
      }
      document.body.dataset.program = 'elsewhere';
      showMessage('Tessoly is open in another tab or window. It starts here when that one is closed.');
      return navigator.locks.request(FOLDER_LOCK, () => {
        showMessage('');
        setProgramState('loading');
        start();
        return new Promise(() => {});
      });
    });
  }

  // The folder is read from the browser's store while the program's code is still on its way.
  const folderRead = new Promise((resolve) =>
    whenFolderIsOurs(() => {
      const reading = TessolyFolder.readFolder(FOLDER, window.indexedDB);
      reading.catch(() => {}); // a failure is the folder's to report, once the program exists
      resolve({ reading }); // the promise itself, not what it resolves to
    })
  );

  window.Module = {
    tessolyPage: page,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    // The folder goes into the program's file system once both exist.
    preInit: [
      () => {
        const fs = Module.FS;
        fs.mkdir(FOLDER);
        Module.addRunDependency('tessoly-folder');
        folderRead.then(({ reading }) => {
          let storage = null;
          try {
            storage = window.localStorage;
          } catch (error) {
            storage = null;
          }
          const opening = TessolyFolder.createFolder(fs, FOLDER, storage, window.indexedDB, { reading });
          opening.open().then((problem) => {
            if (problem) noteStorageProblem('The files cannot be kept in this browser (' + problem + '); they last until the page closes.');
            folder = opening;
            fs.chdir(FOLDER);
            listChangedFiles();
            Module.removeRunDependency('tessoly-folder');
          });
        });
      },
    ],
    onRuntimeInitialized: () => {
      document.body.classList.add('running');
      canvas.focus({ preventScroll: true });
    },
    onAbort: (what) => showMessage('Tessoly stopped: ' + what),
  };

  askForPersistentStorage();
  // The service worker fetches the page's files once more to keep them: only after the page is up.
  window.addEventListener('load', () => {
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('service-worker.js').catch(() => {});
  });
  window.TessolyPage = {
    sendKey,
    focusScreen: () => canvas.focus({ preventScroll: true }),
    // The zoomed view's scale: `scaleNow` answers the scale it wants, or 0 for the fitted screen.
    zoomScreen(scaleNow) {
      zoomedScale = scaleNow;
      fitCanvas();
    },
  };
})();
