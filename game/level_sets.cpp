/*
 * Builds the level sets. A shipped set is a fixed file list under Level/, and the own set comes
 * from scanning a folder for LevelN.dat names. Each TLevelSet keeps files and numbers in step,
 * with numbers ascending, which the binary search in PlaceOf relies on. FindLevelSets lists the
 * first shipped set, then the installed other ones, then the own set.
 */
#include "level_sets.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <utility>

#include "level_file.h"
#include "player_data.h"
#include "rules.h"

namespace {
namespace fs = std::filesystem;

// N of "LevelN.dat" without leading zeros, or 0 for any other name.
std::int32_t LevelNumber(const std::string& name) {
  const std::string prefix = "Level", suffix = ".dat";
  // The name must be longer than "Level.dat" and carry both ends, so "Level.dat" alone gives 0.
  if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return 0;
  const std::string digits =
      name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  // At most four digits with no leading zero: "Level12.dat" gives 12, while "Level012.dat" and
  // "Level12345.dat" give 0. Four digits keep stoi well within range.
  if (digits.size() > 4 || digits[0] == '0' ||
      !std::all_of(digits.begin(), digits.end(),
                   [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return 0;
  return std::stoi(digits);
}
}  // namespace

std::int32_t TLevelSet::PlaceOf(std::int32_t number) const {
  // Example with numbers {2, 5, 9}: PlaceOf(5) is 2, PlaceOf(6) is 3 and PlaceOf(10) is 4.
  return std::int32_t(std::lower_bound(numbers.begin(), numbers.end(), number) - numbers.begin()) +
         1;
}

TLevelSet ShippedSet(const TShippedSetInfo& info) {
  const std::string folder = *info.folder ? "Level/" + std::string(info.folder) + "/" : "Level/";
  TLevelSet set{info.name, info.key, {}, {}};
  for (std::int32_t n = 1; n <= info.levels; ++n) {
    set.files.push_back(folder + LevelName(n));
    set.numbers.push_back(n);
  }
  return set;
}

TLevelSet LevelSetIn(const std::string& folder, std::string name, std::string key) {
  std::vector<std::pair<std::int32_t, std::string>> found;
  std::error_code error;
  // The error_code forms never throw: a missing or unreadable folder ends the scan and yields an
  // empty set.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::int32_t n = LevelNumber(it->path().filename().string());
    if (n > 0 && it->is_regular_file(error)) found.emplace_back(n, it->path().string());
  }
  // Pairs sort by number first, so files and numbers come out ascending together.
  std::sort(found.begin(), found.end());
  TLevelSet set{std::move(name), std::move(key), {}, {}};
  for (auto& [n, path] : found) {
    set.numbers.push_back(n);
    set.files.push_back(std::move(path));
  }
  return set;
}

std::vector<TLevelSet> FindLevelSets(const std::string& player_folder) {
  std::vector<TLevelSet> sets;
  for (const TShippedSetInfo& info : kShippedSets) {
    TLevelSet set = ShippedSet(info);
    std::error_code error;
    // The first shipped set is always kept; a later one is kept only when its first level file
    // exists.
    if (sets.empty() || fs::is_regular_file(set.files.front(), error))
      sets.push_back(std::move(set));
  }
  if (!player_folder.empty()) {
    TLevelSet own = LevelSetIn(player_folder + "/Level", kOwnSetName, kOwnSetKey);
    if (own.Size() > 0) sets.push_back(std::move(own));
  }
  return sets;
}
