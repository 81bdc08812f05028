#pragma once
// The player's progress, per level set: the highest level reached and, per
// level, the best result (the fewest seconds taken to clear it), and where the
// player was last, to go on there. Levels by their file's number. Beside the
// sets: the daily level's first clear of each day and the best endless run.
// Kept as plain text in the player's data folder:
//   chromavolley-progress 3
//   spiel reached 3
//   spiel best 1 19
//   daily 20261220 23
//   endless run 7 312
//   last spiel 3
// Version 1 kept the seconds left on the countdown instead of those taken;
// version 2 had no daily and endless lines.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "local_date.h"

struct TSetProgress {
  std::int32_t reached = 1;                   // a level's number, from 1
  std::map<std::int32_t, std::int32_t> best;  // level -> seconds taken
  bool operator==(const TSetProgress&) const = default;
};

// An endless run: the levels cleared in a row and the seconds they took.
struct TRun {
  std::int32_t levels = 0;
  std::int32_t seconds = 0;
  bool operator==(const TRun&) const = default;
};

struct TProgress {
  // By the set's key ("spiel", "profi", "eigene").
  std::map<std::string, TSetProgress> sets;
  std::string last_set;         // key of the set last played; empty: none yet
  std::int32_t last_level = 0;  // its level last shown, by number
  // The daily level: by date (DateKey), the seconds of the day's first clear.
  std::map<std::int32_t, std::int32_t> daily;
  TRun best_run;  // the best endless run
  TSetProgress& operator[](const std::string& key) { return sets[key]; }
  bool operator==(const TProgress&) const = default;
};

// What a read found of the file as a whole.
enum class TProgressFile {
  kOk,       // ours; single bad lines may have been dropped
  kDamaged,  // not ours, empty or cut short: keep a copy before writing over it
  kNewer,    // a newer version's: leave it alone
};

inline constexpr const char* kProgressFileName = "progress.txt";
// A longer file is not ours.
inline constexpr std::size_t kMaxProgressBytes = 256 * 1024;
// No set is longer than this; a larger number in a file is hostile.
inline constexpr std::int32_t kMaxSetLevels = 9999;

// What could be read. Anything else (garbage, huge numbers, a bad line) is
// skipped or clamped, and *problem names the first such thing; it stays empty
// for a clean file. *file, when given, says what the file is as a whole.
TProgress ParseProgress(const std::string& text, std::string* problem,
                        TProgressFile* file = nullptr);
std::string FormatProgress(const TProgress& progress);
// Keeps a set's progress within its levels, up to the last level's number;
// *problem as above.
void ClampProgress(TSetProgress& set, std::int32_t last_number, std::string* problem);
// Records a cleared level, how long it took, and the level reached after it;
// true when it changed anything.
bool RecordClear(TSetProgress& set, std::int32_t number, std::int32_t seconds_taken,
                 std::int32_t next_number);
// The day's first clear of the daily level; a later one changes nothing.
// True when it was the first.
bool RecordDaily(TProgress& progress, const TDate& date, std::int32_t seconds_taken);
// Days in a row with a clear up to date: counted from date when it has one,
// else from the day before (the row is not broken until the day is over);
// 0 when neither has.
std::int32_t DaysInARow(const TProgress& progress, const TDate& date);
// A run ended or went on: kept when it cleared more levels than the best,
// or as many in fewer seconds. True when it was kept.
bool RecordRun(TProgress& progress, const TRun& run);
