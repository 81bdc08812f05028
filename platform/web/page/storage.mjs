// The player's folder in the browser's storage (IndexedDB, through Emscripten's IDBFS), shared
// by every tab of the game and of the editor. IDBFS's own write-back makes the storage a copy
// of this tab's folder, deleting what another tab wrote meanwhile (a level saved in the
// editor, progress kept by the game). Here a write-back merges instead, file by file, in one
// transaction: what this tab wrote since it last looked goes in; what another tab wrote comes
// into this tab's folder; only files this tab knew and has removed are deleted.
import {noStorage} from './notice.mjs';

// Emscripten's FS and IDBFS, as page_calls.js hands them over.
let fs = null;
let idbfs = null;
let mount = null;
// The paths in the storage as this tab last saw it.
let known = new Set();
let running = false;
let again = false;
let askedToPersist = false;

const time = (date) => date.getTime();

function localSet() {
  let set = null;
  idbfs.getLocalSet(mount, (error, local) => {
    if (error) throw error;
    set = local.entries;
  });
  return set;
}

function remember(entries) {
  known = new Set(Object.keys(entries));
}

// Another tab's file into this tab's folder (folders are sorted before their files).
function pull(store, path, fail) {
  idbfs.loadRemoteEntry(store, path, (error, entry) =>
    error ? fail(error) : idbfs.storeLocalEntry(path, entry, (err) => err && fail(err)),
  );
}

// Within one readwrite transaction, so no other tab's write-back comes between the read and
// the writes.
function merge(db, done) {
  const tx = db.transaction([idbfs.DB_STORE_NAME], 'readwrite');
  const store = tx.objectStore(idbfs.DB_STORE_NAME);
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
      const mine = time(local[path].timestamp);
      const theirs = remote.get(path);
      if (theirs === undefined || mine > theirs) {
        idbfs.loadLocalEntry(path, (error, entry) =>
          error
            ? fail(error)
            : idbfs.storeRemoteEntry(store, path, entry, (err) => err && fail(err)),
        );
      } else if (theirs > mine) {
        pull(store, path, fail);
      }
    }
    for (const path of [...remote.keys()].sort()) {
      if (local[path]) continue;
      if (known.has(path)) idbfs.removeRemoteEntry(store, path, (err) => err && fail(err));
      else pull(store, path, fail);
    }
  };
}

function push() {
  if (!mount) return;
  if (running) {
    again = true;
    return;
  }
  running = true;
  idbfs.getDB(mount.mountpoint, (error, db) => {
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

// Mounts the storage at folder and reads it in; ready(true), or ready(false) with the folder
// in memory when the browser keeps nothing.
export function mountStorage(emscriptenFs, emscriptenIdbfs, folder, ready) {
  fs = emscriptenFs;
  idbfs = emscriptenIdbfs;
  const inMemory = (why) => {
    console.warn('chromavolley: no persistent storage, nothing is kept: ' + why);
    noStorage();
    ready(false);
  };
  // Without IndexedDB, IDBFS would abort the page.
  if (typeof indexedDB == 'undefined' || !indexedDB) return inMemory('no IndexedDB');
  try {
    mount = fs.mount(idbfs, {}, folder).mount;
  } catch (e) {
    mount = null;
    return inMemory(e);
  }
  fs.syncfs(true, (error) => {
    if (error) {
      mount = null;
      return inMemory('the kept files could not be read: ' + error);
    }
    remember(localSet());
    ready(true);
    readAgainWhenBack();
  });
}

// What the editor saved in another tab comes into this one when the player returns to it (the
// tab shown, the window focused) and at Tab, so that the own set lists it when Tab reaches it.
// A merge reads as much as it writes.
function readAgainWhenBack() {
  document.addEventListener('visibilitychange', () => document.hidden || push());
  window.addEventListener('focus', push);
  window.addEventListener('keydown', (e) => e.code === 'Tab' && push());
}

// After each write of the player's files: a merge, never a copy of this tab's folder over the
// storage, since the game and the editor may be open in two tabs at once.
export function writeBack() {
  // The browser may evict storage it was not asked to keep: asked at the first write of
  // progress, when there is something to lose.
  if (!askedToPersist && navigator.storage && navigator.storage.persist) {
    askedToPersist = true;
    navigator.storage.persist().catch(() => {});
  }
  push();
}
