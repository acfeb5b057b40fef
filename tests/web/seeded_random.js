// A seeded generator for the tests that play random cases (mulberry32), so that a seed replays
// a failure: seededRandom(seed) gives random(n), a whole number below n.
'use strict';

function seededRandom(seed) {
  let state = seed | 0;
  return (n) => {
    state = (state + 0x6d2b79f5) | 0;
    let t = Math.imul(state ^ (state >>> 15), 1 | state);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) % n;
  };
}

module.exports = { seededRandom };
