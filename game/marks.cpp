/*
 * Picks and draws the assist mark for a brick. MarkFor maps the brick's colour sum to a button
 * number through the button checksums. The WCAG contrast against black and against white then
 * picks the dark or the light image.
 */
#include "marks.h"

#include <algorithm>
#include <cmath>

#include "rules.h"

std::string MarkFileName(int mark, bool dark) {
  return std::string(dark ? "MarkDark" : "MarkLight") +
         (mark == 0 ? std::string("X") : std::to_string(mark)) + ".png";
}

int MarkFor(std::int32_t checksum) {
  // The first button whose checksum matches wins; 0, the cross, comes back when none matches.
  for (const rules::TButtonRule& b : rules::kButtons)
    if (b.Checksum() == checksum) return b.number;
  return 0;
}

namespace {
double Linear(int component) {
  const double c = std::clamp(component, 0, 255) / 255.0;
  // sRGB to linear light: 255 gives 1 and 0 gives 0, with out-of-range components clamped first.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
}  // namespace

double RelativeLuminance(TRgb colour) {
  return 0.2126 * Linear(colour.r) + 0.7152 * Linear(colour.g) + 0.0722 * Linear(colour.b);
}

double ContrastRatio(TRgb a, TRgb b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool TakesDarkMark(TRgb colour) {
  // A tie takes the dark mark.
  return ContrastRatio(colour, TRgb{0, 0, 0}) >= ContrastRatio(colour, TRgb{255, 255, 255});
}

void DrawMark(TPlatform& platform, const TMarkImages& marks, std::int32_t x, std::int32_t y,
              TRgb colour) {
  const int mark = MarkFor(rules::ColourSum(colour.r, colour.g, colour.b));
  const auto& image = TakesDarkMark(colour) ? marks.dark[mark] : marks.light[mark];
  // A mark image that did not load is skipped, so nothing is drawn.
  if (image) platform.DrawImage(*image, float(x), float(y));
}
