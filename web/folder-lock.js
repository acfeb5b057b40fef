// One tab at a time works on the folder: it holds a Web Lock while its program may write. Another
// tab shows the folder read-only, through what the owner tells it on a broadcast channel, and may
// take the folder over: it asks the owner to leave, and the owner ends its program the way closing
// it would, keeps the folder, and lets the lock go, which the asking tab then gets.
(function (root) {
  'use strict';

  const LOCK = 'tessoly-folder';
  const CHANNEL = 'tessoly-folder';
  const ANSWER_TIMEOUT_MS = 3000;

  // onOurs(): the lock is this tab's (the folder may be read now); onElsewhere(): another tab has
  // it; onAskedToLeave(): another tab takes it over, and the page calls leave() once its program
  // has ended and the folder is kept. answers: {files(), file(name)} for the tabs that ask, while
  // the lock is ours.
  // Asks for the lock only if it is free, at once: a promise of the function that lets it go, or of
  // null while another tab holds it. Without Web Locks, or where the browser refuses them (a frame
  // of no origin of its own), the tab works on the folder alone: whatever else that browser refuses
  // says so itself, instead of the page waiting for a lock that never comes.
  function askIfFree(locks) {
    const alone = () => {};
    if (!locks) return Promise.resolve(alone);
    return new Promise((resolve) => {
      try {
        const asked = locks.request(LOCK, { ifAvailable: true }, (lock) => {
          if (!lock) {
            resolve(null);
            return undefined;
          }
          return new Promise((letGo) => resolve(letGo));
        });
        if (asked && typeof asked.catch === 'function') asked.catch(() => resolve(alone));
      } catch (error) {
        resolve(alone);
      }
    });
  }

  function createFolderLock({ locks, channel, onOurs, onElsewhere, onAskedToLeave, answers, onFiles }) {
    let release = null; // set while the lock is ours
    let asked = 0;
    const waiting = new Map(); // id -> resolve, for the file asked of the owner

    if (channel) {
      channel.onmessage = ({ data }) => {
        if (!data || typeof data !== 'object') return;
        if (release) {
          if (data.type === 'take-over') onAskedToLeave();
          else if (data.type === 'files?') channel.postMessage({ type: 'files', files: answers.files() });
          else if (data.type === 'file?') {
            let bytes = null;
            try {
              bytes = answers.file(data.name);
            } catch (error) {
              bytes = null;
            }
            channel.postMessage({ type: 'file', id: data.id, bytes });
          }
        } else if (data.type === 'files') {
          onFiles(data.files);
        } else if (data.type === 'file' && waiting.has(data.id)) {
          waiting.get(data.id)(data.bytes);
          waiting.delete(data.id);
        }
      };
    }

    let queued = false; // a request for the lock waits

    // Waits for the lock: it comes when the owner leaves, for another tab or for good.
    function waitForTurn() {
      if (queued || release || !locks) return;
      queued = true;
      locks.request(LOCK, () => {
        queued = false;
        return hold();
      });
    }

    function holdWith(letGo) {
      release = () => {
        release = null;
        letGo();
      };
      onOurs();
    }

    function hold() {
      return new Promise(holdWith);
    }

    return {
      // Takes the lock when it is free, else says so and waits for take-over(). firstTry: the
      // page's askIfFree(locks), begun earlier.
      start(firstTry = askIfFree(locks)) {
        firstTry.then((letGo) => {
          if (letGo) {
            holdWith(letGo);
            return;
          }
          onElsewhere();
          if (channel) channel.postMessage({ type: 'files?' });
          waitForTurn();
        });
      },
      waitForTurn,
      // Asks the owner to leave; the lock comes once it has.
      takeOver() {
        if (channel) channel.postMessage({ type: 'take-over' });
        waitForTurn();
      },
      // Lets the lock go: the page has ended its program and kept the folder.
      leave() {
        if (release) release();
      },
      ours: () => release !== null,
      // Tells the tabs that show the folder what it holds now.
      tellFiles(files) {
        if (channel && release) channel.postMessage({ type: 'files', files });
      },
      // The content of a file as the owner hands it out: a promise of bytes, or of null.
      askFile(name) {
        if (!channel) return Promise.resolve(null);
        asked += 1;
        const id = `${Date.now()}-${asked}-${Math.random()}`;
        return new Promise((resolve) => {
          waiting.set(id, resolve);
          channel.postMessage({ type: 'file?', id, name });
          setTimeout(() => {
            if (waiting.delete(id)) resolve(null);
          }, ANSWER_TIMEOUT_MS);
        });
      },
    };
  }

  const api = { askIfFree, createFolderLock };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.TessolyFolderLock = api;
})(typeof self !== 'undefined' ? self : this);
