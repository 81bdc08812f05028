#pragma once
// A tiny raster for the generated images. The game draws pixels with alpha
// below 128 as holes and everything else opaque without blending, so a pixel
// here is either fully transparent or fully opaque; soft edges are made by
// darkening the edge pixels instead, which reads as smooth on the black field.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace art {

struct TColor {
  float r, g, b;
};

inline TColor Grey(float v) {
  return {v, v, v};
}
inline TColor Scale(TColor c, float k) {
  return {c.r * k, c.g * k, c.b * k};
}
inline TColor Mix(TColor a, TColor b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

class TPicture {
 public:
  TPicture(int width, int height) : width_(width), height_(height), rgba_(width * height * 4, 0) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::uint8_t* Data() const { return rgba_.data(); }

  void Set(int x, int y, TColor c) {
    std::uint8_t* p = &rgba_[(y * width_ + x) * 4];
    p[0] = Byte(c.r);
    p[1] = Byte(c.g);
    p[2] = Byte(c.b);
    p[3] = 255;
  }

  // For pictures shown outside the game, where soft alpha does blend.
  void Set(int x, int y, TColor c, float alpha) {
    Set(x, y, c);
    rgba_[(y * width_ + x) * 4 + 3] = Byte(alpha * 255);
  }

 private:
  static std::uint8_t Byte(float v) { return std::uint8_t(std::clamp(std::lround(v), 0L, 255L)); }

  int width_, height_;
  std::vector<std::uint8_t> rgba_;
};

// A rectangle with rounded corners, in pixel-edge coordinates: (0, 0) is the
// top-left corner of the top-left pixel, whose centre is (0.5, 0.5).
struct TRoundRect {
  float left, top, right, bottom, radius;

  // Signed distance to the outline, negative inside.
  float Distance(float x, float y) const {
    const float cx = (left + right) / 2, cy = (top + bottom) / 2;
    const float qx = std::abs(x - cx) - ((right - left) / 2 - radius);
    const float qy = std::abs(y - cy) - ((bottom - top) / 2 - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
  }

  // Share of the pixel inside the shape, from a 4 x 4 grid of samples; the
  // sample points are exact in binary, so the result is the same everywhere.
  float Coverage(int x, int y) const {
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy)
      for (int sx = 0; sx < 4; ++sx)
        if (Distance(x + 0.125f + sx * 0.25f, y + 0.125f + sy * 0.25f) <= 0) ++inside;
    return inside / 16.0f;
  }

  // How much the nearest outline faces the light from the top left: 1 on the
  // top and left edges, -1 on the bottom and right ones, 0 on the diagonal.
  float Light(int x, int y) const {
    const float px = x + 0.5f, py = y + 0.5f, e = 0.25f;
    const float nx = Distance(px + e, py) - Distance(px - e, py);
    const float ny = Distance(px, py + e) - Distance(px, py - e);
    const float length = std::hypot(nx, ny);
    return length > 0 ? std::clamp(-(nx + ny) / length, -1.0f, 1.0f) : 0;
  }

  // Distance of the pixel centre from the outline, inwards.
  float Depth(int x, int y) const { return -Distance(x + 0.5f, y + 0.5f); }
};

// Paints every pixel that is at least half covered, darkened by the part it
// misses, with the colour that shade gives for it.
template <typename Cover, typename Shade>
void Paint(TPicture& picture, Cover cover, Shade shade) {
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const float coverage = cover(x, y);
      if (coverage >= 0.5f) picture.Set(x, y, Scale(shade(x, y), coverage));
    }
}

template <typename Shade>
void Fill(TPicture& picture, const TRoundRect& shape, Shade shade) {
  Paint(
      picture, [&](int x, int y) { return shape.Coverage(x, y); }, shade);
}

// The band between two nested shapes.
template <typename Shade>
void FillBand(TPicture& picture, const TRoundRect& outer, const TRoundRect& inner, Shade shade) {
  Paint(
      picture, [&](int x, int y) { return outer.Coverage(x, y) - inner.Coverage(x, y); }, shade);
}

}  // namespace art
