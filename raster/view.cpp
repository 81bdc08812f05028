#include "view.h"

#include <cstdint>

namespace {
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
}  // namespace

TView::TView(int canvas_w, int canvas_h, int drawable_w, int drawable_h, int window_w, int window_h)
    : canvas_w_(canvas_w),
      canvas_h_(canvas_h),
      drawable_w_(drawable_w),
      drawable_h_(drawable_h),
      window_w_(window_w),
      window_h_(window_h) {
  if (canvas_w <= 0 || canvas_h <= 0 || drawable_w <= 0 || drawable_h <= 0) return;
  // Cross-multiplied, so the exact fit stays exact.
  if (std::int64_t(drawable_w) * canvas_h <= std::int64_t(drawable_h) * canvas_w) {
    dest_.w = drawable_w;
    dest_.h = int(std::int64_t(drawable_w) * canvas_h / canvas_w);
  } else {
    dest_.h = drawable_h;
    dest_.w = int(std::int64_t(drawable_h) * canvas_w / canvas_h);
  }
  dest_.x = (drawable_w - dest_.w) / 2;
  dest_.y = (drawable_h - dest_.h) / 2;
}

bool TView::Exact() const {
  return dest_ == TViewRect{0, 0, canvas_w_, canvas_h_};
}

bool TView::WholeScale() const {
  return !Empty() && dest_.w % canvas_w_ == 0 && dest_.h % canvas_h_ == 0 &&
         dest_.w / canvas_w_ == dest_.h / canvas_h_;
}

// The centre of window pixel p, taken to drawable pixels and then into the
// canvas, all in whole numbers: (p + 1/2) * drawable / window - offset,
// times canvas / scaled, rounded down.
int TView::Map(int p, int window, int drawable, int offset, int scaled, int canvas) {
  if (window <= 0 || scaled <= 0) return p;
  const std::int64_t num =
      ((2 * std::int64_t(p) + 1) * drawable - 2 * std::int64_t(offset) * window) * canvas;
  return int(FloorDiv(num, 2 * std::int64_t(window) * scaled));
}
