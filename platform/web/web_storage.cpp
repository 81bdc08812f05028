#include "web_storage.h"

#include <emscripten.h>

#include <utility>

#include "player_data.h"

namespace {
void (*after_mount)() = nullptr;

void WriteBack() {
  EM_ASM({
    // The browser may evict storage it was not asked to keep: asked at the first write of
    // progress, when there is something to lose.
    if (!Module.cvAskedToPersist && navigator.storage && navigator.storage.persist) {
      Module.cvAskedToPersist = true;
      navigator.storage.persist().catch(function(){});
    }
    FS.syncfs(
        false, function(error) {
          if (error) console.warn('chromavolley: the kept files could not be stored: ' + error);
        });
  });
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void cv_storage_ready(int ok) {
  SetPlayerDataPersister(ok ? &WriteBack : nullptr);
  if (auto then = std::exchange(after_mount, nullptr)) then();
}

void MountPersistentFolder(const std::string& folder, void (*then)()) {
  after_mount = then;
  if (folder.empty() || MakeFolders(folder) != 0) {
    cv_storage_ready(0);
    return;
  }
  EM_ASM(
      {
        const folder = UTF8ToString($0);
        const inMemory = function(why) {
          console.warn('chromavolley: no persistent storage, nothing is kept: ' + why);
          Module.cvPage.noStorage();
          Module._cv_storage_ready(0);
        };
        // Without IndexedDB, IDBFS would abort the page.
        if (typeof indexedDB == 'undefined' || !indexedDB) {
          inMemory('no IndexedDB');
          return;
        }
        try {
          FS.mount(IDBFS, {}, folder);
        } catch (e) {
          inMemory(e);
          return;
        }
        FS.syncfs(
            true, function(error) {
              if (error) return inMemory('the kept files could not be read: ' + error);
              Module._cv_storage_ready(1);
            });
      },
      folder.c_str());
}
