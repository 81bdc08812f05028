#include <algorithm>
#include <cmath>

#include "image.h"

// Each image's pixel (i, j) stands on window pixel (floor(left) + i, floor(top) + j),
// so two copies of one image at a whole-pixel offset compare texel for texel.
bool ImagesCollide(const TImage& a, float ax, float ay, const TImage& b, float bx, float by) {
  const int al = int(std::floor(ax - a.handle_x)), at = int(std::floor(ay - a.handle_y));
  const int bl = int(std::floor(bx - b.handle_x)), bt = int(std::floor(by - b.handle_y));
  const int left = std::max(al, bl), right = std::min(al + a.width, bl + b.width);
  const int top = std::max(at, bt), bottom = std::min(at + a.height, bt + b.height);
  if (left >= right || top >= bottom) return false;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (a.Solid(x - al, y - at) && b.Solid(x - bl, y - bt)) return true;
  return false;
}
