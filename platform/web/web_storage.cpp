#include "web_storage.h"

#include <emscripten.h>

#include <utility>

#include "player_data.h"

namespace {
void (*after_mount)() = nullptr;

void WriteBack() {
  EM_ASM({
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
        try {
          FS.mount(IDBFS, {}, folder);
        } catch (e) {
          console.warn('chromavolley: no persistent storage, nothing is kept: ' + e);
          Module._cv_storage_ready(0);
          return;
        }
        FS.syncfs(
            true, function(error) {
              if (error) console.warn('chromavolley: the kept files could not be read: ' + error);
              Module._cv_storage_ready(error ? 0 : 1);
            });
      },
      folder.c_str());
}
