/*
 * Lists every shipped level by walking kShippedSets and numbering each set's levels from 1 to its
 * count. Each level is paired with its .dat under Level/folder and its text source under
 * leveldata/folder-in-lower-case, both rooted at the source tree.
 */
#include "shipped_levels.h"

#include <algorithm>
#include <cctype>

#include "level_sets.h"

namespace {
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}
}  // namespace

std::string TShippedLevel::Name() const {
  // An empty set adds no prefix and no underscore.
  return (set.empty() ? "" : set + "_") + "Level" + std::to_string(number);
}

std::vector<TShippedLevel> ShippedLevels() {
  const std::filesystem::path root(CV_SOURCE_DIR);
  std::vector<TShippedLevel> levels;
  for (const TShippedSetInfo& s : kShippedSets) {
    for (int n = 1; n <= s.levels; ++n) {
      const std::string name = "Level" + std::to_string(n);
      levels.push_back({s.folder, n, root / "Level" / s.folder / (name + ".dat"),
                        root / "leveldata" / Lower(s.folder) / (name + ".txt")});
    }
  }
  return levels;
}
