// One tab owns the folder, another shows it and takes it over (web/folder-lock.js), between two
// "tabs" in one process: two broadcast channels of one name, and a lock manager with the Web Locks
// rules the page uses (a request that waits, or one that takes the lock only if it is free; a lock
// held until the callback's promise settles).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const { askIfFree, createFolderLock } = require(path.join(__dirname, '..', '..', 'web', 'folder-lock.js'));

function lockManager() {
  const held = new Set();
  const waiting = new Map(); // name -> [grant]
  function grant(name, callback) {
    held.add(name);
    Promise.resolve(callback({ name })).finally(() => {
      held.delete(name);
      const next = (waiting.get(name) || []).shift();
      if (next) next();
    });
  }
  return {
    request(name, options, callback) {
      if (typeof options === 'function') [options, callback] = [{}, options];
      if (!held.has(name)) grant(name, callback);
      else if (options.ifAvailable) callback(null);
      else waiting.set(name, [...(waiting.get(name) || []), () => grant(name, callback)]);
    },
  };
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 20));

function tab(locks, files) {
  const seen = { state: 'starting', others: null, askedToLeave: 0 };
  const channel = new BroadcastChannel('tessoly-folder');
  const lock = createFolderLock({
    locks,
    channel,
    answers: { files: () => files, file: (name) => Uint8Array.from([name.length]) },
    onOurs: () => { seen.state = 'ours'; },
    onElsewhere: () => { seen.state = 'elsewhere'; },
    onAskedToLeave: () => { seen.askedToLeave += 1; },
    onFiles: (list) => { seen.others = list; },
  });
  return { lock, seen, close: () => channel.close() };
}

test('a second tab sees the owner\'s files, takes the folder over, and the first takes it back', async () => {
  const locks = lockManager();
  const first = tab(locks, [{ name: 'castle.tsf', size: 2051, loaded: true }]);
  const second = tab(locks, []);
  try {
    first.lock.start();
    await settle();
    second.lock.start();
    await settle();
    assert.deepStrictEqual([first.seen.state, second.seen.state], ['ours', 'elsewhere']);
    assert.deepStrictEqual(second.seen.others, [{ name: 'castle.tsf', size: 2051, loaded: true }]);
    assert.deepStrictEqual(Array.from(await second.lock.askFile('castle.tsf')), [10]);

    second.lock.takeOver();
    await settle();
    assert.strictEqual(first.seen.askedToLeave, 1);
    assert.strictEqual(second.seen.state, 'elsewhere', 'the lock waits until the owner has left');
    first.lock.leave();
    first.lock.waitForTurn();
    await settle();
    assert.strictEqual(second.seen.state, 'ours');
    assert.ok(second.lock.ours() && !first.lock.ours());

    first.lock.takeOver();
    await settle();
    assert.strictEqual(second.seen.askedToLeave, 1);
    second.lock.leave();
    await settle();
    assert.ok(first.lock.ours() && !second.lock.ours());
  } finally {
    first.close();
    second.close();
  }
});

test('a tab that asks for a file when no owner answers gets nothing, in time', async () => {
  const alone = tab(lockManager(), []);
  try {
    const started = Date.now();
    assert.strictEqual(await alone.lock.askFile('castle.tsf'), null);
    assert.ok(Date.now() - started < 10000);
  } finally {
    alone.close();
  }
});

test('where the browser refuses the lock, the tab works on the folder alone instead of waiting', async () => {
  const refusals = {
    'a request that throws': { request() { throw new DOMException('no origin', 'SecurityError'); } },
    'a request that rejects': { request: () => Promise.reject(new DOMException('no origin', 'SecurityError')) },
  };
  for (const [what, locks] of Object.entries(refusals)) {
    const letGo = await Promise.race([askIfFree(locks), settle().then(() => 'still waiting')]);
    assert.strictEqual(typeof letGo, 'function', what);
  }
});
