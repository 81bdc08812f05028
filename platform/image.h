#pragma once
// Decoded images, held as 8-bit RGBA, and the pixel-exact overlap test.
#include <cstdint>
#include <memory>
#include <string>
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

// Larger declared sizes are refused before any pixel memory is allocated.
constexpr int kMaxImageSide = 8192;

struct TImageResult {
  std::shared_ptr<TImage> image;  // null on failure
  std::string error;              // why, when image is null
};

// Loads a PNG file of any colour type, bit depth and interlace method into
// RGBA8: tRNS counts as alpha, samples are taken raw (no gamma), 16-bit samples
// are scaled to 8 bits. An image with no alpha at all is masked: pure black
// becomes transparent, everything else opaque. With centre_handle the handle
// is (width * 0.5, height * 0.5), otherwise (0, 0).
TImageResult LoadImage(const std::string& path, bool centre_handle);
// The same from bytes in memory.
TImageResult LoadImageFromMemory(const void* data, std::size_t size, bool centre_handle);

// Writes RGBA8 pixels as a PNG file; false (and a reason) on failure.
bool SavePng(const std::string& path, int width, int height, const std::uint8_t* rgba,
             std::string* error = nullptr);

// True when some window pixel lies under a solid pixel (alpha >= 128) of both
// images, each placed with its handle at the given point. Changes nothing.
bool ImagesCollide(const TImage& a, float ax, float ay, const TImage& b, float bx, float by);
