// The page around the tessoly program: its canvas, keyboard and mouse, the folder it works in
// (kept in the browser's IndexedDB), the file bar, and the "Start again" button.
'use strict';

(function () {
  const FOLDER = '/tessoly'; // the program's current folder, mounted from IndexedDB
  const MARKER_KEY = 'tessoly.loadedSet'; // the set that was loaded when the files were last saved
  const SCREEN_WIDTH = 320;
  const SCREEN_HEIGHT = 200;

  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const messageLine = document.getElementById('message');
  const startAgainButton = document.getElementById('start-again');
  const fileList = document.getElementById('file-list');
  const uploadInput = document.getElementById('upload');

  // ---- Input: a queue of records the program takes one at a time ----------------------------
  const KEY = 1;
  const MOVE = 2;
  const BUTTONS = 3;
  const queue = [];
  let wakeProgram = null;
  let pointerX = -1;
  let pointerY = -1;
  let buttons = 0;

  function queueInput(kind, a, b) {
    const last = queue[queue.length - 1];
    if (kind === MOVE && last && last.kind === MOVE) {
      last.a = a; // only the latest position of a run of moves matters
      last.b = b;
    } else {
      queue.push({ kind, a, b, c: 0 });
    }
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
    if (operatesControl(event)) return;
    const meaning = TessolyKeys.translateKey(event);
    if (!meaning) return;
    event.preventDefault();
    if (meaning.fullscreen) {
      if (!event.repeat) toggleFullscreen();
      return;
    }
    const bytes = meaning.keyString;
    queueInput(KEY, bytes[0], bytes.length > 1 ? bytes[1] : -1);
  });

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
  canvas.addEventListener('pointermove', pointerEvent);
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
    canvas.dataset.frames = String(+(canvas.dataset.frames || 0) + 1);
  }

  // The largest whole multiple of 320x200 device pixels that fits the stage.
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const box = stage.getBoundingClientRect();
    const scale = Math.max(1, Math.floor(Math.min((box.width * ratio) / SCREEN_WIDTH, (box.height * ratio) / SCREEN_HEIGHT)));
    canvas.style.width = (SCREEN_WIDTH * scale) / ratio + 'px';
    canvas.style.height = (SCREEN_HEIGHT * scale) / ratio + 'px';
  }
  new ResizeObserver(fitCanvas).observe(stage);
  window.addEventListener('resize', fitCanvas);
  fitCanvas();

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
  }

  // The program's message (an error that ended it), with a lasting note about the storage under it.
  let programMessage = '';
  let storageNote = '';

  function showMessage(text) {
    programMessage = text;
    const shown = [programMessage, storageNote].filter((line) => line !== '').join('\n');
    messageLine.textContent = shown;
    messageLine.hidden = shown === '';
  }

  function noteStorageProblem(text) {
    storageNote = text;
    showMessage(programMessage);
  }

  // ---- Files: the folder in IndexedDB, saved whenever it changed -----------------------------
  let savedSignature = null; // the folder as IndexedDB holds it
  let listedSignature = null; // the folder as the file bar lists it
  let wantedMarker = readMarker(); // the loaded set as the program last told it
  let savedMarker = wantedMarker;
  let saving = false;
  let saveAgain = false;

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

  function signatureOf(files) {
    return files.map((f) => f.name + '\u0000' + f.size + '\u0000' + f.time).join('\u0001');
  }

  function readMarker() {
    try {
      return localStorage.getItem(MARKER_KEY) || '';
    } catch (error) {
      return '';
    }
  }

  function writeMarker(marker) {
    try {
      if (marker) localStorage.setItem(MARKER_KEY, marker);
      else localStorage.removeItem(MARKER_KEY);
    } catch (error) {
      // Without local storage a reloaded page finds the loaded set in default.bak instead.
    }
  }

  // Saves the folder to IndexedDB when it changed since the last save. Cheap when nothing did:
  // a look at the names, sizes and times of a handful of files in memory.
  function saveFiles() {
    const files = folderFiles();
    const signature = signatureOf(files);
    if (signature !== listedSignature) listFiles(files, signature);
    if (signature === savedSignature && wantedMarker === savedMarker) return;
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    const marker = wantedMarker;
    FS().syncfs(false, (error) => {
      saving = false;
      if (error) {
        noteStorageProblem('The files could not be kept in this browser: ' + error);
      } else {
        if (storageNote) noteStorageProblem('');
        savedSignature = signature;
        savedMarker = marker;
        writeMarker(marker); // only now does IndexedDB hold the files that the marker speaks of
      }
      if (saveAgain) {
        saveAgain = false;
        saveFiles();
      }
    });
  }

  function formatSize(bytes) {
    return bytes < 10240 ? bytes + ' B' : Math.round(bytes / 1024) + ' KB';
  }

  function listFiles(files, signature) {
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
        size.textContent = formatSize(file.size);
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
    const bytes = FS().readFile(FOLDER + '/' + name);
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
      saveFiles();
    }
    canvas.focus({ preventScroll: true });
  }

  uploadInput.addEventListener('change', async () => {
    const chosen = Array.from(uploadInput.files || []);
    uploadInput.value = '';
    for (const file of chosen) {
      const name = file.name.replace(/^.*[\\/]/, '');
      if (name === '' || name === '.' || name === '..') continue;
      try {
        FS().writeFile(FOLDER + '/' + name, new Uint8Array(await file.arrayBuffer()));
      } catch (error) {
        noteStorageProblem('Cannot store ' + name + ' in this browser.');
      }
    }
    saveFiles();
    canvas.focus({ preventScroll: true });
  });

  // ---- What the program calls (src/host/web/page_bridge.cpp) ---------------------------------
  const page = {
    takeInput() {
      return queue.shift() || null;
    },
    inputPending() {
      return queue.length > 0;
    },
    // The program has nothing to do until input comes: save what changed, then sleep.
    nextInput() {
      saveFiles();
      if (queue.length > 0) return Promise.resolve();
      return new Promise((resolve) => {
        wakeProgram = resolve;
        setProgramState('asleep');
      });
    },
    showFrame,
    rememberLoadedSet(name, tileCount) {
      wantedMarker = name ? JSON.stringify({ name, tileCount }) : '';
    },
    loadedSetAtLastSave() {
      try {
        const set = JSON.parse(savedMarker || 'null');
        return set && typeof set.name === 'string' ? set : null;
      } catch (error) {
        return null;
      }
    },
    showMessage,
    startAgain() {
      saveFiles();
      setProgramState('ended');
      startAgainButton.hidden = false;
      startAgainButton.focus({ preventScroll: true });
      return new Promise((resolve) => {
        startAgainButton.onclick = () => {
          startAgainButton.onclick = null;
          startAgainButton.hidden = true;
          queue.length = 0; // keys pressed in between belong to no one
          setProgramState('busy');
          canvas.focus({ preventScroll: true });
          resolve();
        };
      });
    },
  };

  // ---- Start: mount the folder, fill it from IndexedDB, then run the program -----------------
  window.Module = {
    tessolyPage: page,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    preRun: [
      () => {
        const fs = Module.FS;
        fs.mkdir(FOLDER);
        fs.mount(fs.filesystems.IDBFS, {}, FOLDER);
        Module.addRunDependency('tessoly-folder');
        fs.syncfs(true, (error) => {
          if (error) noteStorageProblem('The files cannot be kept in this browser (' + error + '); they last until the page closes.');
          fs.chdir(FOLDER);
          savedSignature = signatureOf(folderFiles());
          Module.removeRunDependency('tessoly-folder');
        });
      },
    ],
    onRuntimeInitialized: () => {
      document.body.classList.add('running');
      canvas.focus({ preventScroll: true });
    },
    onAbort: (what) => showMessage('Tessoly stopped: ' + what),
  };
})();
