// A generated level and its proof, as the level of the day or the next level
// of an endless run would be made: seeds 0, 1, 2, ... at each difficulty.
// The worst level is the slowest seed's best of five runs in this thread's
// CPU time: on a machine shared with other work, one run's clock says more
// about the others than about the level.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "bench_support.h"
#include "level_proof.h"

namespace {
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
}  // namespace

static void BM_GenerateLevel(benchmark::State& state) {
  EnterDataFolder();
  const int difficulty = int(state.range(0));
  std::uint64_t seed = 0;
  double frames = 0, candidates = 0;
  std::vector<std::pair<double, std::uint64_t>> costs;  // CPU ms, seed
  for (auto _ : state) {
    const double cpu = CpuMs();
    const TGeneratedLevel level = GenerateLevel(Images(), seed, difficulty);
    costs.emplace_back(CpuMs() - cpu, seed++);
    frames += level.proof.frames;
    candidates += level.candidates;
    if (!level.proof.cleared) state.SkipWithError("a seed found no level the proof clears");
  }
  // The twenty slowest seeds again, each at its best of five.
  std::sort(costs.rbegin(), costs.rend());
  costs.resize(std::min<std::size_t>(costs.size(), 20));
  double worst = 0, worst_seed = 0;
  for (const auto& [once, s] : costs) {
    double best = once;
    for (int run = 0; run < 5; ++run) {
      const double cpu = CpuMs();
      benchmark::DoNotOptimize(GenerateLevel(Images(), s, difficulty));
      best = std::min(best, CpuMs() - cpu);
    }
    if (best > worst) {
      worst = best;
      worst_seed = double(s);
    }
  }
  const double n = double(std::max<std::int64_t>(1, state.iterations()));
  state.counters["worst_ms"] = worst;
  state.counters["worst_seed"] = worst_seed;
  state.counters["frames/level"] = frames / n;
  state.counters["candidates/level"] = candidates / n;
}
BENCHMARK(BM_GenerateLevel)->DenseRange(1, 5)->Iterations(1000)->Unit(benchmark::kMillisecond);
