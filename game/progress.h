#pragma once
// The player's progress, per level set: the highest level reached and, per
// level, the best result (seconds left on the countdown when it was cleared).
// Kept as plain text in the player's data folder:
//   chromavolley-progress 1
//   spiel reached 3
//   spiel best 1 41
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

struct TSetProgress {
  std::int32_t reached = 1;                   // a place in the set, from 1
  std::map<std::int32_t, std::int32_t> best;  // place -> seconds left
  bool operator==(const TSetProgress&) const = default;
};

// By the set's key ("spiel", "profi", "eigene").
using TProgress = std::map<std::string, TSetProgress>;

inline constexpr const char* kProgressFileName = "progress.txt";
// A longer file is not ours.
inline constexpr std::size_t kMaxProgressBytes = 256 * 1024;
// No set is longer than this; a larger number in a file is hostile.
inline constexpr std::int32_t kMaxSetLevels = 9999;

// What could be read. Anything else (a newer version, garbage, huge numbers)
// is skipped or clamped, and *problem names the first such thing; it stays
// empty for a clean file.
TProgress ParseProgress(const std::string& text, std::string* problem);
std::string FormatProgress(const TProgress& progress);
// Keeps a set's progress within its levels; *problem as above.
void ClampProgress(TSetProgress& set, std::int32_t levels, std::string* problem);
// Records a cleared level and the one reached after it; true when it changed anything.
bool RecordClear(TSetProgress& set, std::int32_t place, std::int32_t seconds_left,
                 std::int32_t levels);
