#pragma once
// Where the canvas sits in a window of any size: as large as fits, aspect
// ratio kept, centred, bars on the sides that do not fit; and which canvas
// pixel lies under a point of the window.

struct TViewRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const TViewRect&) const = default;
};

class TView {
 public:
  TView() = default;
  // The drawable is what gets drawn into, in pixels; the window size is in
  // the units pointer positions come in (smaller on HiDPI screens).
  TView(int canvas_w, int canvas_h, int drawable_w, int drawable_h, int window_w, int window_h);

  // The scaled canvas, in drawable pixels; empty when nothing fits.
  const TViewRect& Dest() const { return dest_; }
  bool Empty() const { return dest_.w <= 0 || dest_.h <= 0; }
  // The canvas lands pixel for pixel on the drawable, without bars.
  bool Exact() const;
  // Every canvas pixel becomes a whole block of drawable pixels.
  bool WholeScale() const;

  // The canvas pixel under the window point; points over the bars or outside
  // the window give positions beyond the canvas, never clamped.
  int CanvasX(int window_x) const {
    return Map(window_x, window_w_, drawable_w_, dest_.x, dest_.w, canvas_w_);
  }
  int CanvasY(int window_y) const {
    return Map(window_y, window_h_, drawable_h_, dest_.y, dest_.h, canvas_h_);
  }

  bool operator==(const TView&) const = default;

 private:
  static int Map(int p, int window, int drawable, int offset, int scaled, int canvas);

  int canvas_w_ = 0, canvas_h_ = 0;
  int drawable_w_ = 0, drawable_h_ = 0;
  int window_w_ = 0, window_h_ = 0;
  TViewRect dest_;
};
