#include "image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
// 64-bit, so that images placed near the ends of the int range (a damaged
// level can put a brick anywhere) compare without overflow.
std::int64_t Corner(float position, float handle) {
  return std::int64_t(std::clamp(std::floor(double(position - handle)), -1e15, 1e15));
}
}  // namespace

// Each image's pixel (i, j) stands on window pixel (floor(left) + i, floor(top) + j),
// so two copies of one image at a whole-pixel offset compare texel for texel.
bool ImagesCollide(const TImage& a, float ax, float ay, const TImage& b, float bx, float by) {
  const std::int64_t al = Corner(ax, a.handle_x), at = Corner(ay, a.handle_y);
  const std::int64_t bl = Corner(bx, b.handle_x), bt = Corner(by, b.handle_y);
  const std::int64_t left = std::max(al, bl), right = std::min(al + a.width, bl + b.width);
  const std::int64_t top = std::max(at, bt), bottom = std::min(at + a.height, bt + b.height);
  if (left >= right || top >= bottom) return false;
  for (std::int64_t y = top; y < bottom; ++y)
    for (std::int64_t x = left; x < right; ++x)
      if (a.Solid(int(x - al), int(y - at)) && b.Solid(int(x - bl), int(y - bt))) return true;
  return false;
}
