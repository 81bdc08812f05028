#pragma once
// Decoded images, held as 8-bit RGBA, and the pixel-exact overlap test.
// png_io.h reads and writes them as PNG files.
#include <cstdint>
#include <memory>
#include <vector>

struct TImage {
  int width = 0;
  int height = 0;
  float handle_x = 0;  // drawing and testing put this point on the given position
  float handle_y = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4, rows top to bottom

  std::uint8_t Alpha(int x, int y) const { return rgba[(std::size_t(y) * width + x) * 4 + 3]; }
  bool Solid(int x, int y) const { return Alpha(x, y) >= 128; }
};

// True when some window pixel lies under a solid pixel (alpha >= 128) of both
// images, each placed with its handle at the given point. Changes nothing.
bool ImagesCollide(const TImage& a, float ax, float ay, const TImage& b, float bx, float by);
