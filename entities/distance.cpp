#include "distance.h"

#include <cmath>

std::int32_t Distance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  // 64-bit, so bricks placed anywhere by a level file cannot overflow.
  const std::int64_t dx = std::int64_t(x1) - x2, dy = std::int64_t(y1) - y2;
  const double root = std::sqrt(double(dx * dx + dy * dy));
  return root >= 2147483647.0 ? 2147483647 : std::int32_t(root);
}
