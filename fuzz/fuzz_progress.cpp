// The progress reader takes any bytes: no crash, no hang, every number within
// its range, and what it read survives a write and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "progress.h"
#include "rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string problem;
  TProgress progress = ParseProgress(text, &problem);
  for (auto& [key, set] : progress.sets) {
    if (set.reached < 1 || set.reached > kMaxSetLevels) __builtin_trap();
    for (const auto& [place, seconds] : set.best)
      if (place < 1 || place > kMaxSetLevels || seconds < 0 ||
          seconds > rules::kLevelTimeLimit / 1000)
        __builtin_trap();
    ClampProgress(set, 3, &problem);
    if (set.reached > 3 || (!set.best.empty() && set.best.rbegin()->first > 3)) __builtin_trap();
  }
  for (const auto& [date, seconds] : progress.daily)
    if (!ValidDate(DateOfKey(date)) || seconds < 0 || seconds > rules::kLevelTimeLimit / 1000)
      __builtin_trap();
  if (progress.best_run.levels < 0 || progress.best_run.levels > kMaxSetLevels ||
      progress.best_run.seconds < 0)
    __builtin_trap();
  std::string again;
  if (ParseProgress(FormatProgress(progress), &again) != progress || !again.empty())
    __builtin_trap();
  return 0;
}
