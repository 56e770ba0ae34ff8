// The page's data folder: SDL's per-user folder lies under /libsdl, which is kept in the
// browser's IndexedDB. It is read back before the game starts, and written out after each save
// (Module.inkguardPersist, called when a save's rename is made durable).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/libsdl");
  FS.mount(IDBFS, {}, "/libsdl");
  addRunDependency("inkguard-profile");
  FS.syncfs(true, function (error) {
    if (error) {
      console.error("Inkguard: the saved profile could not be read: " + error);
    }
    removeRunDependency("inkguard-profile");
  });
});

// One write to IndexedDB at a time; a save made while one runs is written right after it.
Module.inkguardPersist = (function () {
  let running = false;
  let again = false;
  function write() {
    running = true;
    again = false;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) {
        console.error("Inkguard: the profile could not be kept: " + error);
      }
      Module.inkguardPersisted = (Module.inkguardPersisted || 0) + 1;
      if (again) {
        write();
      }
    });
  }
  return function () {
    if (running) {
      again = true;
    } else {
      write();
    }
  };
})();
