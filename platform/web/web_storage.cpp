#include "web_storage.h"

#include <emscripten.h>

#include <utility>

#include "page_calls.h"
#include "player_data.h"

namespace {
void (*after_mount)() = nullptr;

// A merge, never a copy of this tab's folder over the storage: the game and the editor may
// be open in two tabs at once (page/storage.mjs).
void WriteBack() {
  cv_storage_write_back();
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
  cv_storage_mount(folder.c_str());
}
