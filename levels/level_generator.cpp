#include "level_generator.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "brick.h"
#include "level_random.h"
#include "rules.h"

namespace {
// What a difficulty asks of a level; one row per difficulty from 1.
struct TDifficulty {
  std::int32_t least_bricks, most_bricks;
  std::int32_t least_clusters, most_clusters;
  std::int32_t least_rows, most_rows;  // of one cluster
  std::int32_t lowest_row;             // grid row the bricks may reach down to
  std::int32_t look_alikes;            // percent of colours
  std::int32_t mixing;                 // percent: a cluster's colours change per brick
};
constexpr std::array<TDifficulty, 5> kDifficulties{{
    {10, 16, 1, 2, 1, 2, 8, 0, 0},
    {18, 26, 2, 3, 2, 3, 11, 15, 15},
    {28, 38, 2, 4, 2, 4, 14, 30, 30},
    {44, 56, 3, 5, 3, 5, 18, 45, 45},
    {58, 72, 4, 6, 3, 6, kGridRows - 1, 60, 60},
}};

static_assert(kGridLeft >= rules::kFieldMinX &&
              kGridLeft + (kGridColumns - 1) * kGridColumnStep <= rules::kFieldMaxX);
static_assert(kGridTop >= rules::kFieldMinY &&
              kGridTop + (kGridRows - 1) * kGridRowStep <= rules::kFieldMaxY);

enum TPattern { kOneColour, kPerRow, kPerColumn, kPerBrick };
enum TShape { kBlock, kPyramid, kChevron, kHoles };

TLevelColour ButtonColour(int button) {
  const rules::TButtonRule& b = rules::kButtons[std::size_t(button)];
  return {b.red, b.green, b.blue};
}

TLevelColour DrawColour(TLevelRandom& random, const TDifficulty& d) {
  const TLevelColour own = ButtonColour(random.Between(0, 2));
  return random.Percent(d.look_alikes) ? LookAlike(own, random) : own;
}

// Whether the cell (c, r) of a w x h box belongs to the shape.
bool InShape(TShape shape, std::int32_t c, std::int32_t r, std::int32_t w, std::int32_t h) {
  switch (shape) {
    case kBlock:
      return true;
    case kPyramid: {  // narrowing upwards: row r from the top is cut by h - 1 - r at each side
      const std::int32_t cut = (h - 1 - r) * w / (2 * h);
      return c >= cut && c < w - cut;
    }
    case kChevron: {  // a V: the middle column hangs lowest
      const std::int32_t middle = (w - 1) / 2;
      return r <= h - 1 - std::min<std::int32_t>(h - 1, std::abs(c - middle) / 2) &&
             r >= std::min<std::int32_t>(h - 1, std::abs(c - middle) / 2) / 2;
    }
    case kHoles:
      return (c + r) % 3 != 2;
  }
  return true;
}
}  // namespace

TLevelColour LookAlike(const TLevelColour& button, TLevelRandom& random) {
  const std::int32_t sum = rules::ColourSum(button.red, button.green, button.blue);
  for (int attempt = 0; attempt < 32; ++attempt) {
    const std::int32_t red = random.Between(16, 239), green = random.Between(16, 239);
    const std::int32_t blue = sum - red - green;
    if (blue < 16 || blue > 239) continue;
    // Far enough from the button's own colour that it reads as another one.
    const std::int32_t apart = std::max(
        {std::abs(red - button.red), std::abs(green - button.green), std::abs(blue - button.blue)});
    if (apart >= 90) return {red, green, blue};
  }
  // Grey of the same sum, the look-alike every sum has.
  const std::int32_t third = sum / 3;
  return {third + (sum % 3 > 0), third + (sum % 3 > 1), third};
}

std::vector<TLevelRecord> GenerateLevelCandidate(std::uint64_t seed, int difficulty) {
  const TDifficulty& d = kDifficulties[std::size_t(
      std::clamp(difficulty, kEasiestDifficulty, kHardestDifficulty) - kEasiestDifficulty)];
  TLevelRandom random(seed);
  const std::int32_t target = random.Between(d.least_bricks, d.most_bricks);
  const std::int32_t clusters = random.Between(d.least_clusters, d.most_clusters);

  // Each cluster's cells and a ring of free cells around them, so clusters stay apart.
  std::array<std::array<bool, kGridRows>, kGridColumns> kept{};
  std::vector<TLevelRecord> bricks;
  for (std::int32_t k = 0; k < clusters; ++k) {
    const std::int32_t wanted = (target - std::int32_t(bricks.size())) / (clusters - k);
    const std::int32_t h = random.Between(d.least_rows, d.most_rows);
    const std::int32_t w = std::clamp<std::int32_t>((wanted + h - 1) / h, 1, kGridColumns - 2);
    const TShape shape = TShape(random.Between(0, 3));
    // Up to twelve places tried; a cluster that finds none is left out.
    std::int32_t left = -1, top = -1;
    for (int attempt = 0; attempt < 12 && left < 0; ++attempt) {
      const std::int32_t c0 = random.Between(0, kGridColumns - w);
      const std::int32_t r0 = random.Between(0, std::max<std::int32_t>(0, d.lowest_row - h + 1));
      bool free = true;
      for (std::int32_t c = c0; c < c0 + w && free; ++c)
        for (std::int32_t r = r0; r < std::min(r0 + h, kGridRows) && free; ++r)
          free = !kept[std::size_t(c)][std::size_t(r)];
      if (free) {
        left = c0;
        top = r0;
      }
    }
    if (left < 0) continue;

    const TPattern pattern = random.Percent(d.mixing) ? kPerBrick : TPattern(random.Between(0, 2));
    std::array<TLevelColour, kGridRows> row_colours{};
    std::array<TLevelColour, kGridColumns> column_colours{};
    for (auto& c : row_colours) c = DrawColour(random, d);
    for (auto& c : column_colours) c = DrawColour(random, d);
    const TLevelColour one = row_colours[0];
    std::int32_t placed = 0;
    for (std::int32_t r = 0; r < h && top + r < kGridRows; ++r) {
      for (std::int32_t c = 0; c < w && placed < wanted; ++c) {
        if (!InShape(shape, c, r, w, h)) continue;
        const std::int32_t gc = left + c, gr = top + r;
        TLevelColour colour = pattern == kOneColour   ? one
                              : pattern == kPerRow    ? row_colours[std::size_t(r)]
                              : pattern == kPerColumn ? column_colours[std::size_t(c)]
                                                      : DrawColour(random, d);
        bricks.push_back({kGridLeft + gc * kGridColumnStep, kGridTop + gr * kGridRowStep,
                          colour.red, colour.green, colour.blue, kEnemy});
        ++placed;
      }
    }
    for (std::int32_t c = std::max(0, left - 1); c <= std::min(kGridColumns - 1, left + w); ++c)
      for (std::int32_t r = std::max(0, top - 1); r <= std::min(kGridRows - 1, top + h); ++r)
        kept[std::size_t(c)][std::size_t(r)] = true;
  }
  return bricks;
}
