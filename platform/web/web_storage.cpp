#include "web_storage.h"

#include <emscripten.h>

#include <utility>

#include "player_data.h"

namespace {
void (*after_mount)() = nullptr;

// A merge, never a copy of this tab's folder over the storage: the game and the editor may
// be open in two tabs at once (Module.cvStorage in storage.js).
void WriteBack() {
  EM_ASM({
    // The browser may evict storage it was not asked to keep: asked at the first write of
    // progress, when there is something to lose.
    if (!Module.cvAskedToPersist && navigator.storage && navigator.storage.persist) {
      Module.cvAskedToPersist = true;
      navigator.storage.persist().catch(function(){});
    }
    Module.cvStorage.push();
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
        Module.cvStorage.mount(
            UTF8ToString($0), function(ok) { Module._cv_storage_ready(ok ? 1 : 0); });
      },
      folder.c_str());
}
