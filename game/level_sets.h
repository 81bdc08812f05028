#pragma once
// The sets of levels the start screen offers: the shipped levels, the harder
// shipped ones when installed, and the player's own.
#include <cstdint>
#include <string>
#include <vector>

struct TLevelSet {
  std::string name;                // as the start screen shows it
  std::string key;                 // in the progress file
  std::vector<std::string> files;  // in play order; place n is files[n - 1]

  std::int32_t Size() const { return std::int32_t(files.size()); }
};

inline constexpr const char* kOwnSetName = "Eigene Level";

// "Spiel": Level/Level1.dat up to the last level, each whether or not it
// exists (a missing one is an empty level, cleared at once).
TLevelSet ShippedSet();
// Every LevelN.dat (N from 1) in folder, in ascending N, gaps skipped.
std::vector<std::string> LevelFilesIn(const std::string& folder);
// The shipped set, "Profi" when Level/Profi/Level1.dat exists, and "Eigene
// Level" when the player's folder holds any level; player_folder may be empty.
std::vector<TLevelSet> FindLevelSets(const std::string& player_folder);
