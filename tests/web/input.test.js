// The page's input (web/input.js): every pointer position reaches the program's queue in order.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const { createInputQueue, createPointer, screenPosition, movesOf } = require(path.join(__dirname, '..', '..', 'web', 'input.js'));
const { INPUT_KIND } = require(path.join(__dirname, '..', '..', 'web', 'bridge.js'));

function drain(queue) {
  const records = [];
  for (let record = queue.take(); record; record = queue.take()) records.push([record.kind, record.a, record.b]);
  return records;
}

test('a drag queues each position it passes, in order, and each button change', () => {
  const queue = createInputQueue();
  const pointer = createPointer(queue);
  pointer.report([10, 10], 1, false);
  pointer.report([20, 10], 1, false);
  pointer.report([20, 10], 1, false); // the same pixel again: nothing new
  pointer.report([30, 15], 1, false);
  pointer.report([30, 15], 0, false);
  const { MOVE, BUTTONS } = INPUT_KIND;
  assert.deepStrictEqual(drain(queue), [
    [MOVE, 10, 10], [BUTTONS, 1, 0], [MOVE, 20, 10], [MOVE, 30, 15], [BUTTONS, 0, 0],
  ]);
});

test('a finger is said once, before its first position, and a mouse after it again', () => {
  const queue = createInputQueue();
  const pointer = createPointer(queue);
  pointer.report([5, 5], 1, true);
  pointer.report([6, 5], 1, true);
  pointer.report([7, 5], 0, false);
  const { MOVE, BUTTONS, POINTER } = INPUT_KIND;
  assert.deepStrictEqual(drain(queue), [
    [POINTER, 1, 0], [MOVE, 5, 5], [BUTTONS, 1, 0], [MOVE, 6, 5], [POINTER, 0, 0], [MOVE, 7, 5], [BUTTONS, 0, 0],
  ]);
});

test('letting go of held buttons queues one release, and none when nothing is held', () => {
  const queue = createInputQueue();
  const pointer = createPointer(queue);
  pointer.release();
  pointer.report([1, 1], 3, false);
  pointer.release();
  pointer.release();
  assert.deepStrictEqual(drain(queue).filter(([kind]) => kind === INPUT_KIND.BUTTONS), [[INPUT_KIND.BUTTONS, 3, 0], [INPUT_KIND.BUTTONS, 0, 0]]);
});

test('the program sleeping on the queue wakes at the next record, once', () => {
  const queue = createInputQueue();
  let wakes = 0;
  queue.whenInput(() => { wakes += 1; });
  assert.strictEqual(wakes, 0);
  queue.push(INPUT_KIND.KEY, 65, -1);
  queue.push(INPUT_KIND.KEY, 66, -1);
  assert.strictEqual(wakes, 1);
  queue.whenInput(() => { wakes += 1; }); // input is there: at once
  assert.strictEqual(wakes, 2);
});

test('page positions map to screen pixels, clamped to the screen', () => {
  const box = { left: 100, top: 50, width: 640, height: 400 };
  for (const [x, y, expected] of [
    [100, 50, [0, 0]], [101.9, 51.9, [0, 0]], [102, 52, [1, 1]], [739, 449, [319, 199]],
    [0, 0, [0, 0]], [2000, 2000, [319, 199]],
  ]) {
    assert.deepStrictEqual(screenPosition(x, y, box), expected, `${x},${y}`);
  }
});

test('a pointermove stands for its coalesced moves, or for itself when it has none', () => {
  const coalesced = [{ clientX: 1 }, { clientX: 2 }];
  assert.deepStrictEqual(movesOf({ getCoalescedEvents: () => coalesced }), coalesced);
  const alone = { clientX: 3, getCoalescedEvents: () => [] };
  assert.deepStrictEqual(movesOf(alone), [alone]);
  const old = { clientX: 4 };
  assert.deepStrictEqual(movesOf(old), [old]);
});
