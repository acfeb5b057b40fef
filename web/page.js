// The page around the tessoly program: its canvas, what the program calls, the folder it works in
// and the tab's notices. The input (input.js), the folder's store (folder.js), its lock
// (folder-lock.js), the file bar (file-bar.js) and the loading (loading.js) have files of their own.
'use strict';

(function () {
  const { INPUT_KIND, STORE_FILE, keyMeaningOf } = TessolyBridge;
  const early = TessolyEarlyStart; // begun at the top of the page (early-start.js)
  const FOLDER = early.FOLDER; // the program's current folder, kept in the browser
  // The store's own notes beside the work file (the loaded set's name, the tile on the screen): the
  // folder keeps them like any file, but the file bar does not list them.
  const STORE_NOTES = [STORE_FILE.LOADED_NAME_FILE, STORE_FILE.SIDE_RECORD_NAME];
  // The work file: listed once it holds tiles (on a first visit it is empty until a tile is stored).
  const WORK_FILE = STORE_FILE.WORK_FILE_NAME;
  const SCREEN_WIDTH = 320;
  const SCREEN_HEIGHT = 200;

  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const messageLine = document.getElementById('message');
  const tabNote = document.getElementById('tab-note');
  const takeOverButton = document.getElementById('take-over');
  const startAgainButton = document.getElementById('start-again');
  const uploadInput = document.getElementById('upload');
  const uploadNoteLine = document.getElementById('upload-note');
  const folderProblem = document.getElementById('folder-problem');
  const keepingNote = document.getElementById('keeping');
  const textField = document.getElementById('type-here');

  const focusScreen = () => canvas.focus({ preventScroll: true });

  // What the program is doing, for anyone who watches the page (the tests do): loading, busy,
  // asleep (waiting for input with none queued), ended (after the closing screen), elsewhere
  // (another tab has the folder) or moved (another tab took it over). A running program's states
  // leave the page's text to whenShown below: the program sleeps before the browser paints its first
  // frame, and text laid out by then would hold that frame up.
  function setProgramState(state) {
    document.body.dataset.program = state;
    if (state !== 'loading' && state !== 'busy' && state !== 'asleep') endStarting();
  }

  // Until the program's first frame the page lays out no text (style.css): in a new tab the first
  // text laid out loads the fonts, tens of milliseconds in front of the program's start. The note
  // that Tessoly is loading shows only when the start takes a while.
  const SLOW_START_MS = 500;
  const slowStart = setTimeout(() => document.body.classList.add('slow-start'), SLOW_START_MS);
  function endStarting() {
    clearTimeout(slowStart);
    document.body.classList.remove('starting', 'slow-start');
  }

  // ---- Input: a queue of records the program takes one at a time ----------------------------
  const queue = TessolyInput.createInputQueue();
  const pointer = TessolyInput.createPointer(queue);

  function sendKey(bytes) {
    queue.push(INPUT_KIND.KEY, bytes[0], bytes.length > 1 ? bytes[1] : -1);
  }

  // The program says what a key means (src/host/web/browser_keys.cpp); until it runs, keys stay
  // the browser's.
  TessolyInput.listen({
    canvas, textField, queue, pointer, sendKey, toggleFullscreen,
    keyMeaning: (event) => (page.keyNumber ? keyMeaningOf(page.keyNumber(event)) : null),
  });

  // ---- The screen: frames drawn at the next repaint, scaled by a whole factor ----------------
  let image = null;
  let repaintRequested = false;
  const paintWatchers = []; // they copy from the canvas after each paint (touch.js)

  function showFrame(bytes, width, height) {
    if (guess === 'wrong') return; // a program that started on a wrong guess ends unseen
    if (!image) performance.mark('tessoly-program-frame'); // for the benchmark: painted at the next repaint
    if (!image || image.width !== width || image.height !== height) image = new ImageData(width, height);
    image.data.set(bytes);
    if (!repaintRequested) {
      repaintRequested = true;
      requestAnimationFrame(paint);
    }
  }

  function paint() {
    repaintRequested = false;
    if (guess === 'wrong') return;
    if (canvas.width !== image.width || canvas.height !== image.height) {
      canvas.width = image.width;
      canvas.height = image.height;
    }
    context.putImageData(image, 0, 0);
    for (const painted of paintWatchers) painted(canvas);
    if (!canvas.dataset.frames) {
      performance.mark('tessoly-first-frame'); // for the benchmark
      setTimeout(runWaitingWork, 0);
    }
    canvas.dataset.frames = String(+(canvas.dataset.frames || 0) + 1);
  }

  // Work that can wait runs once the first frame is on the screen, so that it does not delay it, or
  // after a second at most (a tab opened in the background paints nothing until it is shown).
  const afterFirstFrame = [TessolyLoading.registerServiceWorker];
  const WAIT_FOR_FIRST_FRAME_MS = 1000;
  function runWaitingWork() {
    for (const job of afterFirstFrame.splice(0)) job();
  }

  // Runs `job` once the first frame is shown (at once when it is), or after a second at most.
  function whenShown(job) {
    if (canvas.dataset.frames) {
      job();
      return;
    }
    afterFirstFrame.push(job);
    setTimeout(runWaitingWork, WAIT_FOR_FIRST_FRAME_MS);
  }
  whenShown(endStarting); // also when the program stops before it shows anything

  // Leaving asks first only while a write may not be kept yet: while a keep is under way or waits,
  // or after the last one was refused. The rest of the time the page has no handler for it, so that
  // the browser does not ask the page (and the page look at every file) before each reload.
  let keepsOpen = 0; // keeps under way or waiting for the first frame
  let keepRefused = false;
  function askBeforeLeaving(event) {
    if (folder && folder.unkept()) {
      event.preventDefault();
      event.returnValue = '';
    }
  }
  function keepOpens() {
    keepsOpen += 1;
    window.addEventListener('beforeunload', askBeforeLeaving);
  }
  function keepCloses() {
    keepsOpen -= 1;
    if (keepsOpen === 0 && !keepRefused) window.removeEventListener('beforeunload', askBeforeLeaving);
  }

  // The keep at the program's first wait comes once its first frame is shown (looking for what
  // changed reads the files written since the folder was read); meanwhile the page says that a keep
  // is on its way.
  let keepWaits = false;
  function keepOnceShown() {
    if (canvas.dataset.frames) {
      keepFolder();
      return;
    }
    if (keepWaits) return;
    keepWaits = true;
    keepOpens();
    const before = document.body.dataset.folder;
    document.body.dataset.folder = 'keeping';
    whenShown(() => {
      keepWaits = false;
      if (before === undefined) delete document.body.dataset.folder;
      else document.body.dataset.folder = before;
      keepFolder();
      keepCloses();
    });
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
  // The observer's first call comes with the page's first layout: a call from here would force a
  // layout of the half-parsed page in the middle of the start.
  new ResizeObserver(fitCanvas).observe(stage);
  window.addEventListener('resize', fitCanvas);

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
  }

  // The program's message under the screen (an error that ended it).
  function showMessage(text) {
    delete messageLine.dataset.loading; // the page's "Loading Tessoly…" is over
    messageLine.textContent = text;
    messageLine.hidden = text === '';
  }

  // The tab's note over the screen while another tab has the folder, with the button that takes
  // it over; '' hides both.
  function showTabNote(text) {
    tabNote.textContent = text;
    tabNote.hidden = text === '';
    takeOverButton.hidden = text === '';
    takeOverButton.disabled = false;
  }

  // The file bar's lasting note about the folder (a keep the browser refused, a failed upload).
  let storageNote = '';
  function noteStorageProblem(text) {
    storageNote = text;
    folderProblem.textContent = text;
    folderProblem.hidden = text === '';
  }

  // ---- Files: the folder, kept in the browser whenever it changed ----------------------------
  let folder = null; // set while this tab owns the folder and has read it
  let listedSignature = null; // the folder as the file bar lists it
  let listed = []; // [{name, size, loaded, kind}] as listed, for the tabs that show the folder
  const fileBar = TessolyFileBar.createFileBar({ list: document.getElementById('file-list'), focusScreen });
  const sheets = TessolySheets.createSheets({ palette: folderPalette });

  // The folder's alt.pal, which the converter takes for a set's colours as the editor does: from
  // the program's folder, or, in a tab that shows the folder read-only, as the owner hands it out.
  const isPalette = (name) => name.toLowerCase() === 'alt.pal';
  function folderPalette() {
    if (!folder) {
      const shown = othersFiles.find((file) => isPalette(file.name));
      return shown ? lock.askFile(shown.name) : null;
    }
    const name = folderFiles().map((file) => file.name).find(isPalette);
    return name ? FS().readFile(FOLDER + '/' + name) : null;
  }

  // A set as a PNG sheet and its tileset, a PCX picture as PNG, for the file bar's downloads.
  function convertForDownload(kind, name, bytes) {
    return kind === 'set' ? sheets.setAsSheet(name, bytes) : sheets.pcxAsPng(name, bytes);
  }

  // The converter comes when the user turns to the files, so that it is there by the click (a
  // download must follow the click closely) and the page's start does not wait for it.
  for (const event of ['pointerover', 'focusin', 'dragenter']) {
    document.getElementById('files').addEventListener(event, () => TessolySheets.loadConverter().catch(() => {}),
      { once: true });
  }
  document.addEventListener('dragenter', () => TessolySheets.loadConverter().catch(() => {}), { once: true });

  // The file bar's line about the last upload or conversion (empty: hidden).
  function showFileNote(text) {
    uploadNoteLine.textContent = text;
    uploadNoteLine.hidden = text === '';
  }

  function FS() {
    return Module.FS;
  }

  function folderFiles() {
    const fs = FS();
    const files = [];
    for (const name of fs.readdir(FOLDER)) {
      if (name === '.' || name === '..') continue;
      const stat = fs.stat(FOLDER + '/' + name);
      if (!fs.isFile(stat.mode)) continue;
      const writes = TessolyFolder.writesInto(fs, FOLDER + '/' + name);
      files.push({ name, size: stat.size, time: stat.mtime.getTime(), writes });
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
    document.body.dataset.folder = problem !== '' ? 'failed' : folder && folder.unkept() ? 'keeping' : 'kept';
    if (problem === '') {
      if (storageNote) noteStorageProblem('');
    } else {
      noteStorageProblem('The files could not be kept in this browser (' + problem + '). Download what matters.');
    }
    return problem;
  }

  // Keeps the folder as it is now; resolves to '' or the program's message for the refusal.
  function keepFolder() {
    if (!folder) return Promise.resolve('');
    // A page that is going away cannot wait for the database: what the program writes on its way
    // out (the tile on screen, the loaded set handed back) goes into local storage at once. Its
    // file list is not shown again.
    if (leaving) return Promise.resolve(folder.saveUnkept() ? '' : 'Disk full');
    listChangedFiles();
    keepOpens();
    let keeping;
    // A keep with nothing to write says nothing: a refusal stays noted until a write succeeds.
    if (!folder.unkept()) {
      keeping = folder.keep();
    } else {
      document.body.dataset.folder = 'keeping';
      keeping = folder.keep().then(noteKeep, () => noteKeep('Device I/O error'));
    }
    return keeping.then((problem) => {
      keepRefused = problem !== '';
      keepCloses();
      return problem;
    });
  }

  // While a set is loaded, the work file holds it and its own name is an empty placeholder: the
  // file bar shows and hands out the set under its name with the content the program would hand
  // back now.
  function contentOf(name, loaded = loadedSet()) {
    const content = loaded && name === loaded.name ? loaded.content() : null;
    return content || FS().readFile(FOLDER + '/' + name);
  }

  function listChangedFiles() {
    const files = folderFiles();
    const loaded = loadedSet();
    // What the list shows changes only with a file written, renamed or deleted (the program writes
    // its notes after every command), so the loaded set is handed out only then.
    const signature = JSON.stringify([files, loaded && loaded.name]);
    if (signature === listedSignature) return;
    listedSignature = signature;
    const isLoaded = loaded && files.some((file) => file.name === loaded.name);
    const loadedContent = isLoaded ? contentOf(loaded.name, loaded) : null;
    listed = files
      .filter((file) => !STORE_NOTES.includes(file.name) && !(file.name === WORK_FILE && file.size === 0))
      .map((file) => {
        const isThisLoaded = isLoaded && file.name === loaded.name;
        const content = isThisLoaded ? loadedContent : contentOf(file.name, null);
        const kind = TessolyFileBar.kindOf(content).kind;
        return { name: file.name, size: isThisLoaded ? loadedContent.length : file.size, loaded: isThisLoaded, kind };
      });
    fileBar.show(listed, {
      content: (name) => contentOf(name), remove: deleteFile, convert: convertForDownload, note: showFileNote,
    });
    lock.tellFiles(listed);
  }

  // The folder as the tab that owns it lists it, read-only here: downloads ask that tab, and the
  // sheets are made here from what it hands out.
  let othersFiles = [];
  function showOthersFiles(files) {
    if (folder) return;
    othersFiles = files;
    fileBar.show(files, {
      content: (name) => lock.askFile(name), remove: null, convert: convertForDownload, note: showFileNote,
      unread: (name) => name + ' could not be downloaded: the tab where Tessoly is open did not answer. ' +
        'Switch to that tab, or use Tessoly here.',
    });
  }

  function deleteFile(name) {
    try {
      FS().unlink(FOLDER + '/' + name);
    } catch (error) {
      noteStorageProblem('Cannot delete ' + name + '.');
    }
    keepFolder();
  }

  // A PNG tile sheet becomes a set by its colours, as tessoly-convert from-png takes it: {name,
  // bytes, note}; one the converter refuses stays a PNG image, with the converter's reason.
  async function takenUpload(name, bytes) {
    if (TessolyFileBar.kindOf(bytes).kind !== 'png') {
      return { name, bytes, note: 'Added ' + TessolyFileBar.uploadNote(name, bytes) };
    }
    const made = await sheets.sheetAsSet(name, bytes);
    if (made.ok) return { name: made.set.name, bytes: made.set.bytes, note: 'Added ' + made.report };
    return { name, bytes, note: 'Added ' + TessolyFileBar.uploadNote(name, bytes) + ' It is no tile sheet: ' + made.report };
  }

  // Files chosen with the button or dropped anywhere on the page go into the folder; a name that is
  // taken is replaced only when the user says so. The page says what kind of file each one is.
  async function uploadFiles(chosen) {
    if (!folder) {
      // A drop on a tab that shows the folder read-only, or before the folder is open: said, not
      // lost without a word.
      const elsewhere = ['elsewhere', 'moving', 'moved'].includes(document.body.dataset.program);
      showFileNote(elsewhere ? 'Tessoly is open in another tab: use Tessoly here to add files, or drop them there.'
        : 'Tessoly is still opening its files in this browser: add these again in a moment.');
      return;
    }
    const notes = [];
    for (const file of chosen) {
      const chosenName = file.name.replace(/^.*[\\/]/, '');
      if (chosenName === '' || chosenName === '.' || chosenName === '..') continue;
      const { name, bytes, note } = await takenUpload(chosenName, new Uint8Array(await file.arrayBuffer()));
      const path = FOLDER + '/' + name;
      if (FS().analyzePath(path).exists && !window.confirm('Replace ' + name + ' in this browser with the file you chose?')) {
        continue;
      }
      try {
        FS().writeFile(path, bytes);
        notes.push(note);
      } catch (error) {
        noteStorageProblem('Cannot store ' + name + ' in this browser.');
      }
    }
    showFileNote(notes.join('\n'));
    keepFolder();
    focusScreen();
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

  function localStorageIfAny() {
    try {
      return window.localStorage;
    } catch (error) {
      return null;
    }
  }

  // The program's folder in its file system, empty when it is new.
  function makeFolder(fs) {
    if (fs.analyzePath(FOLDER).exists) return;
    TessolyFolder.forgetReplacedFiles(fs);
    TessolyFolder.noteWrites(fs);
    fs.mkdir(FOLDER);
  }

  // Fills the program's folder from the browser's store (`reading`: a read begun earlier, or null).
  async function openFolder(fs, reading) {
    makeFolder(fs);
    const opening = TessolyFolder.createFolder(fs, FOLDER, localStorageIfAny(), window.indexedDB, { reading });
    const problem = await opening.open();
    if (problem) noteStorageProblem('The files cannot be kept in this browser (' + problem + '); they last until the page closes.');
    folder = opening;
    fs.chdir(FOLDER);
    listedSignature = null;
    whenShown(listChangedFiles); // listing reads every file to tell its kind
  }

  // ---- What the program calls (src/host/web/page_bridge.cpp, folder_sync.js) ---------------
  let programEnded = false;
  let handingOver = false; // another tab takes the folder over: the program ends for it
  let startAgainNow = null; // runs the program again, while it waits to

  // ---- A first visit starts at once ---------------------------------------------------------
  // Where this browser never kept a file of the folder (early-start.js looked), the folder is empty
  // but for a rare case, and the program starts on it at once instead of waiting for the browser's
  // storage (in a new profile it opens tens of milliseconds after the program could have shown its
  // first frame). Until the lock and the read confirm the guess, input waits and nothing is kept.
  // If the folder is another tab's, or holds files after all, the program ends unseen and keeps
  // nothing, and starts again on the folder as it is.
  let guess = early.emptyFolderLikely ? 'pending' : 'none'; // 'none' once confirmed; 'wrong' until started again
  let heldWait = null; // the program's wait for input, until the guess is confirmed
  let programLeftGuess = null; // resolves once the program that started on a wrong guess has ended
  const programEndedOnGuess = new Promise((resolve) => {
    programLeftGuess = resolve;
  });
  const inputHeld = () => guess === 'pending';
  // Said on the message line while the browser's storage keeps the guess waiting: input waits too.
  const STORAGE_WAIT = 'Waiting for this browser to open the files it keeps…';
  let slowStorage = null;

  function endGuess(right) {
    if (guess !== 'pending') return;
    guess = right ? 'none' : 'wrong';
    clearTimeout(slowStorage);
    if (messageLine.textContent === STORAGE_WAIT) showMessage('');
    if (!right) {
      queue.clear(); // keys pressed on a screen that showed a folder that is not there
      queue.push(INPUT_KIND.QUIT);
    }
    const wait = heldWait;
    heldWait = null;
    if (wait) wait();
  }

  // What the program may start on: the folder read, or, on the guess, an empty one at once.
  function folderForStart(fs) {
    if (guess === 'none') return folderRead.then(({ reading }) => openFolder(fs, reading));
    performance.mark('tessoly-start-on-guess'); // for the benchmark
    whenShown(() => {
      if (guess === 'pending') slowStorage = setTimeout(() => showMessage(STORAGE_WAIT), SLOW_START_MS);
    });
    makeFolder(fs);
    fs.chdir(FOLDER);
    folderRead.then(({ reading }) => checkGuess(fs, reading));
    return Promise.resolve();
  }

  // The lock is this tab's and its read has begun: the folder is taken as the program has it when
  // the read finds it empty, and else read into a program that starts again.
  async function checkGuess(fs, reading) {
    if (guess === 'pending') {
      const found = await reading.then(({ entries }) => entries.length, () => 0);
      // Another tab may have left files in local storage since the guess.
      if (found === 0 && !TessolyFolder.mayHoldFiles(localStorageIfAny())) {
        await openFolder(fs, reading);
        endGuess(true);
        keepOnceShown();
        return;
      }
      endGuess(false);
    }
    await programEndedOnGuess;
    guess = 'none';
    await refillFolder(reading);
    if (handingOver) queue.push(INPUT_KIND.QUIT); // another tab asked for the folder meanwhile
  }

  const page = {
    takeInput: () => (inputHeld() ? null : queue.take()),
    inputPending: () => !inputHeld() && queue.pending(),
    // The program has nothing to do until input comes: keep what changed (once the first frame
    // is shown: a flush does not wait for this keep), then sleep.
    nextInput() {
      keepOnceShown();
      return new Promise((resolve) => {
        const wait = () => {
          if (!queue.pending()) setProgramState('asleep');
          queue.whenInput(() => {
            setProgramState('busy');
            resolve();
          });
        };
        if (inputHeld()) heldWait = wait;
        else wait();
      });
    },
    showFrame,
    leaving: () => leaving,
    keepFolder,
    // Set by the program (src/host/web/page_bridge.cpp): which set is loaded, and its content.
    loadedSet: null,
    // Set by the program: its number for what a key press means (web/bridge.js reads it).
    keyNumber: null,
    showMessage,
    startAgain() {
      programEnded = true;
      if (leaving) {
        // The page is going away: what could not be written yet waits in local storage.
        keepFolder();
        return new Promise(() => {});
      }
      return new Promise((resolve) => {
        startAgainNow = () => {
          startAgainNow = null;
          startAgainButton.onclick = null;
          startAgainButton.hidden = true;
          queue.clear(); // keys pressed in between belong to no one
          programEnded = false;
          setProgramState('busy');
          focusScreen();
          resolve();
        };
        if (guess === 'wrong') {
          if (!lock.ours()) setProgramState('elsewhere');
          programLeftGuess();
          return;
        }
        if (handingOver) {
          handOver();
          return;
        }
        keepFolder();
        setProgramState('ended');
        startAgainButton.hidden = false;
        startAgainButton.focus({ preventScroll: true });
        startAgainButton.onclick = startAgainNow;
      });
    },
  };

  // ---- One tab works on the folder; another may take it over --------------------------------
  // The folder is read only once this tab owns it, so a tab that waited never works on a stale view;
  // the top of the page asked for the lock and began the read (early-start.js).
  performance.mark('tessoly-page-script'); // for the benchmark, as the marks below
  let takeFirstLock = null;
  const folderRead = new Promise((resolve) => {
    takeFirstLock = (reading) => resolve({ reading }); // the promise itself, not what it resolves to
  });

  const lock = TessolyFolderLock.createFolderLock({
    locks: navigator.locks,
    channel: typeof BroadcastChannel === 'function' ? new BroadcastChannel('tessoly-folder') : null,
    answers: { files: () => listed, file: (name) => contentOf(name) },
    onFiles: showOthersFiles,
    onElsewhere() {
      if (guess === 'pending') {
        endGuess(false);
        context.fillRect(0, 0, canvas.width, canvas.height); // black, as in a tab that never ran it
      }
      setProgramState('elsewhere');
      showTabNote('Tessoly is open in another tab. Its files are listed here to download.');
    },
    onOurs() {
      showTabNote('');
      showFileNote(''); // what it said while the folder was another tab's
      if (takeFirstLock) {
        if (document.body.dataset.program === 'elsewhere') setProgramState('loading');
        const take = takeFirstLock;
        takeFirstLock = null;
        // A tab that waited for its turn reads the folder now; one that had the lock at once began.
        early.firstTurn.then((turn) => take(turn ? turn.reading : beginReading()));
      } else {
        refillFolder(null);
      }
    },
    // The program ends the way closing it would, then startAgain hands the folder over.
    onAskedToLeave() {
      if (handingOver) return;
      handingOver = true;
      if (guess === 'wrong') return; // it starts again on the folder first (checkGuess), then leaves
      if (programEnded && startAgainNow) handOver();
      else queue.push(INPUT_KIND.QUIT);
    },
  });

  function beginReading() {
    performance.mark('tessoly-folder-ours');
    const reading = TessolyFolder.readFolder(FOLDER, window.indexedDB, early.database);
    reading.catch(() => {}); // a failure is the folder's to report, once the program exists
    return reading;
  }

  takeOverButton.addEventListener('click', () => {
    takeOverButton.disabled = true;
    tabNote.textContent = 'Taking Tessoly over from the other tab…';
    lock.takeOver();
  });

  // The program has ended: the folder is kept whole in the browser, then the lock goes to the
  // tab that asked. This one shows the folder read-only until it takes it back.
  async function handOver() {
    startAgainButton.hidden = true;
    setProgramState('moving');
    if ((await keepFolder()) !== '') folder.saveUnkept(); // the next tab's start finishes the job
    folder = null;
    handingOver = false;
    lock.leave();
    setProgramState('moved');
    showTabNote('Tessoly moved to another tab.');
    showOthersFiles(listed);
    lock.waitForTurn();
  }

  // The folder is this tab's again, or was not as the program guessed it: read afresh from the
  // browser's store (or as `reading` read it), then the program starts. The old folder is moved
  // aside whole and emptied there, so that nothing of it can meet a name of the new one.
  let foldersLeft = 0;
  async function refillFolder(reading) {
    setProgramState('loading');
    const fs = FS();
    foldersLeft += 1;
    const left = FOLDER + '.left-' + foldersLeft;
    fs.chdir('/'); // the current folder cannot be moved
    fs.rename(FOLDER, left);
    for (const name of fs.readdir(left)) {
      if (name !== '.' && name !== '..') fs.unlink(left + '/' + name);
    }
    fs.rmdir(left);
    await openFolder(fs, reading);
    pointer.release();
    if (startAgainNow) startAgainNow();
  }

  // ---- Leaving: a reload or a closed tab ends the program as closing its window does ---------
  let leaving = false;

  // The program takes the quit request right after this handler (its wake-up runs before the page
  // goes): it stores what it holds and ends, and startAgain puts what is not kept by then into
  // local storage.
  window.addEventListener('pagehide', () => {
    if (!folder || leaving) return;
    leaving = true;
    folder.saveUnkept(); // in case the program cannot take the request before the page goes
    if (!programEnded) queue.push(INPUT_KIND.QUIT);
  });

  // ---- Start: the module loads while the tab waits for the folder ---------------------------
  TessolyLoading.load({
    page,
    module: early.module,
    folderForStart,
    onRunning: () => {
      performance.mark('tessoly-runtime');
      document.body.classList.add('running');
      whenShown(focusScreen); // focusing lays out the page: not in front of the first frame
    },
    onAbort: (what) => showMessage('Tessoly stopped: ' + what),
  });
  lock.start(early.firstTurn.then((turn) => (turn ? turn.letGo : null)));
  TessolyLoading.askForPersistentStorage(keepingNote);

  window.TessolyPage = {
    sendKey,
    focusScreen,
    // The zoomed view's scale: `scaleNow` answers the scale it wants, or 0 for the fitted screen.
    zoomScreen(scaleNow) {
      zoomedScale = scaleNow;
      fitCanvas();
    },
    onPaint: (watcher) => paintWatchers.push(watcher),
    repaint: () => {
      if (image) paint();
    },
    // A press or release on screen pixel (x, y) from a view of the screen outside the canvas.
    pointAt: (x, y, event) => pointer.report([x, y], event.buttons, event.pointerType === 'touch'),
    letGo: () => pointer.release(),
  };
})();
