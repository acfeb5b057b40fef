// A file flushed by the program (the flush before a save's rename) is kept in the browser before
// the program goes on: fsync waits, through Asyncify, until the page has written the folder to
// IndexedDB, and fails with ENOSPC when the browser refused for lack of room (the program's
// "Disk full") or EIO for any other refusal. The page (web/page.js) never leaves it waiting.
mergeInto(LibraryManager.library, {
  fd_sync__sig: 'ii',
  fd_sync: function (fd) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.tessolyPage.keepFolder().then(function (problem) {
        if (problem === '') wakeUp(0);
        else wakeUp(problem === 'Disk full' ? {{{ cDefine('ENOSPC') }}} : {{{ cDefine('EIO') }}});
      });
    });
  },
});
