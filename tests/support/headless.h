#pragma once
// A headless platform for tests, and small images made in code.
#include <cstdint>
#include <memory>

#include "headless_backend.h"
#include "image.h"
#include "platform.h"
#include "text_log.h"

// A platform on the headless back-end, with the texts of the current frame.
struct THeadless {
  THeadlessBackend backend;
  TPlatform platform{backend};
  TTextLog texts{platform.Canvas()};
};

// A w x h image of one colour, fully opaque, handle at its centre.
inline std::shared_ptr<TImage> SolidImage(int w, int h, std::uint8_t r = 255, std::uint8_t g = 255,
                                          std::uint8_t b = 255) {
  auto image = std::make_shared<TImage>();
  image->width = w;
  image->height = h;
  image->handle_x = w * 0.5f;
  image->handle_y = h * 0.5f;
  image->rgba.resize(std::size_t(w) * h * 4);
  for (std::size_t i = 0; i < image->rgba.size(); i += 4) {
    image->rgba[i] = r;
    image->rgba[i + 1] = g;
    image->rgba[i + 2] = b;
    image->rgba[i + 3] = 255;
  }
  return image;
}
