// The bot plays levels through the game's input alone: every shipped level
// must fall to it before the countdown runs out.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "clock.h"
#include "fair_player.h"
#include "game_fixture.h"
#include "level_file.h"
#include "shipped_levels.h"

namespace {
constexpr std::int32_t kGiveUpAfter = 70000;  // ms of clock after the start
// A shipped level leaves the bot this much of the countdown, so that a player
// who aims less well still has a chance.
constexpr std::int32_t kSpareTime = 5000;
constexpr std::int32_t kLeastProfiTime = 15000;

struct TOutcome {
  bool cleared = false;
  bool lost = false;
  int frames = 0;         // playing frames, the clearing one included
  std::int32_t time = 0;  // ms from the start to the clearing frame
  TBotStats stats;
};

// The bot starts the level on the start screen and plays it out.
TOutcome PlayOut(TGameFixture& f) {
  TGame& game = *f.game;
  TFairPlayer bot(game, f.h.backend);
  TOutcome out;
  while (!out.cleared && !out.lost) {
    bot.Step();
    if (!f.Frames()) break;
    if (game.iGameState == TGameState::kLost) {
      out.lost = true;
    } else if (game.iGameState == TGameState::kPlaying) {
      ++out.frames;
      out.cleared = game.iLevelCleared == 1;
      if (Elapsed(game.iLevelStartTime, f.h.backend.Millisecs()) > kGiveUpAfter) break;
    }
  }
  if (out.cleared) out.time = Elapsed(game.iLevelStartTime, game.iLevelClearedTime);
  out.stats = bot.Stats();
  return out;
}

TLevelRecord Red(int x, int y) {
  return Enemy(x, y, 248, 48, 48);
}
TLevelRecord Green(int x, int y) {
  return Enemy(x, y, 47, 247, 47);
}
TLevelRecord Blue(int x, int y) {
  return Enemy(x, y, 49, 49, 249);
}

// Columns whose colours alternate, so no brick can break two: every circle
// must pay for exactly one enemy. Of the three bricks at the right, the
// upper two can only be reached from the side.
TEST(LevelBotTest, EveryShotBreaksItsOwnEnemy) {
  std::vector<TLevelRecord> level;
  for (int x : {150, 250, 350, 450, 550, 650}) {
    level.push_back(Red(x, 400));
    level.push_back(Green(x, 370));
    level.push_back(Blue(x, 340));
    level.push_back(Red(x, 310));
  }
  level.push_back(Blue(800, 300));
  level.push_back(Green(820, 330));
  level.push_back(Red(830, 200));
  TGameFixture f({{1, level}});
  const TOutcome out = PlayOut(f);
  ASSERT_TRUE(out.cleared);
  EXPECT_FALSE(out.lost);
  EXPECT_EQ(out.stats.circles, int(level.size()));
  EXPECT_GE(out.stats.volleys, 4);  // at least one per layer of the columns
}

// With one colour stacked, a brick breaks the whole column on its way up
// and the energy comes back with interest.
TEST(LevelBotTest, StackedColumnFallsToOneBrick) {
  TGameFixture f({{1, {Blue(500, 100), Blue(500, 200), Blue(500, 300), Blue(500, 400)}}});
  const TOutcome out = PlayOut(f);
  ASSERT_TRUE(out.cleared);
  EXPECT_EQ(out.stats.volleys, 1);
  EXPECT_EQ(out.stats.circles, 1);
  EXPECT_EQ(out.stats.lowest_energy, 120);
}

// A brick no button can match is never shot at: the level is lost when the
// enemies fall, and only the red brick cost a circle.
TEST(LevelBotTest, NoShotAtABrickNoColourMatches) {
  TGameFixture f({{1, {Red(300, 700), Enemy(600, 700, 100, 100, 100)}}});
  const TOutcome out = PlayOut(f);
  EXPECT_FALSE(out.cleared);
  EXPECT_TRUE(out.lost);
  EXPECT_EQ(out.stats.circles, 1);
  EXPECT_EQ(f.Enemies(), 1);
}

class ShippedLevelBotTest : public ::testing::TestWithParam<TShippedLevel> {};

TEST_P(ShippedLevelBotTest, ClearedBeforeTheCountdownEnds) {
  const int n = GetParam().number;
  const std::filesystem::path& shipped = GetParam().file;
  ASSERT_TRUE(std::filesystem::exists(shipped)) << shipped;
  TGameFixture f(TGameFixture::Levels{});
  // Setup, not play: the fixture stands in the scratch folder, so the game
  // loads the shipped file by its usual name.
  std::filesystem::copy_file(shipped, LevelFileName(n));
  for (auto brick : f.game->field.tlBrickList.ObjectEnumerator()) brick->Destroy();
  LoadLevel(f.game->field, n);
  f.game->iLevel = n;
  const int enemies = f.Enemies();
  ASSERT_GT(enemies, 0);

  const TOutcome out = PlayOut(f);
  char row[160];
  std::snprintf(row, sizeof row,
                "%-14s %3d bricks, %4d frames, %5.2f s, %3d volleys, %3d circles, lowest "
                "energy %3d\n",
                (GetParam().Name() + ":").c_str(), enemies, out.frames, out.time / 1000.0,
                out.stats.volleys, out.stats.circles, out.stats.lowest_energy);
  std::cout << row;
  RecordProperty("frames", out.frames);
  RecordProperty("ms", out.time);
  RecordProperty("volleys", out.stats.volleys);
  RecordProperty("circles", out.stats.circles);
  RecordProperty("lowest_energy", out.stats.lowest_energy);

  EXPECT_FALSE(out.lost);
  ASSERT_TRUE(out.cleared) << f.Enemies() << " enemies left after " << kGiveUpAfter << " ms";
  EXPECT_LE(out.time, f.game->iLevelTimeLimit - kSpareTime);
  // The Profi set is for players who have won the first one.
  if (!GetParam().set.empty()) {
    EXPECT_GE(out.time, kLeastProfiTime);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelBotTest, ::testing::ValuesIn(ShippedLevels()),
                         [](const auto& info) { return info.param.Name(); });
}  // namespace
