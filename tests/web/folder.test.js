// The page's folder store (web/folder.js) against a file system and a database in memory that can
// be told to refuse: a refused keep resolves to the program's message, never waits for ever, and
// leaves the database as it was; what a leaving page could not keep comes back at the next start.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const {
  createFolder, readFolder, noteWrites, mayHoldFiles,
} = require(path.join(__dirname, '..', '..', 'web', 'folder.js'));
const { seededRandom } = require('./seeded_random.js');

const FOLDER = '/tessoly';

// Emscripten's FS as far as the store uses it: one flat folder of files (name -> node {bytes,
// time}). As there, writeFile truncates and then writes through write, as the program's writes go,
// and the folder counts the writes (noteWrites). `reads` counts the files read.
function memoryFs() {
  const files = new Map();
  const file = (p) => p.slice(FOLDER.length + 1);
  const fs = {
    files,
    reads: 0,
    readdir: () => ['.', '..', ...files.keys()],
    stat: (p) => ({ mode: 0o100644, mtime: files.get(file(p)).time }),
    isFile: () => true,
    lookupPath: (p) => {
      if (!files.has(file(p))) throw new Error('ENOENT');
      return { node: files.get(file(p)) };
    },
    readFile: (p) => {
      fs.reads += 1;
      return Uint8Array.from(files.get(file(p)).bytes);
    },
    writeFile(p, bytes) {
      if (!files.has(file(p))) files.set(file(p), { bytes: new Uint8Array(0), time: new Date() });
      const node = files.get(file(p));
      this.truncate(node, 0);
      this.write({ node }, Uint8Array.from(bytes), 0, bytes.length, 0);
    },
    write(stream, buffer, offset, length, position) {
      const node = stream.node;
      if (position + length > node.bytes.length) {
        const grown = new Uint8Array(position + length);
        grown.set(node.bytes);
        node.bytes = grown;
      }
      node.bytes.set(buffer.subarray(offset, offset + length), position);
      node.time = new Date();
      return length;
    },
    truncate(node, length) {
      node.bytes = node.bytes.slice(0, length);
      node.time = new Date();
    },
    rename(from, to) {
      files.set(file(to), files.get(file(from)));
      files.delete(file(from));
    },
    unlink: (p) => {
      if (!files.delete(file(p))) throw new Error('ENOENT');
    },
    utime: () => {},
  };
  noteWrites(fs);
  return fs;
}

// A database that ends each read-write transaction as `outcome` says: 'complete', 'quota' (aborts
// with QuotaExceededError, as Chromium does), 'error' (aborts with another error), 'throw' (the
// transaction cannot start) or 'never'.
function memoryDatabase() {
  const entries = new Map();
  const state = { outcome: 'complete', db: null };
  const later = (f) => setTimeout(f, 0);
  function transaction(stores, mode) {
    if (mode === 'readwrite' && state.outcome === 'throw') {
      throw Object.assign(new Error('closing'), { name: 'InvalidStateError' });
    }
    const pending = new Map();
    const tx = { error: null };
    const store = {
      indexNames: { contains: () => true },
      put: (value, key) => pending.set(key, value),
      delete: (key) => pending.set(key, undefined),
      // The reads answer in the keys' order, as IndexedDB does, and the transaction completes after.
      getAllKeys: () => answered(() => Array.from(entries.keys()).sort()),
      getAll: () => answered(() => Array.from(entries.keys()).sort().map((key) => entries.get(key))),
    };
    const answered = (read) => {
      const request = {};
      later(() => {
        request.result = read();
        if (request.onsuccess) request.onsuccess();
      });
      return request;
    };
    tx.objectStore = () => store;
    if (mode === 'readwrite') {
      later(() => {
        if (state.outcome === 'never') return;
        if (state.outcome === 'complete') {
          for (const [key, value] of pending) {
            if (value === undefined) entries.delete(key);
            else entries.set(key, value);
          }
          tx.oncomplete();
          return;
        }
        tx.error = { name: state.outcome === 'quota' ? 'QuotaExceededError' : 'UnknownError' };
        tx.onabort();
      });
    }
    if (mode === 'readonly') later(() => later(() => tx.oncomplete && tx.oncomplete()));
    return tx;
  }
  const indexedDB = {
    open: () => {
      const request = {};
      later(() => {
        state.db = { objectStoreNames: { contains: () => true }, transaction, close: () => {} };
        request.result = state.db;
        request.onsuccess();
      });
      return request;
    },
  };
  const stored = (name) => {
    const entry = entries.get(`${FOLDER}/${name}`);
    return entry ? Buffer.from(entry.contents).toString() : null;
  };
  return { indexedDB, entries, state, stored };
}

function memoryStorage() {
  const items = new Map();
  return {
    items,
    getItem: (key) => (items.has(key) ? items.get(key) : null),
    setItem: (key, value) => items.set(key, String(value)),
    removeItem: (key) => items.delete(key),
  };
}

async function openedFolder(database, storage = memoryStorage(), fs = memoryFs()) {
  const folder = createFolder(fs, FOLDER, storage, database.indexedDB, { timeoutMs: 50 });
  assert.strictEqual(await folder.open(), '');
  return { folder, fs, storage };
}

const bytes = (text) => Buffer.from(text);

test('a keep the browser refuses resolves to the message and leaves the database as it was', async (t) => {
  const refusals = [
    ['a full quota', 'quota', 'Disk full'],
    ['another abort', 'error', 'Device I/O error'],
    ['a transaction that cannot start (the database was closed)', 'throw', 'Device I/O error'],
    ['a transaction that never ends', 'never', 'Device I/O error'],
  ];
  for (const [name, outcome, message] of refusals) {
    await t.test(name, async () => {
      const database = memoryDatabase();
      const { folder, fs } = await openedFolder(database);
      fs.writeFile(`${FOLDER}/a.tsf`, bytes('old'));
      assert.strictEqual(await folder.keep(), '');

      fs.writeFile(`${FOLDER}/a.tsf`, bytes('new'));
      database.state.outcome = outcome;
      assert.strictEqual(await folder.keep(), message);
      assert.strictEqual(database.stored('a.tsf'), 'old');
      assert.ok(folder.unkept(), 'the change still waits to be kept');

      database.state.outcome = 'complete';
      assert.strictEqual(await folder.keep(), '');
      assert.strictEqual(database.stored('a.tsf'), 'new');
      assert.ok(!folder.unkept());
    });
  }
});

test('keeps write changed and deleted files, and nothing when nothing changed', async () => {
  const database = memoryDatabase();
  const { folder, fs } = await openedFolder(database);
  fs.writeFile(`${FOLDER}/a.tsf`, bytes('a'));
  fs.writeFile(`${FOLDER}/b.tsf`, bytes('b'));
  assert.strictEqual(await folder.keep(), '');
  assert.strictEqual(database.stored('a.tsf'), 'a');

  fs.unlink(`${FOLDER}/b.tsf`);
  assert.strictEqual(await folder.keep(), '');
  assert.strictEqual(database.stored('b.tsf'), null);
  assert.strictEqual(database.stored('a.tsf'), 'a');

  database.state.outcome = 'never'; // a keep with nothing to write does not touch the database
  assert.strictEqual(await folder.keep(), '');

  // The program looks for changes each time it waits: with nothing written, no file is read again.
  const reads = fs.reads;
  assert.strictEqual(folder.unkept(), false);
  assert.strictEqual(fs.reads, reads);
});

// Random files against a model of the folder: after every keep the database holds each file's
// bytes, whatever the file's length and wherever its one changed byte lies, whether the file was
// written anew, written over in place, cut short, or renamed over another; the copies the file
// system hands out start at any offset of their buffer, as subarrays may. TESSOLY_SEED=N replays one.
test('a keep finds every changed byte (random files)', async () => {
  const seed = Number(process.env.TESSOLY_SEED || 1 + Math.floor(Math.random() * 1e6));
  const random = seededRandom(seed);
  const fs = memoryFs();
  fs.readFile = (p) => {
    const kept = fs.files.get(p.slice(FOLDER.length + 1)).bytes;
    const offset = random(4);
    const copy = new Uint8Array(kept.length + offset);
    copy.set(kept, offset);
    return copy.subarray(offset);
  };
  const database = memoryDatabase();
  const { folder } = await openedFolder(database, memoryStorage(), fs);
  const names = ['a.tsf', 'b.pal', 'c.pcx'];
  for (let round = 0; round < 300; round += 1) {
    const name = names[random(names.length)];
    const file = fs.files.get(name);
    const action = random(8);
    if (!file || action === 0) {
      fs.writeFile(`${FOLDER}/${name}`, Uint8Array.from({ length: random(40) }, () => random(256)));
    } else if (action === 1) {
      fs.truncate(file, random(file.bytes.length + 1));
    } else if (action === 2) {
      const other = names[random(names.length)];
      if (other !== name) fs.rename(`${FOLDER}/${name}`, `${FOLDER}/${other}`);
    } else if (file.bytes.length > 0) {
      const at = random(file.bytes.length);
      fs.write({ node: file }, Uint8Array.of(file.bytes[at] ^ (1 + random(255))), 0, 1, at);
    }
    const differs = database.entries.size !== fs.files.size || Array.from(fs.files).some(([kept, { bytes }]) => {
      const entry = database.entries.get(`${FOLDER}/${kept}`);
      return !entry || Buffer.compare(Buffer.from(entry.contents), Buffer.from(bytes)) !== 0;
    });
    assert.strictEqual(folder.unkept(), differs, `seed ${seed}, round ${round}: unkept`);
    assert.strictEqual(await folder.keep(), '', `seed ${seed}`);
    for (const [kept, { bytes }] of fs.files) {
      const entry = database.entries.get(`${FOLDER}/${kept}`);
      assert.deepStrictEqual(Array.from(entry.contents), Array.from(bytes), `seed ${seed}, round ${round}: ${kept}`);
    }
    assert.strictEqual(database.entries.size, fs.files.size, `seed ${seed}, round ${round}: a removed file stays`);
  }
});

test('what a leaving page could not keep is in the folder at the next start, then kept', async () => {
  const database = memoryDatabase();
  const storage = memoryStorage();
  const { folder, fs } = await openedFolder(database, storage);
  fs.writeFile(`${FOLDER}/gone.tsf`, bytes('gone'));
  fs.writeFile(`${FOLDER}/set.tsf`, bytes('v1'));
  assert.strictEqual(await folder.keep(), '');

  fs.writeFile(`${FOLDER}/set.tsf`, bytes('v2'));
  fs.unlink(`${FOLDER}/gone.tsf`);
  fs.writeFile(`${FOLDER}/.tessoly-42-1.tmp`, bytes('half'));
  database.state.outcome = 'never'; // the page goes before its keep ends
  folder.keep();
  assert.ok(folder.saveUnkept());

  database.state.outcome = 'complete';
  const next = await openedFolder(database, storage);
  const names = Array.from(next.fs.files.keys()).sort();
  assert.deepStrictEqual(names, ['set.tsf'], 'the deleted file and the left-over temporary file are gone');
  assert.strictEqual(Buffer.from(next.fs.files.get('set.tsf').bytes).toString(), 'v2');
  assert.strictEqual(await next.folder.keep(), '');
  assert.strictEqual(database.stored('set.tsf'), 'v2');
  assert.strictEqual(storage.getItem('tessoly.unkeptFiles'), null, 'kept, the record is dropped');
});

test('a database the browser closed (storage cleared) gets the whole folder again', async () => {
  const database = memoryDatabase();
  const { folder, fs } = await openedFolder(database);
  fs.writeFile(`${FOLDER}/a.tsf`, bytes('a'));
  assert.strictEqual(await folder.keep(), '');
  database.entries.clear();
  database.state.db.onclose();
  fs.writeFile(`${FOLDER}/b.tsf`, bytes('b'));
  assert.strictEqual(await folder.keep(), '');
  assert.strictEqual(database.stored('a.tsf'), 'a');
  assert.strictEqual(database.stored('b.tsf'), 'b');
});

test('a read begun before the program\'s file system exists fills it once the folder opens', async () => {
  const database = memoryDatabase();
  const first = await openedFolder(database);
  first.fs.writeFile(`${FOLDER}/a.tsf`, bytes('a'));
  assert.strictEqual(await first.folder.keep(), '');

  const reading = readFolder(FOLDER, database.indexedDB);
  const fs = memoryFs(); // made while the read runs
  const folder = createFolder(fs, FOLDER, memoryStorage(), database.indexedDB, { timeoutMs: 50, reading });
  assert.strictEqual(await folder.open(), '');
  assert.deepStrictEqual(Array.from(fs.files.keys()), ['a.tsf']);
  assert.strictEqual(Buffer.from(fs.files.get('a.tsf').bytes).toString(), 'a');
  assert.strictEqual(folder.unkept(), false, 'what was read counts as kept');
  fs.writeFile(`${FOLDER}/b.tsf`, bytes('b'));
  assert.strictEqual(await folder.keep(), '');
  assert.strictEqual(database.stored('b.tsf'), 'b');
});

// A page starts before the database answers only where mayHoldFiles says that this browser never
// kept a file of the folder: a folder that holds files must never look empty to it.
test('the folder may hold files from its first keep on, from files read, and from unkept files', async () => {
  const refusing = { getItem: () => { throw new Error('SecurityError'); } };
  for (const [storage, expected, what] of [
    [null, true, 'without local storage'],
    [refusing, true, 'where local storage refuses reads'],
    [memoryStorage(), false, 'in a new browser'],
  ]) assert.strictEqual(mayHoldFiles(storage), expected, what);

  const database = memoryDatabase();
  const { folder, fs, storage } = await openedFolder(database);
  assert.strictEqual(mayHoldFiles(storage), false, 'an empty folder opened');
  fs.writeFile(`${FOLDER}/a.tsf`, bytes('a'));
  database.state.outcome = 'quota';
  assert.strictEqual(await folder.keep(), 'Disk full');
  assert.strictEqual(mayHoldFiles(storage), true,
    'noted as the keep begins: its transaction may commit after the page is gone');

  database.state.outcome = 'complete';
  assert.strictEqual(await folder.keep(), '');
  const earlierPage = memoryStorage(); // the database was kept by a page from before the note
  await openedFolder(database, earlierPage);
  assert.strictEqual(mayHoldFiles(earlierPage), true, 'files read');

  const leaving = memoryStorage();
  const left = await openedFolder(memoryDatabase(), leaving);
  left.fs.writeFile(`${FOLDER}/b.tsf`, bytes('b'));
  assert.ok(left.folder.saveUnkept());
  assert.strictEqual(mayHoldFiles(leaving), true, 'files a leaving page could not keep');
});
