// Generated levels: every one passes the level checks and the proof with the
// time its difficulty asks to spare, a seed always makes the same bytes, and
// difficulty shows in what is made.
#include "level_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>

#include "level_check.h"
#include "level_proof.h"
#include "level_random.h"
#include "rules.h"
#include "scratch_play.h"

namespace {
// A brick counts as a button colour only when all three channels equal one entry of
// rules::kButtons; Sweep tallies every other brick as a look-alike.
bool IsButtonColour(const TLevelRecord& b) {
  return std::any_of(rules::kButtons.begin(), rules::kButtons.end(), [&](const auto& button) {
    return b.red == button.red && b.green == button.green && b.blue == button.blue;
  });
}

// These are totals over one sweep. least_ms_left starts at the level time limit, so the first
// std::min takes the proof's value. lowest_y starts at 0 and keeps the largest y seen.
struct TSweep {
  int levels = 0, bricks = 0, look_alikes = 0, candidates = 0;
  std::int32_t least_ms_left = rules::kLevelTimeLimit, lowest_y = 0;
  double worst_ms = 0;
};

// Generates seeds from..from+count-1 at difficulty and checks each level.
TSweep Sweep(const TImageSet& images, int difficulty, std::uint64_t from, int count) {
  TSweep sweep;
  // The end is computed in uint64_t as from + count, so seeds near the top of the range do not
  // wrap in int arithmetic.
  for (std::uint64_t seed = from; seed < from + std::uint64_t(count); ++seed) {
    const auto start = std::chrono::steady_clock::now();
    const TGeneratedLevel level = GenerateLevel(images, seed, difficulty);
    // The time covers GenerateLevel as a whole, including its proof; only the worst time is kept,
    // for the printed report.
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    sweep.worst_ms = std::max(sweep.worst_ms, took.count());
    EXPECT_TRUE(level.proof.cleared) << "seed " << seed << " at " << difficulty;
    EXPECT_GE(level.proof.ms_left, SpareMs(difficulty)) << "seed " << seed;
    EXPECT_FALSE(level.bricks.empty()) << "seed " << seed;
    const std::vector<std::string> warnings = CheckLevel(level.bricks, images.tiBrickImage.get());
    // gtest builds the message after << only when the expectation fails, that is when warnings is
    // not empty, so warnings[0] is read only when it exists.
    EXPECT_TRUE(warnings.empty()) << "seed " << seed << ": " << warnings[0];
    ++sweep.levels;
    sweep.candidates += level.candidates;
    sweep.bricks += int(level.bricks.size());
    sweep.least_ms_left = std::min(sweep.least_ms_left, level.proof.ms_left);
    for (const TLevelRecord& b : level.bricks) {
      sweep.look_alikes += !IsButtonColour(b);
      sweep.lowest_y = std::max(sweep.lowest_y, b.y);
    }
  }
  // The report gives averages per level. std::max(1, bricks) keeps the look-alike percentage from
  // dividing by zero when no brick was made.
  std::printf(
      "difficulty %d: %d levels, %.1f bricks, %.0f%% look-alikes, lowest y %d, %.2f candidates, "
      "least time left %.2f s (asked %.2f s), worst level and proof %.1f ms\n",
      difficulty, sweep.levels, double(sweep.bricks) / sweep.levels,
      100.0 * sweep.look_alikes / std::max(1, sweep.bricks), sweep.lowest_y,
      double(sweep.candidates) / sweep.levels, sweep.least_ms_left / 1000.0,
      SpareMs(difficulty) / 1000.0, sweep.worst_ms);
  return sweep;
}

// The tests read images through TScratchPlay, which is constructed here with the name
// cv_generated.
class GeneratedLevelTest : public ::testing::Test, public TScratchPlay {
 protected:
  GeneratedLevelTest() : TScratchPlay("cv_generated") {}
};

// A few seeds at every difficulty; the thousand of each run in the sweep below.
TEST_F(GeneratedLevelTest, EveryDifficultyPassesTheChecksAndTheProofAndGrowsHarder) {
  // Twenty seeds, starting at 0, are swept at each difficulty; each sweep is then compared with
  // the next harder one.
  std::map<int, TSweep> sweeps;
  for (int d = kEasiestDifficulty; d <= kHardestDifficulty; ++d)
    sweeps[d] = Sweep(images, d, 0, 20);
  for (int d = kEasiestDifficulty; d < kHardestDifficulty; ++d) {
    EXPECT_LT(sweeps[d].bricks, sweeps[d + 1].bricks) << d;
    // The look-alike shares are compared by cross-multiplying, a/b <= c/d as a*d <= c*b, which
    // keeps the check in integers. For example, 2 of 40 against 9 of 60 gives 2*60 = 120 <= 9*40 =
    // 360.
    EXPECT_LE(sweeps[d].look_alikes * sweeps[d + 1].bricks,
              sweeps[d + 1].look_alikes * sweeps[d].bricks)
        << d;
    EXPECT_LE(sweeps[d].lowest_y, sweeps[d + 1].lowest_y) << d;
  }
  // The easiest difficulty makes no look-alikes at all, and at the hardest they are more than half
  // of the bricks.
  EXPECT_EQ(sweeps[kEasiestDifficulty].look_alikes, 0);
  EXPECT_GT(sweeps[kHardestDifficulty].look_alikes * 2, sweeps[kHardestDifficulty].bricks);
}

// Run by the ctest entry generated_levels_every_seed (label ships): the
// thousand seeds at each difficulty.
TEST_F(GeneratedLevelTest, DISABLED_AThousandSeedsAtEachDifficulty) {
  // gtest skips a test named with the DISABLED_ prefix unless disabled tests are asked for, so
  // this long sweep stays out of an ordinary run.
  for (int d = kEasiestDifficulty; d <= kHardestDifficulty; ++d) Sweep(images, d, 0, 1000);
}

TEST_F(GeneratedLevelTest, ASeedMakesTheSameBytesEveryTimeAndNeighboursDiffer) {
  // For each difficulty, every seed is generated twice to show the bytes repeat. insert's second
  // member shows that the four seeds, including the largest 64-bit value, give four different
  // levels.
  for (int d : {kEasiestDifficulty, 3, kHardestDifficulty}) {
    std::set<std::string> seen;
    for (std::uint64_t seed : {0ull, 1ull, 2ull, 0xFFFFFFFFFFFFFFFFull}) {
      const std::string once = LevelFileBytes(GenerateLevel(images, seed, d).bricks);
      EXPECT_EQ(once, LevelFileBytes(GenerateLevel(images, seed, d).bricks)) << seed;
      EXPECT_TRUE(seen.insert(once).second) << "seed " << seed << " repeats a level";
    }
  }
}

// Out of range difficulties are the nearest in range.
TEST(LevelGeneratorTest, DifficultyIsClamped) {
  // The same seed at difficulties 0 and 99 must give exactly the candidates of the easiest and the
  // hardest difficulty.
  EXPECT_EQ(GenerateLevelCandidate(7, 0), GenerateLevelCandidate(7, kEasiestDifficulty));
  EXPECT_EQ(GenerateLevelCandidate(7, 99), GenerateLevelCandidate(7, kHardestDifficulty));
  EXPECT_EQ(SpareMs(kEasiestDifficulty), 20000);
  EXPECT_EQ(SpareMs(kHardestDifficulty), 5000);
}

TEST(LevelGeneratorTest, LookAlikesKeepTheSumAndLookOtherwise) {
  // The fixed seed 42 makes the 200 draws for each button the same on every run, so a failure can
  // be reproduced.
  TLevelRandom random(42);
  for (const rules::TButtonRule& button : rules::kButtons) {
    for (int i = 0; i < 200; ++i) {
      // Every look-alike must keep the button's colour sum, keep each channel within 0..255, and
      // differ from the button in at least one channel.
      const TLevelColour c = LookAlike({button.red, button.green, button.blue}, random);
      EXPECT_EQ(rules::ColourSum(c.red, c.green, c.blue), button.Checksum());
      for (std::int32_t v : {c.red, c.green, c.blue}) EXPECT_TRUE(v >= 0 && v <= 255) << v;
      EXPECT_FALSE(c.red == button.red && c.green == button.green && c.blue == button.blue);
    }
  }
}

TEST(LevelRandomTest, BoundedDrawsReachBothEndsAndNoFurther) {
  TLevelRandom random(1);
  std::set<std::int32_t> seen;
  for (int i = 0; i < 1000; ++i) {
    // Between is inclusive at both ends. A thousand draws over the five values -2..2 are expected
    // to hit all of them and nothing outside.
    const std::int32_t v = random.Between(-2, 2);
    ASSERT_TRUE(v >= -2 && v <= 2) << v;
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);
  // Degenerate ranges have one answer: Below(1) can only be 0, and Between(7, 7) can only be 7.
  EXPECT_EQ(random.Below(1), 0u);
  EXPECT_EQ(random.Between(7, 7), 7);
}

// The proof refuses what the fair player cannot clear, and what it clears
// too late.
TEST_F(GeneratedLevelTest, TheProofRefusesALevelItCannotClearOrClearsTooLate) {
  const TLevelRecord red{300, 300, 248, 48, 48, "Enemy"};
  // A lone red enemy is cleared quickly; asking to spare 5000 ms still leaves more than 50000 ms.
  const TProof quick = ProveLevel(images, {red}, 5000);
  EXPECT_TRUE(quick.cleared);
  EXPECT_GT(quick.ms_left, 50000);
  // Adding a second enemy brick that the proof cannot clear makes the whole level fail.
  EXPECT_FALSE(ProveLevel(images, {red, {600, 300, 100, 100, 100, "Enemy"}}, 5000).cleared);
  // The spare asked here is 100 ms more than the time limit minus the time the quick proof took,
  // so the same level that passed above is refused.
  EXPECT_FALSE(ProveLevel(images, {red}, rules::kLevelTimeLimit - quick.ms_taken + 100).cleared);
}
}  // namespace
