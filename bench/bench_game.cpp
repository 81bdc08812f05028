// Frame costs of the real game: the blank-frame floor, a full playing frame
// on the heaviest shipped level with a volley among the enemies (presented in
// the real window, and headless), the brick pass alone on a crowded field,
// and the texts of a playing frame. Run through tools/bench.sh.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_support.h"
#include "brick.h"
#include "brick_pass.h"
#include "player_session.h"
#include "sdl_backend.h"

namespace {

TSdlBackend* Window(benchmark::State& state) {
  static std::string error;
  static const std::unique_ptr<TSdlBackend> window = OpenBenchWindow(&error);
  if (!window) state.SkipWithError(("no window: " + error).c_str());
  return window.get();
}

// A second window, in desktop fullscreen: the canvas scaled to the screen's
// height with bars at the sides. Needs a window manager (tools/bench.sh
// starts one).
TSdlBackend* FullscreenWindow(benchmark::State& state) {
  static std::string error;
  static const std::unique_ptr<TSdlBackend> window = [] {
    auto w = OpenBenchWindow(&error);
    if (w && !GoFullscreen(*w, &error)) w.reset();
    return w;
  }();
  if (!window) state.SkipWithError(("no fullscreen window: " + error).c_str());
  return window.get();
}

// Allocations made inside the timed part, reported per iteration.
class TAllocMeter {
 public:
  TAllocMeter() : count_(AllocCount()), bytes_(AllocBytes()) { ResetLargestAlloc(); }
  void Exclude(std::uint64_t count, std::uint64_t bytes) {
    count_ += count;
    bytes_ += bytes;
  }
  void Report(benchmark::State& state) const {
    const double n = double(std::max<std::int64_t>(1, state.iterations()));
    state.counters["allocs/iter"] = double(AllocCount() - count_) / n;
    state.counters["alloc_bytes/iter"] = double(AllocBytes() - bytes_) / n;
  }

 private:
  std::uint64_t count_, bytes_;
};

// The heaviest level with a full volley (13 circles, all the energy) of red
// bricks rising from just below the lowest enemies into the field.
std::vector<TBrickPlace> VolleyScene() {
  std::vector<TBrickPlace> scene = HeaviestLevel().bricks;
  std::int32_t lo = scene[0].x, hi = scene[0].x, bottom = scene[0].y;
  for (const TBrickPlace& s : scene) {
    lo = std::min(lo, s.x);
    hi = std::max(hi, s.x);
    bottom = std::max(bottom, s.y);
  }
  const std::int32_t step = std::max<std::int32_t>(40, (hi - lo) / 12);
  const std::int32_t left = (lo + hi) / 2 - 6 * step;
  for (int i = 0; i < 13; ++i)
    scene.push_back({left + i * step, bottom + 22, 248, 48, 48, kPlayer});
  return scene;
}

// Every frames'th frame the volley starts again, so the frames measured are
// the first frames of a volley meeting the enemies.
constexpr int kFramesPerVolley = 8;

void ResetPlay(TGame& game, TPlatform& platform, const std::vector<TBrickPlace>& scene) {
  SetBricks(game.field, scene);
  game.iGameState = TGameState::kPlaying;
  game.iLevelStartTime = platform.Millisecs();
  game.iLevelCleared = 0;
  game.field.iColorEnergy = 0;
}

void PlayingFrames(benchmark::State& state, TBackend* window, bool assists = false) {
  EnterDataFolder();
  const std::vector<TBrickPlace> scene = VolleyScene();
  TBenchBackend backend(window);
  TPlatform platform(backend);
  platform.Canvas().SetFont(Font());
  TGame game(platform, Images());
  game.SetAssists(assists);
  ResetPlay(game, platform, scene);
  for (int i = 0; i < 2 * kFramesPerVolley; ++i) game.Frame();  // warm the text cache

  TAllocMeter meter;
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % kFramesPerVolley == 0) {
      state.PauseTiming();
      const std::uint64_t c = AllocCount(), b = AllocBytes();
      ResetPlay(game, platform, scene);
      meter.Exclude(AllocCount() - c, AllocBytes() - b);
      state.ResumeTiming();
    }
    game.Frame();
  }
  meter.Report(state);
  state.counters["bricks"] = double(scene.size());
  state.SetLabel(HeaviestLevel().name);
  if (game.iGameState != TGameState::kPlaying)
    state.SkipWithError("the scene left the playing state");
}

}  // namespace

// The floor: a cleared canvas presented in the real window, as every frame
// does it. With nothing drawn nothing changes, so little is left to present.
static void BM_BlankFrame_Window(benchmark::State& state) {
  TSdlBackend* window = Window(state);
  if (!window) return;
  TBenchBackend backend(window);
  TPlatform platform(backend);
  TAllocMeter meter;
  for (auto _ : state) {
    platform.Cls();
    platform.Flip(TFlipSync::kNow);
  }
  meter.Report(state);
}
BENCHMARK(BM_BlankFrame_Window)->Unit(benchmark::kMicrosecond);

// Blank frames each presented whole: two canvases in turn, so the back-end
// takes each one whole.
static void WholeFrames(benchmark::State& state, TSdlBackend& window) {
  TCanvas canvases[2];
  int n = 0;
  TAllocMeter meter;
  for (auto _ : state) {
    TCanvas& canvas = canvases[n++ & 1];
    canvas.Clear();
    window.Present(canvas);
    canvas.ResetDamage();
  }
  meter.Report(state);
}

// A blank frame presented whole: what every frame cost before the window got
// only what changed, and still the cost of a frame that changes everything.
static void BM_WholeBlankFrame_Window(benchmark::State& state) {
  TSdlBackend* window = Window(state);
  if (!window) return;
  WholeFrames(state, *window);
}
BENCHMARK(BM_WholeBlankFrame_Window)->Unit(benchmark::kMicrosecond);

static void BM_PlayingFrame_Window(benchmark::State& state) {
  TSdlBackend* window = Window(state);
  if (!window) return;
  PlayingFrames(state, window);
}
BENCHMARK(BM_PlayingFrame_Window)->Unit(benchmark::kMicrosecond);

// The game's own work in that frame: the same, with nothing presented.
static void BM_PlayingFrame_Headless(benchmark::State& state) {
  PlayingFrames(state, nullptr);
}
BENCHMARK(BM_PlayingFrame_Headless)->Unit(benchmark::kMicrosecond);

// The same with the assists (H) on: a mark on every brick.
static void BM_PlayingFrame_Headless_Assists(benchmark::State& state) {
  PlayingFrames(state, nullptr, true);
}
BENCHMARK(BM_PlayingFrame_Headless_Assists)->Unit(benchmark::kMicrosecond);

// The same in fullscreen (1920 x 1080 under tools/bench.sh): only the rows
// that changed are scaled and sent.
static void BM_PlayingFrame_Fullscreen(benchmark::State& state) {
  TSdlBackend* window = FullscreenWindow(state);
  if (!window) return;
  PlayingFrames(state, window);
}
BENCHMARK(BM_PlayingFrame_Fullscreen)->Unit(benchmark::kMicrosecond);

// A frame that changes everything, in fullscreen: the whole canvas scaled,
// the bars filled, the whole screen sent.
static void BM_WholeFrame_Fullscreen(benchmark::State& state) {
  TSdlBackend* window = FullscreenWindow(state);
  if (!window) return;
  WholeFrames(state, *window);
}
BENCHMARK(BM_WholeFrame_Fullscreen)->Unit(benchmark::kMicrosecond);

namespace {

// 300 bricks on a tight grid, one in six of them a Player brick, so every
// Player brick has four Enemy neighbours inside the touch range and walks the
// whole list. With touching the rows stand so close that each Player brick
// meets the Enemy brick above it in this pass.
std::vector<TBrickPlace> ClusteredField(bool touching) {
  std::vector<TBrickPlace> bricks;
  const int dx = 36, dy = touching ? 20 : 22;
  for (int row = 0; row < 15; ++row)
    for (int col = 0; col < 20; ++col) {
      const bool player = (row * 20 + col) % 6 == 0;
      const int shade = (row + col) % 3;
      bricks.push_back({170 + col * dx, 60 + row * dy, player ? 248 : 48 + 100 * shade,
                        player ? 48 : 200 - 50 * shade, 48, player ? kPlayer : kEnemy});
    }
  return bricks;
}

void ClusteredPass(benchmark::State& state, bool touching) {
  const std::vector<TBrickPlace> layout = ClusteredField(touching);
  TBenchBackend backend;
  TPlatform platform(backend);
  TPlayfield field(platform);
  field.tiBrickImage = Images().tiBrickImage;
  SetBricks(field, layout);
  int enemies = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (touching) {
      SetBricks(field, layout);
    } else {
      std::size_t i = 0;
      for (auto b : field.tlBrickList.ObjectEnumerator()) b->iY = layout[i++].y;
    }
    state.ResumeTiming();
    enemies = BrickPass(field, [] { return false; }).enemies;
    benchmark::DoNotOptimize(enemies);
  }
  state.counters["bricks_after"] = double(field.tlBrickList.Count());
  if (!touching && field.tlBrickList.Count() != layout.size())
    state.SkipWithError("bricks touched in the steady layout");
}

}  // namespace

static void BM_BrickPass_Clustered300(benchmark::State& state) {
  ClusteredPass(state, false);
}
BENCHMARK(BM_BrickPass_Clustered300)->Unit(benchmark::kMicrosecond);

static void BM_BrickPass_Clustered300_Touching(benchmark::State& state) {
  ClusteredPass(state, true);
}
BENCHMARK(BM_BrickPass_Clustered300_Touching)->Unit(benchmark::kMicrosecond);

// The two texts of every playing frame, built and drawn as Play does them.
static void BM_PlayingTexts(benchmark::State& state) {
  TCanvas canvas;
  canvas.SetFont(Font());
  const int seconds_left = 42;
  auto draw = [&] {
    canvas.DrawText("Restzeit: " + std::to_string(seconds_left), 100, 70);
    canvas.DrawText("Farbenergie:", 20, 150);
  };
  draw();  // the cache is warm from the second frame on
  TAllocMeter meter;
  int n = 0;
  for (auto _ : state) {
    if (++n == 64) {
      // Clear empties the text log as every frame does; not counted.
      state.PauseTiming();
      canvas.Clear();
      n = 0;
      state.ResumeTiming();
    }
    draw();
  }
  meter.Report(state);
}
BENCHMARK(BM_PlayingTexts)->Unit(benchmark::kMicrosecond);

// The frame that follows a cleared level's banner: it loads the next level
// and, with a player's folder, writes the progress file (a temporary file,
// fsync, rename). worst_ms is the slowest such frame: one frame's budget is
// 16.7 ms.
static void LevelChangeFrames(benchmark::State& state, bool keep) {
  EnterDataFolder();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("cv_bench_data_" + std::to_string(getpid()));
  TBenchBackend backend;
  TPlatform platform(backend);
  platform.Canvas().SetFont(Font());
  double worst_ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(folder);
    auto game = keep ? MakePlayersGame(platform, Images(), TPlayerSetup{folder.string()})
                     : std::make_unique<TGame>(platform, Images());
    game->iGameState = TGameState::kPlaying;
    game->iLevelCleared = 1;
    game->iLevelClearedTime = platform.Millisecs() - 2 * rules::kLevelClearedDelay;
    game->Frame();  // the banner is over: the clear is recorded
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    game->Frame();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    worst_ms = std::max(worst_ms, took.count());
    state.PauseTiming();
    if (keep != std::filesystem::exists(folder / kProgressFileName))
      state.SkipWithError("the progress file was not written as expected");
    game.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(folder);
  state.counters["worst_ms"] = worst_ms;
}
static void BM_LevelChangeFrame_WritesProgress(benchmark::State& state) {
  LevelChangeFrames(state, true);
}
BENCHMARK(BM_LevelChangeFrame_WritesProgress)->Unit(benchmark::kMicrosecond);
static void BM_LevelChangeFrame_KeepsNothing(benchmark::State& state) {
  LevelChangeFrames(state, false);
}
BENCHMARK(BM_LevelChangeFrame_KeepsNothing)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
