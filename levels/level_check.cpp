#include "level_check.h"

#include <algorithm>
#include <cstdlib>

#include "brick.h"

namespace {
std::string Name(const std::vector<TLevelBrick>& bricks, std::size_t i) {
  return "brick " + std::to_string(i + 1) + " at (" + std::to_string(bricks[i].x) + ", " +
         std::to_string(bricks[i].y) + ")";
}

// The same wrapping sum that the brick itself keeps.
std::int32_t Checksum(const TLevelBrick& b) {
  return std::int32_t(std::uint32_t(b.red) + std::uint32_t(b.green) + std::uint32_t(b.blue));
}

bool Overlap(const TLevelBrick& a, const TLevelBrick& b, const TImage* image) {
  if (image) return ImagesCollide(*image, float(a.x), float(a.y), *image, float(b.x), float(b.y));
  const std::int64_t dx = std::llabs(std::int64_t(a.x) - b.x);
  const std::int64_t dy = std::llabs(std::int64_t(a.y) - b.y);
  return dx < kLevelSpacingX && dy < kLevelSpacingY;
}
}  // namespace

std::vector<std::string> CheckLevel(const std::vector<TLevelBrick>& bricks,
                                    const TImage* brickImage) {
  std::vector<std::string> warnings;
  for (std::size_t i = 0; i < bricks.size(); ++i) {
    const TLevelBrick& b = bricks[i];
    if (b.faction != kEnemy && b.faction != kPlayer)
      warnings.push_back(Name(bricks, i) + ": unknown faction \"" + b.faction + "\"");
    const std::int32_t sum = Checksum(b);
    if (std::find(std::begin(kButtonChecksums), std::end(kButtonChecksums), sum) ==
        std::end(kButtonChecksums))
      warnings.push_back(Name(bricks, i) + ": checksum " + std::to_string(sum) +
                         " matches no button (344, 341, 347), so nothing can destroy it");
    // Drawing limits components to 0..255, so such a brick looks like another checksum.
    for (std::int32_t c : {b.red, b.green, b.blue})
      if (c < 0 || c > 255) {
        warnings.push_back(Name(bricks, i) + ": colour component " + std::to_string(c) +
                           " outside 0..255");
        break;
      }
    if (b.x < kLevelMinX || b.x > kLevelMaxX || b.y < kLevelMinY || b.y > kLevelMaxY)
      warnings.push_back(Name(bricks, i) + ": outside the playfield (x " +
                         std::to_string(kLevelMinX) + ".." + std::to_string(kLevelMaxX) + ", y " +
                         std::to_string(kLevelMinY) + ".." + std::to_string(kLevelMaxY) + ")");
    for (std::size_t j = 0; j < i; ++j)
      if (Overlap(bricks[j], b, brickImage))
        warnings.push_back(Name(bricks, i) + ": overlaps " + Name(bricks, j));
  }
  return warnings;
}
