#pragma once
// Every level that ships with the game, set by set, where the source tree
// keeps its file and its readable source.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

struct TShippedLevel {
  std::string set;               // "" for the first set, else its folder under Level/
  int number;                    // from 1 within its set
  std::filesystem::path file;    // Level/[set/]LevelN.dat in the source tree
  std::filesystem::path source;  // leveldata/[set in lower case/]LevelN.txt
  std::string Name() const;      // "Level3", "Profi_Level3": usable as a test name
};

inline void PrintTo(const TShippedLevel& level, std::ostream* out) {
  *out << level.file;
}

// The first set, then the Profi set, each in playing order.
std::vector<TShippedLevel> ShippedLevels();
