// The real game playing a level made of fuzzer bytes: start screen, a drag
// and a volley, the countdown running out, the enemies falling. Bricks a
// damaged file puts anywhere (or nowhere near the field) must not crash it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game.h"
#include "headless_backend.h"
#include "image_set.h"
#include "level_play.h"
#include "mem_file.h"
#include "platform.h"
#include "png_io.h"

namespace {
TMemFile* g_file = nullptr;
TImageSet* g_images = nullptr;
std::filesystem::path* g_dir = nullptr;

void RemoveScratch() {
  std::filesystem::remove_all(*g_dir);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_file = new TMemFile;
  g_images = new TImageSet;
  std::string error;
  if (!LoadImageSet(*g_images, &error, CV_SOURCE_DIR)) std::abort();
  // Levels 1 and 2 are both the input, so clearing one loads it again.
  g_dir = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                    ("cv_fuzz_play_" + std::to_string(getpid())));
  const auto dir = *g_dir / "Level";
  std::filesystem::create_directories(dir);
  std::atexit(RemoveScratch);
  for (const char* name : {"Level1.dat", "Level2.dat"}) {
    std::filesystem::remove(dir / name);
    std::filesystem::create_symlink(g_file->Path(), dir / name);
  }
  std::filesystem::current_path(dir.parent_path());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  g_file->Fill(data, size);
  THeadlessBackend backend;
  TPlatform platform(backend);
  backend.SetClock(5000);
  TGame game(platform, *g_images);

  PlayLevelBriefly(game, backend);

  const std::int32_t energy = game.field.iColorEnergy;
  if (energy < 0 || energy > rules::kMaxColorEnergy) __builtin_trap();
  return 0;
}
