#pragma once
// The game's icon for menus and the window: three enemy bricks in red, green
// and blue, and a green brick rising towards its match. Drawn on a 64-unit
// grid at any size, so every size shows the same design.
#include <algorithm>
#include <cmath>

#include "raster.h"

namespace art {

struct TLayer {
  TColor colour;
  float alpha;
};

// Paints layer over base, both with straight alpha.
inline TLayer Over(TLayer base, TLayer layer) {
  const float alpha = layer.alpha + base.alpha * (1 - layer.alpha);
  if (alpha <= 0) return {Grey(0), 0};
  const float own = layer.alpha / alpha;
  return {Mix(base.colour, layer.colour, own), alpha};
}

// A brick in the icon's units: a rounded face with a lit top edge.
inline TLayer IconBrick(float x, float y, float left, float top, TColor colour) {
  const TRoundRect body{left, top, left + 14, top + 9, 2.5f};
  if (body.Distance(x, y) > 0) return {Grey(0), 0};
  const float depth = -body.Distance(x, y);
  if (y - top < 2.2f && depth < 2.2f) return {Mix(colour, Grey(255), 0.55f), 1};
  if (top + 9 - y < 1.6f) return {Scale(colour, 0.6f), 1};
  return {colour, 1};
}

// The bricks and the fired brick's streaks over base, at a point of the 64-unit grid.
inline TLayer IconBricks(TLayer out, float x, float y) {
  const TColor red{235, 52, 52}, green{47, 230, 47}, blue{52, 110, 255};
  const TColor rows[3] = {red, green, blue};
  for (int i = 0; i < 3; ++i) out = Over(out, IconBrick(x, y, 9 + 16 * i, 13, rows[i]));
  // The fired brick trails streaks that fade towards the bottom.
  for (float sx : {28.0f, 35.0f})
    if (std::abs(x - sx) < 1 && y > 46 && y < 56) out = Over(out, {green, (56 - y) / 14});
  return Over(out, IconBrick(x, y, 25, 35, green));
}

inline TColor IconFace(float y) {
  return Mix(TColor{30, 38, 84}, TColor{8, 10, 26}, y / 64);
}

// The icon's colour at a point of the 64-unit grid.
inline TLayer IconAt(float x, float y) {
  const TRoundRect plate{3, 3, 61, 61, 11}, face{4.5f, 4.5f, 59.5f, 59.5f, 9.5f};
  TLayer out{Grey(0), 0};
  if (plate.Distance(x, y) > 0) return out;
  out = {TColor{70, 84, 150}, 1};  // rim
  if (face.Distance(x, y) <= 0) out = {IconFace(y), 1};
  return IconBricks(out, x, y);
}

// The maskable icon: a launcher cuts it to its own shape, keeping at least the circle of
// two fifths of the size about the centre. So the face fills every edge, and the bricks,
// scaled to four fifths about the centre, stay inside that circle.
inline TLayer MaskableIconAt(float x, float y) {
  constexpr float kScale = 0.8f;
  return IconBricks({IconFace(y), 1}, 32 + (x - 32) / kScale, 32 + (y - 32) / kScale);
}

// A design at size x size pixels, each pixel the mean of 4 x 4 samples.
template <class Design>
TPicture SampleIcon(int size, Design at) {
  TPicture picture(size, size);
  const float unit = 64.0f / size;
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      TColor sum = Grey(0);
      float alpha = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          const TLayer s = at((px + 0.125f + sx * 0.25f) * unit, (py + 0.125f + sy * 0.25f) * unit);
          sum = {sum.r + s.colour.r * s.alpha, sum.g + s.colour.g * s.alpha,
                 sum.b + s.colour.b * s.alpha};
          alpha += s.alpha;
        }
      if (alpha > 0) picture.Set(px, py, Scale(sum, 1 / alpha), alpha / 16);
    }
  return picture;
}

inline TPicture MakeIcon(int size) {
  return SampleIcon(size, IconAt);
}
inline TPicture MakeMaskableIcon(int size) {
  return SampleIcon(size, MaskableIconAt);
}

}  // namespace art
