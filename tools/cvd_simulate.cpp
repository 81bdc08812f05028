// Shows a picture as a person with deuteranopia sees it, for the README's
// accessibility shots: cvd_simulate IN.png OUT.png
// The simulation is Machado, Oliveira and Fernandes (2009), severity 1.0,
// applied to linear RGB.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "png_io.h"

namespace {
using TMatrix = std::array<std::array<double, 3>, 3>;
constexpr TMatrix kDeuteranopia{{{0.367322, 0.860646, -0.227968},
                                 {0.280085, 0.672501, 0.047413},
                                 {-0.011820, 0.042940, 0.968881}}};

double ToLinear(std::uint8_t v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::uint8_t ToSrgb(double linear) {
  const double c = std::clamp(linear, 0.0, 1.0);
  const double v = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
  return std::uint8_t(std::lround(v * 255));
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: cvd_simulate IN.png OUT.png\n");
    return 2;
  }
  TImageResult in = LoadImage(argv[1], false);
  if (!in.image) {
    std::fprintf(stderr, "cvd_simulate: %s\n", in.error.c_str());
    return 1;
  }
  std::vector<std::uint8_t> rgba = in.image->rgba;
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const double rgb[3] = {ToLinear(rgba[i]), ToLinear(rgba[i + 1]), ToLinear(rgba[i + 2])};
    for (int row = 0; row < 3; ++row)
      rgba[i + row] = ToSrgb(kDeuteranopia[row][0] * rgb[0] + kDeuteranopia[row][1] * rgb[1] +
                             kDeuteranopia[row][2] * rgb[2]);
    // A screenshot is opaque; the loader took its black for holes.
    rgba[i + 3] = 255;
  }
  std::string error;
  if (!SavePng(argv[2], in.image->width, in.image->height, rgba.data(), &error)) {
    std::fprintf(stderr, "cvd_simulate: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
