// The program's folder as the browser keeps it. The program works on files in memory; after every
// change they are written to IndexedDB in one transaction, so the stored folder is always one the
// program really had. What a page that is going away could not write yet goes, synchronously, into
// local storage, and the next start (in this tab or another) finishes the job.
// The database has the layout of Emscripten's IDBFS, so folders kept by earlier pages still open.
(function (root) {
  'use strict';

  const DATABASE_VERSION = 21;
  const STORE = 'FILE_DATA';
  const UNKEPT_KEY = 'tessoly.unkeptFiles';
  // Set in local storage before the folder's first file goes into the database: without it (and
  // without files a page could not keep), this browser has never kept a file of the folder.
  const FOLDER_KEPT_KEY = 'tessoly.folderKept';
  // A transaction that neither completes nor aborts in this time counts as refused: nothing waits
  // for the browser for ever.
  const KEEP_TIMEOUT_MS = 10000;

  // The program's message for a refusal by the browser.
  function problemOf(error) {
    return error && error.name === 'QuotaExceededError' ? 'Disk full' : 'Device I/O error';
  }

  // Every keep compares each file with its kept copy; four bytes at a time where both start on a
  // word, as the copies read from the file system and from the database do.
  function sameBytes(a, b) {
    if (a.length !== b.length) return false;
    let i = 0;
    if (a.byteOffset % 4 === 0 && b.byteOffset % 4 === 0) {
      const words = a.length >> 2;
      const wordsOfA = new Int32Array(a.buffer, a.byteOffset, words);
      const wordsOfB = new Int32Array(b.buffer, b.byteOffset, words);
      for (; i < words; i += 1) if (wordsOfA[i] !== wordsOfB[i]) return false;
      i = words << 2;
    }
    for (; i < a.length; i += 1) if (a[i] !== b[i]) return false;
    return true;
  }

  function toBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }

  function fromBase64(text) {
    const raw = atob(text);
    const bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; i += 1) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  function readStorage(storage, key) {
    try {
      return (storage && storage.getItem(key)) || '';
    } catch (error) {
      return '';
    }
  }

  function removeFromStorage(storage, key) {
    try {
      storage.removeItem(key);
    } catch (error) {
      // Without local storage there is nothing kept there to remove.
    }
  }

  // False only where this browser surely never kept a file of the folder: local storage readable,
  // and neither the note that the folder kept files nor files a page could not keep. Read at once,
  // where the database takes tens of milliseconds to open in a new profile.
  function mayHoldFiles(storage) {
    try {
      return !storage || storage.getItem(FOLDER_KEPT_KEY) !== null || storage.getItem(UNKEPT_KEY) !== null;
    } catch (error) {
      return true;
    }
  }

  // A file the program writes completely before renaming it; one left over belongs to no one.
  function isLeftOverTemporary(name) {
    return /^\.tessoly-.*\.tmp$/.test(name);
  }

  // Opens the folder's database; path is also the database's name.
  function openDatabase(path, indexedDB) {
    return new Promise((resolve, reject) => {
      let request;
      try {
        request = indexedDB.open(path, DATABASE_VERSION);
      } catch (error) {
        reject(error);
        return;
      }
      request.onupgradeneeded = () => {
        const db = request.result;
        const store = db.objectStoreNames.contains(STORE)
          ? request.transaction.objectStore(STORE)
          : db.createObjectStore(STORE);
        if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
      request.onblocked = () => reject(new Error('blocked'));
    });
  }

  // Reads the folder's files from its database: resolves to { db, entries: [{ name, contents,
  // time }] }. It needs no file system, so a page can begin it while the program's code loads.
  // opening: openDatabase(path, indexedDB) begun earlier (opening needs no lock; reading does), or null.
  // The keys and the records come in two requests of one transaction, both in the keys' order: two
  // answers from the browser's storage, where a cursor would wait for one a file. The requests of a
  // transaction succeed in the order they were made, so both are in once the records are: a read
  // has nothing to commit, and its transaction's end, a task later, is not waited for.
  function readFolder(path, indexedDB, opening = null) {
    return (opening || openDatabase(path, indexedDB)).then(
      (db) =>
        new Promise((resolve, reject) => {
          const transaction = db.transaction([STORE], 'readonly');
          const files = transaction.objectStore(STORE);
          const keys = files.getAllKeys();
          const records = files.getAll();
          const prefix = path + '/';
          records.onsuccess = () => {
            const entries = [];
            keys.result.forEach((key, i) => {
              const name = String(key).startsWith(prefix) ? String(key).slice(prefix.length) : '';
              const entry = records.result[i];
              if (name !== '' && !name.includes('/') && entry && entry.contents instanceof Uint8Array) {
                const time = entry.timestamp instanceof Date ? entry.timestamp : new Date();
                entries.push({ name, contents: entry.contents, time });
              }
            });
            resolve({ db, entries });
          };
          transaction.onabort = () => reject(transaction.error);
        })
    );
  }

  // fs: Emscripten's FS; path: the folder in it (also the database's name); storage: local storage
  // (or null); indexedDB: the browser's; reading: readFolder(path, indexedDB) begun earlier, or null.
  function createFolder(fs, path, storage, indexedDB, { timeoutMs = KEEP_TIMEOUT_MS, reading = null } = {}) {
    let database = null;
    // name -> {bytes, node, writes}: the bytes as the database holds them, and the file that held
    // them when they were last compared (its node and its count of writes, noteWrites)
    const kept = new Map();
    let keeping = null; // the keep under way, a promise of its problem
    let again = false;
    let unkeptInStorage = false; // local storage holds files a page could not keep
    let notedAsKept = false; // local storage says that the folder kept files

    function noteFolderKept() {
      if (notedAsKept) return;
      try {
        storage.setItem(FOLDER_KEPT_KEY, '1');
        notedAsKept = true;
      } catch (error) {
        // Without local storage, every start waits for the database (mayHoldFiles).
      }
    }

    function fullPath(name) {
      return path + '/' + name;
    }

    function files() {
      const found = new Map();
      for (const name of fs.readdir(path)) {
        if (name === '.' || name === '..') continue;
        const stat = fs.stat(fullPath(name));
        if (fs.isFile(stat.mode)) found.set(name, { mode: stat.mode, time: stat.mtime });
      }
      return found;
    }

    // The file under the name and its count of writes.
    function writesOf(name) {
      const node = fs.lookupPath(fullPath(name)).node;
      return { node, writes: node[WRITES] };
    }

    function keptAs(bytes, { node, writes }) {
      return { bytes, node, writes };
    }

    // What differs between the folder in memory and the database. A file that has not been
    // written since it was last found equal to its kept copy is not read again: the program looks
    // for changes each time it waits for input, and a loaded set may be megabytes.
    function changes() {
      const put = [];
      const present = files();
      for (const [name, info] of present) {
        const seen = writesOf(name);
        const old = kept.get(name);
        if (old && seen.writes !== undefined && old.node === seen.node && old.writes === seen.writes) continue;
        const bytes = fs.readFile(fullPath(name));
        if (!old || !sameBytes(old.bytes, bytes)) put.push({ name, bytes, mode: info.mode, time: info.time, seen });
        else kept.set(name, keptAs(old.bytes, seen));
      }
      const remove = Array.from(kept.keys()).filter((name) => !present.has(name));
      return { put, remove };
    }

    function isEmpty(change) {
      return change.put.length === 0 && change.remove.length === 0;
    }

    // Takes a database opened for this folder: the browser may delete it (storage cleared,
    // evicted), and from then on nothing of the folder is stored, so the next keep writes all of it
    // again.
    function adopt(db) {
      const lost = () => {
        if (database === db) database = null;
        kept.clear();
      };
      db.onclose = lost;
      db.onversionchange = () => {
        db.close();
        lost();
      };
      database = db;
      return db;
    }

    function connect() {
      return database ? Promise.resolve(database) : openDatabase(path, indexedDB).then(adopt);
    }

    // Writes the changes in one transaction; resolves to '' when they are stored, else to the
    // program's message for the refusal.
    function store(change) {
      noteFolderKept();
      return connect().then(
        (db) =>
          new Promise((resolve) => {
            let settled = false;
            const finish = (problem) => {
              if (settled) return;
              settled = true;
              clearTimeout(timer);
              resolve(problem);
            };
            const timer = setTimeout(() => finish('Device I/O error'), timeoutMs);
            let transaction;
            try {
              transaction = db.transaction([STORE], 'readwrite');
              const files = transaction.objectStore(STORE);
              for (const file of change.put) {
                files.put({ timestamp: file.time, mode: file.mode, contents: file.bytes }, fullPath(file.name));
              }
              for (const name of change.remove) files.delete(fullPath(name));
            } catch (error) {
              if (transaction) {
                try {
                  transaction.abort();
                } catch (ignored) {
                  // already finished
                }
              }
              finish(problemOf(error));
              return;
            }
            transaction.oncomplete = () => {
              for (const file of change.put) kept.set(file.name, keptAs(file.bytes, file.seen));
              for (const name of change.remove) kept.delete(name);
              finish('');
            };
            // A full disk shows only here (QuotaExceededError), never as a request's error.
            transaction.onabort = () => finish(problemOf(transaction.error));
          })
      ).catch((error) => problemOf(error));
    }

    function forgetUnkeptInStorage() {
      if (!unkeptInStorage) return;
      unkeptInStorage = false;
      removeFromStorage(storage, UNKEPT_KEY);
    }

    // Keeps the folder as it is now; resolves to '' or the refusal's message. Keeps run one after
    // another; one asked for while another runs starts when it ends, with the folder as it is then.
    function keep() {
      if (keeping) {
        again = true;
        return keeping.then(() => keep());
      }
      const change = changes();
      if (isEmpty(change)) {
        forgetUnkeptInStorage(); // the database holds all of it already
        return Promise.resolve('');
      }
      keeping = store(change).then((problem) => {
        keeping = null;
        if (problem === '') forgetUnkeptInStorage();
        if (again) {
          again = false;
          return keep().then((next) => problem || next);
        }
        return problem;
      });
      return keeping;
    }

    // True while something in memory is not in the database.
    function unkept() {
      return keeping !== null || !isEmpty(changes());
    }

    // For a page that is going away: writes what is not kept into local storage, at once. False
    // when it could not (no local storage, or too little room).
    function saveUnkept() {
      const change = changes();
      if (isEmpty(change)) return true;
      const record = { put: {}, remove: change.remove };
      for (const file of change.put) record.put[file.name] = toBase64(file.bytes);
      try {
        storage.setItem(UNKEPT_KEY, JSON.stringify(record));
        return true;
      } catch (error) {
        return false;
      }
    }

    // Fills the folder from the database (as `reading`, a readFolder begun earlier, found it, or as
    // read now), then applies what a page that went away left in local storage. Resolves to '' or
    // the message of a database that could not be read.
    function open() {
      return (reading || readFolder(path, indexedDB))
        .then(({ db, entries }) => {
          adopt(db);
          if (entries.length > 0) noteFolderKept(); // kept by a page from before the note
          for (const { name, contents, time } of entries) {
            fs.writeFile(fullPath(name), contents);
            fs.utime(fullPath(name), time.getTime(), time.getTime());
            kept.set(name, keptAs(contents, writesOf(name)));
          }
          return '';
        })
        .catch((error) => problemOf(error))
        .then((problem) => {
          applyUnkept();
          for (const name of files().keys()) if (isLeftOverTemporary(name)) fs.unlink(fullPath(name));
          return problem;
        });
    }

    function applyUnkept() {
      let record = null;
      try {
        record = JSON.parse(readStorage(storage, UNKEPT_KEY) || 'null');
      } catch (error) {
        record = null;
      }
      if (!record || typeof record !== 'object') return;
      unkeptInStorage = true;
      for (const name of Object.keys(record.put || {})) {
        if (name.includes('/') || name === '' || name === '.' || name === '..') continue;
        fs.writeFile(fullPath(name), fromBase64(record.put[name]));
      }
      for (const name of record.remove || []) {
        try {
          fs.unlink(fullPath(name));
        } catch (ignored) {
          // already gone
        }
      }
    }

    return {
      open,
      keep,
      unkept,
      saveUnkept,
    };
  }

  // Counts the writes into each file of the file system (on the file's node), so that the folder can
  // tell a file written since it last looked without reading it. Every change of a file's bytes
  // goes through these: the system calls' writes and truncations, an upload's writeFile. (A shared
  // memory map's write-back would not; the program maps no files.)
  const WRITES = 'tessolyWrites';
  let writesSoFar = 0;
  function noteWrites(fs) {
    if (fs.tessolyWritesNoted) return; // once for a file system, however often its folder is made
    fs.tessolyWritesNoted = true;
    const counted = (operation, nodeOf) => {
      const original = fs[operation];
      if (typeof original !== 'function') return;
      fs[operation] = function (...args) {
        try {
          return original.apply(this, args);
        } finally {
          const node = nodeOf(args[0]);
          if (node) node[WRITES] = ++writesSoFar;
        }
      };
    };
    const nodeOfStream = (stream) => stream && stream.node;
    const nodeOfPathOrNode = (target) => {
      if (typeof target !== 'string') return target;
      try {
        return fs.lookupPath(target, { follow: true }).node;
      } catch (error) {
        return null;
      }
    };
    counted('write', nodeOfStream);
    counted('allocate', nodeOfStream);
    counted('truncate', nodeOfPathOrNode);
  }

  // The count of writes into the file at `filePath` so far (undefined before its first).
  function writesInto(fs, filePath) {
    return fs.lookupPath(filePath).node[WRITES];
  }

  // Emscripten's rename over an existing file leaves the replaced file in the file system's table
  // of names, behind the renamed one: once the name is unlinked, the next file written under it
  // would go to that stale entry, listed nowhere (an upload after a hand-back and a delete was
  // lost so). The rename now takes the replaced file out of the table.
  function forgetReplacedFiles(fs) {
    const rename = fs.rename;
    fs.rename = function (oldPath, newPath) {
      let replaced = null;
      try {
        replaced = fs.lookupPath(newPath).node;
      } catch (error) {
        replaced = null;
      }
      const result = rename.call(this, oldPath, newPath);
      if (replaced && fs.lookupPath(newPath).node !== replaced) fs.hashRemoveNode(replaced);
      return result;
    };
  }

  const api = {
    createFolder, openDatabase, readFolder, mayHoldFiles, problemOf, forgetReplacedFiles, noteWrites, writesInto,
  };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.TessolyFolder = api;
})(typeof self !== 'undefined' ? self : this);
