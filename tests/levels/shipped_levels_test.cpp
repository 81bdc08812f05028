// The committed level files are built from the readable sources in leveldata/
// and every level is fair: each brick can be destroyed and none overlap.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "brick.h"
#include "level_check.h"
#include "level_file.h"
#include "level_fixture.h"
#include "shipped_levels.h"

namespace {
using ::testing::IsEmpty;

class ShippedLevel : public LevelFixture, public ::testing::WithParamInterface<TShippedLevel> {
 protected:
  const std::filesystem::path& Source() const { return GetParam().source; }
  const std::filesystem::path& Shipped() const { return GetParam().file; }
  std::vector<TLevelRecord> SourceBricks() {
    std::vector<TLevelRecord> bricks;
    std::string error;
    EXPECT_TRUE(std::filesystem::exists(Source())) << Source();
    EXPECT_TRUE(ParseLevelText(ReadFile(Source()), &bricks, &error)) << Source() << ": " << error;
    return bricks;
  }
};

TEST_P(ShippedLevel, FileIsWhatItsSourceBuildsTo) {
  AddBricksToField(field, SourceBricks());
  ASSERT_TRUE(WriteLevelFile(field, "built.dat"));
  ASSERT_TRUE(std::filesystem::exists(Shipped())) << Shipped();
  EXPECT_TRUE(ReadFile("built.dat") == ReadFile(Shipped()))
      << Shipped() << " is stale: rebuild it with leveltool build " << Source();
}

TEST_P(ShippedLevel, IsFairAndHoldsOnlyEnemyBricks) {
  std::vector<TLevelRecord> bricks = SourceBricks();
  EXPECT_FALSE(bricks.empty());
  EXPECT_THAT(CheckLevel(bricks, nullptr), IsEmpty());
  for (const TLevelRecord& b : bricks) EXPECT_EQ(b.faction, kEnemy);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::ValuesIn(ShippedLevels()),
                         [](const auto& info) { return info.param.Name(); });
}  // namespace
