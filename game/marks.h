#pragma once
// The assists' mark on a brick: the digit of the button whose bricks destroy
// it, or a cross when none does; dark on light colours, light on dark ones.
#include <cstdint>
#include <memory>
#include <string>

#include "canvas.h"
#include "image.h"
#include "platform.h"

// [0] is the cross, [n] the digit of button n.
struct TMarkImages {
  std::shared_ptr<const TImage> light[4], dark[4];
};

// "MarkLight2.png", "MarkDarkX.png": a mark's file in gfx/.
std::string MarkFileName(int mark, bool dark);
// The number of the button whose checksum this is, or 0 when none has it.
int MarkFor(std::int32_t checksum);
// WCAG 2 relative luminance of an sRGB colour, 0 (black) to 1 (white).
double RelativeLuminance(TRgb colour);
// WCAG 2 contrast ratio of two colours, 1 to 21.
double ContrastRatio(TRgb a, TRgb b);
// Whether a brick of this colour takes the dark mark: whichever of black and
// white stands out more from it.
bool TakesDarkMark(TRgb colour);
// The mark of a brick of this colour, centred on (x, y).
void DrawMark(TPlatform& platform, const TMarkImages& marks, std::int32_t x, std::int32_t y,
              TRgb colour);
