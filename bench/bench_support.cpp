/*
 * Replaces global operator new and delete so every allocation in the program is counted, and
 * supplies the benchmarks' shared fixtures: a back-end that forwards to an optional real window,
 * the images, font and heaviest shipped level built once on first use, and helpers to open and
 * enlarge a window and refill a playfield. The counters are process-wide atomics that only grow,
 * so callers take differences around the code they measure. Any failure to load data ends the
 * program with status 2.
 */
#include "bench_support.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "brick.h"
#include "canvas.h"
#include "headless_backend.h"
#include "input.h"
#include "level_file.h"
#include "png_io.h"
#include "sdl_backend.h"
#include "shipped_levels.h"

namespace {
std::atomic<std::uint64_t> g_allocs{0}, g_bytes{0}, g_largest{0};

// The largest size rises by compare-exchange: a failed exchange reloads seen, and the loop stops
// once seen is at least n.
void Count(std::size_t n) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  g_bytes.fetch_add(n, std::memory_order_relaxed);
  std::uint64_t seen = g_largest.load(std::memory_order_relaxed);
  while (n > seen && !g_largest.compare_exchange_weak(seen, n, std::memory_order_relaxed)) {
  }
}

[[noreturn]] void Die(const std::string& why) {
  std::fprintf(stderr, "bench: %s\n", why.c_str());
  std::exit(2);
}
}  // namespace

// A zero-byte request still gets a distinct pointer from malloc(1) but is counted as 0 bytes.
void* operator new(std::size_t n) {
  Count(n);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
// Sized delete frees like plain delete, since all memory here comes from malloc.
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

std::uint64_t AllocCount() {
  return g_allocs.load();
}
std::uint64_t AllocBytes() {
  return g_bytes.load();
}
std::uint64_t LargestAlloc() {
  return g_largest.load();
}
void ResetLargestAlloc() {
  g_largest.store(0);
}

void TBenchBackend::PumpEvents(TInput& input) {
  if (window_) window_->PumpEvents(input);
}

// Instead of sleeping, the clock jumps to the deadline when Elapsed from the clock to it is
// positive, so a frame's wait costs no time and the clock never goes back.
void TBenchBackend::WaitUntil(std::int32_t deadline, TInput& input) {
  PumpEvents(input);
  if (Elapsed(clock_, deadline) > 0) clock_ = deadline;
}

void TBenchBackend::Present(const TCanvas& canvas) {
  if (window_) window_->Present(canvas);
}

std::unique_ptr<TSdlBackend> OpenBenchWindow(std::string* error) {
  return TSdlBackend::Open(TCanvas::kWidth, TCanvas::kHeight, "Chroma Volley bench", error);
}

bool GoFullscreen(TSdlBackend& window, std::string* error) {
  const TCanvas canvas;
  window.Present(canvas);
  window.ToggleFullscreen();
  // The window manager answers in its own time; the new size arrives as
  // events and shows in the surface the next present takes.
  TInput input;
  const std::int32_t end = window.Millisecs() + 1000;
  // Casting the difference to signed keeps the one-second wait right if Millisecs wraps.
  while (std::int32_t(window.Millisecs() - end) < 0)
    window.WaitUntil(window.Millisecs() + 20, input);
  window.Present(canvas);
  std::string size;
  if (FILE* pipe = popen("xdotool getactivewindow getwindowgeometry 2>/dev/null", "r")) {
    char buf[256];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) size.append(buf, n);
    pclose(pipe);
  }
  // Without xdotool the output is empty, so this check fails too.
  if (size.find("Geometry: 1920x1080") == std::string::npos) {
    *error = "the window did not cover a 1920x1080 screen: " + size;
    return false;
  }
  return true;
}

void EnterDataFolder() {
  if (chdir(CV_BIN_DIR) != 0) Die(std::string("cannot enter ") + CV_BIN_DIR);
}

const TImageSet& Images() {
  static const TImageSet set = [] {
    TImageSet s;
    std::string error;
    if (!LoadImageSet(s, &error, CV_BIN_DIR)) Die(error);
    return s;
  }();
  return set;
}

TFont* Font() {
  static const std::unique_ptr<TFont> font = [] {
    std::string error;
    auto f = TFont::Open(TFont::kDefaultPath, TFont::kGameSize, &error);
    if (!f) Die(error);
    return f;
  }();
  return font.get();
}

const TLevelBricks& HeaviestLevel() {
  static const TLevelBricks level = [] {
    EnterDataFolder();
    THeadlessBackend backend;
    TPlatform platform(backend);
    TLevelBricks best;
    for (const TShippedLevel& shipped : ShippedLevels()) {
      TPlayfield field(platform);
      // The copy in the data folder, as the game reads it.
      LoadLevelFile(field, std::filesystem::relative(shipped.file, CV_SOURCE_DIR).string());
      // Only a strictly larger count replaces the best, so on a tie the level listed first is
      // kept.
      if (field.tlBrickList.Count() <= best.bricks.size()) continue;
      best.name = shipped.Name();
      best.bricks.clear();
      for (auto b : field.tlBrickList.ObjectEnumerator())
        best.bricks.push_back({b->iX, b->iY, b->ired, b->igreen, b->iblue, b->sFraction});
    }
    if (best.bricks.empty()) Die("no shipped level found in " CV_BIN_DIR "/Level");
    return best;
  }();
  return level;
}

void SetBricks(TPlayfield& field, const std::vector<TBrickPlace>& bricks) {
  for (auto b : field.tlBrickList.ObjectEnumerator()) b->Destroy();
  // Each brick takes field.tiBrickImage, so that image must be set before the call.
  for (const TBrickPlace& s : bricks)
    TBrick::Create(field, s.x, s.y, s.r, s.g, s.b, field.tiBrickImage, s.faction);
}
