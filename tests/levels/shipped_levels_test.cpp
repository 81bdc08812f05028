// The committed level files are built from the readable sources in leveldata/
// and every level is fair: each brick can be destroyed and none overlap.
#include "shipped_levels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

#include "brick.h"
#include "level_check.h"
#include "level_file.h"
#include "level_fixture.h"
#include "rules.h"

namespace {
using ::testing::IsEmpty;

// Runs once for each entry of ShippedLevels(), each with its readable source and its binary level
// file, inside the fixture's temporary current directory.
class ShippedLevel : public LevelFixture, public ::testing::WithParamInterface<TShippedLevel> {
 protected:
  const std::filesystem::path& Source() const { return GetParam().source; }
  const std::filesystem::path& Shipped() const { return GetParam().file; }
  std::vector<TLevelRecord> SourceBricks() {
    std::vector<TLevelRecord> bricks;
    std::string error;
    // EXPECT rather than ASSERT, so a missing or unparsable source still returns, with an empty or
    // partial list, while the test is marked failed.
    EXPECT_TRUE(std::filesystem::exists(Source())) << Source();
    EXPECT_TRUE(ParseLevelText(ReadFile(Source()), &bricks, &error)) << Source() << ": " << error;
    return bricks;
  }
};

TEST_P(ShippedLevel, FileIsWhatItsSourceBuildsTo) {
  // The bricks pass through the game's own field and writer, so the comparison covers the exact
  // bytes the game would write.
  AddBricksToField(field, SourceBricks());
  ASSERT_TRUE(WriteLevelFile(field, "built.dat"));
  ASSERT_TRUE(std::filesystem::exists(Shipped())) << Shipped();
  EXPECT_TRUE(ReadFile("built.dat") == ReadFile(Shipped()))
      << Shipped() << " is stale: rebuild it with leveltool build " << Source();
}

TEST_P(ShippedLevel, IsFairAndHoldsOnlyEnemyBricks) {
  std::vector<TLevelRecord> bricks = SourceBricks();
  // An empty level would pass the fairness check without checking anything.
  EXPECT_FALSE(bricks.empty());
  EXPECT_THAT(CheckLevel(bricks, nullptr), IsEmpty());
  for (const TLevelRecord& b : bricks) EXPECT_EQ(b.faction, kEnemy);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::ValuesIn(ShippedLevels()),
                         [](const auto& info) { return info.param.Name(); });
// True when the brick's colour equals one of the rules::kButtons colours exactly.
bool OwnButtonColour(const TLevelRecord& b) {
  return std::any_of(rules::kButtons.begin(), rules::kButtons.end(), [&](const auto& button) {
    return b.red == button.red && b.green == button.green && b.blue == button.blue;
  });
}

// No level repeats another's places, and from the first Profi level on some
// bricks wear a look-alike colour: not their button's own, yet its sum.
TEST(ShippedLevels, EachHasItsOwnShapeAndProfiLevelsHoldLookAlikes) {
  // Keys are the sorted brick places, so two levels with the same places listed in a different
  // order still count as one shape.
  std::map<std::vector<std::pair<int, int>>, std::string> shapes;
  for (const TShippedLevel& level : ShippedLevels()) {
    SCOPED_TRACE(level.Name());
    std::vector<TLevelRecord> bricks;
    ASSERT_TRUE(ReadLevelFile(level.file.string(), &bricks));
    std::vector<std::pair<int, int>> places;
    places.reserve(bricks.size());
    for (const TLevelRecord& b : bricks) places.emplace_back(b.x, b.y);
    std::sort(places.begin(), places.end());
    // A repeated shape is not added, and the existing entry names the level that had it first.
    const auto [same, added] = shapes.emplace(places, level.Name());
    EXPECT_TRUE(added) << "the same places as " << same->second;
    if (!level.set.empty()) {
      // For levels with a non-empty set, at least one brick must wear a colour that is not exactly
      // a button's.
      EXPECT_FALSE(std::all_of(bricks.begin(), bricks.end(), OwnButtonColour));
    }
  }
}
}  // namespace
