// PNG decoding takes any bytes; whatever it accepts must be a consistent
// image that drawing and the pixel test can use.
#include <cstddef>
#include <cstdint>

#include "canvas.h"
#include "image.h"
#include "png_io.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TImageResult result = LoadImageFromMemory(data, size, true);
  if (!result.image) {
    if (result.error.empty()) __builtin_trap();
    return 0;
  }
  const TImage& image = *result.image;
  if (image.width <= 0 || image.height <= 0 || image.width > kMaxImageSide ||
      image.height > kMaxImageSide ||
      image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
    __builtin_trap();

  // A small canvas keeps big images cheap: drawing clips them.
  static TCanvas canvas(64, 48);
  canvas.Clear();
  canvas.DrawImage(image, 20, 10);        // on the grid
  canvas.DrawImage(image, 30.5f, 7.25f);  // bilinear
  canvas.DrawImage(image, -float(image.width), 60);
  if (std::size_t(image.width) * std::size_t(image.height) <= (std::size_t(1) << 20)) {
    ImagesCollide(image, 0, 0, image, 1.5f, -2.5f);
    ImagesCollide(image, 0, 0, image, float(image.width) - 1, 0);
  }
  return 0;
}
