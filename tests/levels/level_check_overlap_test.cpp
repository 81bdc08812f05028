// The overlap check looks only at bricks near each other along x; it must
// find exactly the pairs that comparing every pair finds, in the same order.
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "brick.h"
#include "headless.h"
#include "level_check.h"

namespace {

using TPairs = std::vector<std::pair<std::size_t, std::size_t>>;

// Keeps only overlap warnings, as (brick, other) index pairs in the order CheckBricks reports
// them.
TPairs Reported(const std::vector<TLevelRecord>& bricks, const TImage* image) {
  TPairs pairs;
  for (const TBrickWarning& w : CheckBricks(bricks, image))
    if (w.kind == TBrickWarning::kOverlap) pairs.push_back({w.brick, w.other});
  return pairs;
}

// Reference result: for each brick i, every earlier brick j, as pair {i, j}. The spacing rule
// subtracts in 64 bits, so far-apart int32 values cannot overflow.
TPairs EveryPair(const std::vector<TLevelRecord>& bricks, const TImage* image) {
  TPairs pairs;
  for (std::size_t i = 0; i < bricks.size(); ++i)
    for (std::size_t j = 0; j < i; ++j) {
      const TLevelRecord &a = bricks[j], &b = bricks[i];
      const bool overlap =
          image ? ImagesCollide(*image, float(a.x), float(a.y), *image, float(b.x), float(b.y))
                : std::llabs(std::int64_t(a.x) - b.x) < kLevelSpacingX &&
                      std::llabs(std::int64_t(a.y) - b.y) < kLevelSpacingY;
      if (overlap) pairs.push_back({i, j});
    }
  return pairs;
}

TEST(LevelCheckOverlapTest, FindsWhatComparingEveryPairFinds) {
  std::mt19937 random(7);
  std::vector<TLevelRecord> bricks;
  bricks.reserve(440);
  std::uniform_int_distribution<std::int32_t> near(100, 400), any(INT_MIN, INT_MAX);
  for (int i = 0; i < 400; ++i) bricks.push_back({near(random), near(random), 248, 48, 48, kEnemy});
  // Far out, where floats round neighbouring places together.
  for (int i = 0; i < 40; ++i) {
    // Odd i use INT_MAX minus 0 to 800 in steps of 200 (i = 1 gives INT_MAX - 200, i = 5 gives
    // INT_MAX), so x values repeat; even i use any value.
    const std::int32_t x = i % 2 ? INT_MAX - 200 * (i % 5) : any(random);
    bricks.push_back({x, near(random), 248, 48, 48, kEnemy});
  }
  const std::shared_ptr<const TImage> image = SolidImage(32, 18);
  for (const TImage* with : {static_cast<const TImage*>(nullptr), image.get()}) {
    SCOPED_TRACE(with ? "pixel test" : "spacing rule");
    const TPairs want = EveryPair(bricks, with);
    // Over 100 expected pairs keeps the equality from passing on near-empty results.
    EXPECT_GT(want.size(), 100u);
    EXPECT_EQ(Reported(bricks, with), want);
  }
}

}  // namespace
