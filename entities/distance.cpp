#include "distance.h"

#include <cmath>
#include <cstdlib>

std::int32_t Distance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  const std::int64_t dx = std::int64_t(x1) - x2, dy = std::int64_t(y1) - y2;
  // Exact integers for every distance on or near the field; only bricks
  // that a level file flung billions of pixels apart fall back to doubles.
  constexpr std::int64_t kExact = std::int64_t(1) << 26;
  const double s = (std::llabs(dx) < kExact && std::llabs(dy) < kExact)
                       ? double(dx * dx + dy * dy)
                       : double(dx) * double(dx) + double(dy) * double(dy);
  const double root = std::sqrt(s);
  return root >= 2147483647.0 ? 2147483647 : std::int32_t(root);
}
