/*
 * Reads and writes the player's progress file: a header "chromavolley-progress N", then one line
 * per fact (a set's reached level, best seconds per level, daily results, the best endless run,
 * the last set and level). ParseProgress turns text into TProgress, clamping numbers out of range
 * and keeping only the first problem found; FormatProgress always writes the current version. The
 * Record functions update progress after play and return whether anything changed, so the caller
 * knows whether to write the file again.
 */
#include "progress.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

#include "rules.h"

namespace {
constexpr const char* kHeader = "chromavolley-progress";
constexpr std::int32_t kVersion = 3;
// Files of this version stored seconds left on the countdown instead of seconds taken.
constexpr std::int32_t kSecondsLeftVersion = 1;
// The level time limit is in milliseconds; results are kept in whole seconds.
constexpr std::int32_t kMaxSeconds = rules::kLevelTimeLimit / 1000;
// An endless run's seconds: each level within its countdown.
constexpr std::int32_t kMaxRunSeconds = kMaxSetLevels * kMaxSeconds;
// Longer lines are not ours; reading them word by word would only cost time.
constexpr std::size_t kMaxLine = 200;

// Only the first problem is kept; later calls leave it as it is.
void Note(std::string* problem, const std::string& what) {
  if (problem->empty()) *problem = what;
}

// A decimal number, '-' allowed; any longer run of digits saturates, so
// that a huge number is clamped rather than taken for garbage.
bool Number(const std::string& word, std::int64_t* value) {
  // Saturating at 2^40 keeps v * 10 from overflowing and still lands outside every range, so
  // Clamped reports it and clamps it.
  constexpr std::int64_t kHuge = std::int64_t(1) << 40;
  const std::size_t first = !word.empty() && word[0] == '-' ? 1 : 0;
  // Rejects both "" and a lone "-".
  if (first == word.size()) return false;
  std::int64_t v = 0;
  for (std::size_t i = first; i < word.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(word[i]))) return false;
    v = std::min(v * 10 + (word[i] - '0'), kHuge);
  }
  *value = first ? -v : v;
  return true;
}

std::int32_t Clamped(std::int64_t value, std::int32_t low, std::int32_t high, int line,
                     std::string* problem) {
  if (value >= low && value <= high) return std::int32_t(value);
  // The message shows the value as read, which may be the saturated 2^40.
  Note(problem, "line " + std::to_string(line) + ": " + std::to_string(value) + " out of range");
  return std::int32_t(std::clamp<std::int64_t>(value, low, high));
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Set keys are 1 to 16 lowercase letters, so words like "daily" or "last" also pass here; which
// pattern matches depends on the word count and the words that follow.
bool SetKey(const std::string& word) {
  return !word.empty() && word.size() <= 16 &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// One line after the header; false when it is not one of ours.
bool ParseLine(const std::vector<std::string>& w, int line, std::int64_t version,
               TProgress& progress, std::string* problem) {
  std::int64_t a = 0, b = 0;
  if (w.size() == 3 && SetKey(w[0]) && w[1] == "reached" && Number(w[2], &a)) {
    progress[w[0]].reached = Clamped(a, 1, kMaxSetLevels, line, problem);
    return true;
  }
  if (w.size() == 3 && w[0] == "last" && SetKey(w[1]) && Number(w[2], &a)) {
    progress.last_set = w[1];
    progress.last_level = Clamped(a, 1, kMaxSetLevels, line, problem);
    return true;
  }
  if (w.size() == 3 && w[0] == "daily" && Number(w[1], &a) && Number(w[2], &b)) {
    const TDate date = DateOfKey(a);
    // A key that is no real date is noted and dropped, yet the line still counts as understood.
    if (!ValidDate(date)) {
      Note(problem, "line " + std::to_string(line) + ": no date " + w[1]);
      return true;
    }
    progress.daily[DateKey(date)] = Clamped(b, 0, kMaxSeconds, line, problem);
    return true;
  }
  if (w.size() == 4 && w[0] == "endless" && w[1] == "run" && Number(w[2], &a) && Number(w[3], &b)) {
    progress.best_run = {Clamped(a, 0, kMaxSetLevels, line, problem),
                         Clamped(b, 0, kMaxRunSeconds, line, problem)};
    return true;
  }
  if (w.size() == 4 && SetKey(w[0]) && w[1] == "best" && Number(w[2], &a) && Number(w[3], &b)) {
    // A level number out of range drops the line rather than clamping it, since a clamped number
    // would name some other level.
    if (a < 1 || a > kMaxSetLevels) {
      Note(problem, "line " + std::to_string(line) + ": no level " + std::to_string(a));
      return true;
    }
    std::int32_t seconds = Clamped(b, 0, kMaxSeconds, line, problem);
    // Seconds left plus seconds taken is the countdown.
    if (version == kSecondsLeftVersion) seconds = kMaxSeconds - seconds;
    progress[w[0]].best[std::int32_t(a)] = seconds;
    return true;
  }
  return false;
}

void Tell(TProgressFile* file, TProgressFile what) {
  if (file) *file = what;
}
}  // namespace

TProgress ParseProgress(const std::string& text, std::string* problem, TProgressFile* file) {
  problem->clear();
  Tell(file, TProgressFile::kOk);
  TProgress progress;
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line)) {
    Note(problem, "empty");
    Tell(file, TProgressFile::kDamaged);
    return progress;
  }
  // The header is cut to kMaxLine before it is split, so one huge first line costs no time.
  const std::vector<std::string> header = Words(line.substr(0, kMaxLine));
  std::int64_t version = 0;
  if (header.size() != 2 || header[0] != kHeader || !Number(header[1], &version) || version < 1) {
    Note(problem, "not a progress file");
    Tell(file, TProgressFile::kDamaged);
    return progress;
  }
  // A newer file is read no further and gives empty progress, marked kNewer rather than kDamaged.
  if (version > kVersion) {
    Note(problem, "version " + header[1] + ", this game reads up to " + std::to_string(kVersion));
    Tell(file, TProgressFile::kNewer);
    return progress;
  }
  for (int n = 2; std::getline(in, line); ++n) {
    // Lines that are too long or not understood are skipped; the lines around them still count.
    if (line.size() > kMaxLine || !ParseLine(Words(line), n, version, progress, problem))
      Note(problem, "line " + std::to_string(n) + " not understood");
  }
  // Missing the final newline marks the file damaged, but everything parsed so far is still
  // returned.
  if (!text.empty() && text.back() != '\n') {
    Note(problem, "cut short");
    Tell(file, TProgressFile::kDamaged);
  }
  return progress;
}

std::string FormatProgress(const TProgress& progress) {
  std::string text = std::string(kHeader) + " " + std::to_string(kVersion) + "\n";
  for (const auto& [key, set] : progress.sets) {
    text += key + " reached " + std::to_string(set.reached) + "\n";
    for (const auto& [level, seconds] : set.best)
      text += key + " best " + std::to_string(level) + " " + std::to_string(seconds) + "\n";
  }
  for (const auto& [date, seconds] : progress.daily)
    text += "daily " + std::to_string(date) + " " + std::to_string(seconds) + "\n";
  // A default run, meaning no run ended yet, writes no line.
  if (progress.best_run != TRun{})
    text += "endless run " + std::to_string(progress.best_run.levels) + " " +
            std::to_string(progress.best_run.seconds) + "\n";
  if (!progress.last_set.empty())
    text += "last " + progress.last_set + " " + std::to_string(progress.last_level) + "\n";
  return text;
}

void ClampProgress(TSetProgress& set, std::int32_t last_number, std::string* problem) {
  // The floor of 1 keeps reached valid even when last_number is 0.
  const std::int32_t most = std::max<std::int32_t>(last_number, 1);
  if (set.reached > most) {
    Note(problem, "level " + std::to_string(set.reached) + " reached, but the set ends at " +
                      std::to_string(last_number));
    set.reached = most;
  }
  // upper_bound finds the first level above the set's end: with last_number 10 and results for 3
  // and 12, the result for 12 is erased.
  const auto beyond = set.best.upper_bound(last_number);
  if (beyond != set.best.end()) {
    Note(problem, "a result for level " + std::to_string(beyond->first) + " of " +
                      std::to_string(last_number));
    set.best.erase(beyond, set.best.end());
  }
}

bool RecordClear(TSetProgress& set, std::int32_t number, std::int32_t seconds_taken,
                 std::int32_t next_number) {
  const std::int32_t seconds = std::clamp<std::int32_t>(seconds_taken, 0, kMaxSeconds);
  bool changed = false;
  // A new level's time is stored; a known one is replaced only by a faster time.
  auto [it, added] = set.best.emplace(number, seconds);
  if (added || it->second > seconds) {
    it->second = seconds;
    changed = true;
  }
  // Reached only ever rises, so replaying an earlier level lowers nothing.
  if (next_number > set.reached) {
    set.reached = next_number;
    changed = true;
  }
  return changed;
}

bool RecordDaily(TProgress& progress, const TDate& date, std::int32_t seconds_taken) {
  // emplace leaves an existing entry alone, so only the first result of a date counts and later
  // clears return false.
  return progress.daily
      .emplace(DateKey(date), std::clamp<std::int32_t>(seconds_taken, 0, kMaxSeconds))
      .second;
}

std::int32_t DaysInARow(const TProgress& progress, const TDate& date) {
  std::int64_t day = DayNumber(date);
  // A day not yet played still shows the streak up to it: with results on the 18th and 19th,
  // asking for the 20th starts at the 19th and gives 2.
  if (!progress.daily.count(DateKey(date))) --day;
  std::int32_t days = 0;
  while (progress.daily.count(DateKey(DateOfDayNumber(day)))) {
    ++days;
    --day;
  }
  return days;
}

bool RecordRun(TProgress& progress, const TRun& run) {
  const TRun& best = progress.best_run;
  // A run is better with more levels, or with as many levels in fewer seconds; a tie keeps the old
  // best.
  if (run.levels < best.levels || (run.levels == best.levels && run.seconds >= best.seconds))
    return false;
  progress.best_run = run;
  return true;
}
