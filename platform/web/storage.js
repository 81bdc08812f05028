// The player's folder in the browser's storage (IndexedDB, through Emscripten's IDBFS), shared
// by every tab of the game and of the editor. IDBFS's own write-back makes the storage a copy
// of this tab's folder, deleting what another tab wrote meanwhile (a level saved in the
// editor, progress kept by the game). Here a write-back merges instead, file by file, in one
// transaction: what this tab wrote since it last looked goes in; what another tab wrote comes
// into this tab's folder; only files this tab knew and has removed are deleted. Loaded
// before page.js (emcc --pre-js); web_storage.cpp calls it.
Module.cvStorage = (() => {
  let mount = null;
  // The paths in the storage as this tab last saw it.
  let known = new Set();
  let running = false, again = false;

  const time = (date) => date.getTime();
  function localSet() {
    let set = null;
    IDBFS.getLocalSet(mount, (error, local) => {
      if (error) throw error;
      set = local.entries;
    });
    return set;
  }
  function remember(entries) {
    known = new Set(Object.keys(entries));
  }

  // Within one readwrite transaction, so no other tab's write-back comes between the read
  // and the writes.
  function merge(db, done) {
    const tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    const store = tx.objectStore(IDBFS.DB_STORE_NAME);
    const remote = new Map();
    let failed = false;
    const fail = (error) => {
      if (!failed) done(error);
      failed = true;
    };
    tx.onerror = (e) => {
      e.preventDefault();
      fail(tx.error);
    };
    tx.oncomplete = () => {
      if (failed) return;
      remember(localSet());
      done(null);
    };
    store.index('timestamp').openKeyCursor().onsuccess = (e) => {
      const cursor = e.target.result;
      if (cursor) {
        remote.set(cursor.primaryKey, time(cursor.key));
        return cursor.continue();
      }
      const local = localSet();
      for (const path of Object.keys(local).sort()) {
        const mine = time(local[path].timestamp), theirs = remote.get(path);
        if (theirs === undefined || mine > theirs) {
          IDBFS.loadLocalEntry(path, (error, entry) => error ? fail(error) :
            IDBFS.storeRemoteEntry(store, path, entry, (err) => err && fail(err)));
        } else if (theirs > mine) {
          pull(store, path, fail);
        }
      }
      for (const path of [...remote.keys()].sort()) {
        if (local[path]) continue;
        if (known.has(path)) IDBFS.removeRemoteEntry(store, path, (err) => err && fail(err));
        else pull(store, path, fail);
      }
    };
  }
  // Another tab's file into this tab's folder (folders are sorted before their files).
  function pull(store, path, fail) {
    IDBFS.loadRemoteEntry(store, path, (error, entry) => error ? fail(error) :
      IDBFS.storeLocalEntry(path, entry, (err) => err && fail(err)));
  }

  function push() {
    if (!mount) return;
    if (running) {
      again = true;
      return;
    }
    running = true;
    IDBFS.getDB(mount.mountpoint, (error, db) => {
      const finish = (err) => {
        if (err) console.warn('chromavolley: the kept files could not be stored: ' + err);
        running = false;
        if (again) {
          again = false;
          push();
        }
      };
      if (error) return finish(error);
      try {
        merge(db, finish);
      } catch (e) {
        finish(e);
      }
    });
  }

  return {
    // Mounts the storage at folder and reads it in; ready(true), or ready(false) with the
    // folder in memory when the browser keeps nothing.
    mount(folder, ready) {
      const inMemory = (why) => {
        console.warn('chromavolley: no persistent storage, nothing is kept: ' + why);
        Module.cvPage.noStorage();
        ready(false);
      };
      // Without IndexedDB, IDBFS would abort the page.
      if (typeof indexedDB == 'undefined' || !indexedDB) return inMemory('no IndexedDB');
      try {
        mount = FS.mount(IDBFS, {}, folder).mount;
      } catch (e) {
        mount = null;
        return inMemory(e);
      }
      FS.syncfs(true, (error) => {
        if (error) {
          mount = null;
          return inMemory('the kept files could not be read: ' + error);
        }
        remember(localSet());
        ready(true);
      });
    },
    push,
  };
})();
