#pragma once
// The sets of levels the start screen offers: the shipped levels, the harder
// shipped ones when installed, and the player's own.
#include <cstdint>
#include <string>
#include <vector>

#include "rules.h"
#include "translate.h"

struct TLevelSet {
  std::string name;                   // as the start screen shows it
  std::string key;                    // in the progress file
  std::vector<std::string> files;     // in play order; place n is files[n - 1]
  std::vector<std::int32_t> numbers;  // N of each file's LevelN.dat, ascending

  std::int32_t Size() const { return std::int32_t(files.size()); }
  // The file's number at a place from 1; the progress file keeps levels by it.
  std::int32_t Number(std::int32_t place) const { return numbers[std::size_t(place - 1)]; }
  // The place of the first level numbered at least number; Size() + 1 past the last.
  std::int32_t PlaceOf(std::int32_t number) const;
};

inline constexpr const char* kOwnSetName = N_("Eigene Level");
inline constexpr const char* kOwnSetKey = "eigene";
// The generated sets, between the shipped ones and the own (player_session_generated.cpp).
inline constexpr const char* kDailySetName = N_("Tageslevel");
inline constexpr const char* kDailySetKey = "tag";
inline constexpr const char* kEndlessSetName = N_("Endlos");
inline constexpr const char* kEndlessSetKey = "endlos";

// The sets that ship with the game, in the order Tab offers them: the one
// place that says where each lives under Level/ and how many levels it holds.
struct TShippedSetInfo {
  const char* name;
  const char* key;
  const char* folder;  // under Level/; "" for the first set
  std::int32_t levels;
};
inline constexpr TShippedSetInfo kShippedSets[] = {{N_("Spiel"), "spiel", "", rules::kLastLevel},
                                                   {N_("Profi"), "profi", "Profi", 12}};

// A shipped set: Level/[folder/]Level1.dat up to its last level, each whether
// or not it exists (a missing one is an empty level, cleared at once).
TLevelSet ShippedSet(const TShippedSetInfo& info = kShippedSets[0]);
// Every LevelN.dat (N from 1) in folder as a set, in ascending N, gaps skipped.
TLevelSet LevelSetIn(const std::string& folder, std::string name, std::string key);
// The first shipped set, every other one whose first level is installed, and
// "Eigene Level" when the player's folder holds any level; player_folder may be empty.
std::vector<TLevelSet> FindLevelSets(const std::string& player_folder);
