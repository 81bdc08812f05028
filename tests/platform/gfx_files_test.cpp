// The committed images in gfx/ and the properties the game relies on when it
// draws, tints and pixel-tests them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "image.h"
#include "png_io.h"

namespace {

struct TRgba {
  int r, g, b, a;
};

TRgba At(const TImage& image, int x, int y) {
  const std::uint8_t* p = &image.rgba[(std::size_t(y) * image.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

bool IsWhite(TRgba p) {
  return p.a == 255 && p.r == 255 && p.g == 255 && p.b == 255;
}

std::shared_ptr<TImage> Load(const std::string& name) {
  TImageResult result = LoadImage(std::string(CV_SOURCE_DIR) + "/gfx/" + name, true);
  EXPECT_TRUE(result.image) << name << ": " << result.error;
  return result.image;
}

// Mean of r + g + b over the solid pixels.
double Brightness(const TImage& image) {
  double sum = 0;
  int solid = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (TRgba p = At(image, x, y); p.a == 255) {
        sum += p.r + p.g + p.b;
        ++solid;
      }
  return solid ? sum / solid : 0;
}

TEST(GfxFilesTest, EveryImageIsOnTheGridAndHardEdged) {
  for (const char* name : {"Brick.png", "Button.png", "ButtonSelected.png", "Energy.png",
                           "Number1.png", "Number2.png", "Number3.png"}) {
    SCOPED_TRACE(name);
    auto image = Load(name);
    ASSERT_TRUE(image);
    // Even sizes keep the centre handle, and so every drawing, on whole pixels.
    EXPECT_EQ(image->width % 2, 0);
    EXPECT_EQ(image->height % 2, 0);
    EXPECT_EQ(image->handle_x, image->width / 2);
    EXPECT_EQ(image->handle_y, image->height / 2);
    // Drawing knows only holes and opaque pixels, so soft alpha would be lost.
    int solid = 0;
    for (int y = 0; y < image->height; ++y)
      for (int x = 0; x < image->width; ++x) {
        const int alpha = At(*image, x, y).a;
        ASSERT_TRUE(alpha == 0 || alpha == 255) << "alpha " << alpha << " at " << x << "," << y;
        solid += alpha == 255;
      }
    EXPECT_GT(solid, 0);
  }
}

TEST(GfxFilesTest, TintedImagesAreGreySoTheyTakeTheHueOfTheirColour) {
  for (const char* name : {"Brick.png", "Button.png", "ButtonSelected.png"}) {
    SCOPED_TRACE(name);
    auto image = Load(name);
    ASSERT_TRUE(image);
    for (int y = 0; y < image->height; ++y)
      for (int x = 0; x < image->width; ++x)
        if (TRgba p = At(*image, x, y); p.a == 255) {
          ASSERT_TRUE(p.r == p.g && p.g == p.b) << "at " << x << "," << y;
        }
  }
}

TEST(GfxFilesTest, BrickShowsItsColourExactlyAndEveryOverlapIsATouch) {
  auto brick = Load("Brick.png");
  ASSERT_TRUE(brick);
  EXPECT_GE(brick->width, 30);
  EXPECT_LE(brick->width, 34);
  EXPECT_TRUE(IsWhite(At(*brick, brick->width / 2, brick->height / 2)));
  int white = 0, solid = 0;
  for (int y = 0; y < brick->height; ++y)
    for (int x = 0; x < brick->width; ++x) {
      white += IsWhite(At(*brick, x, y));
      solid += At(*brick, x, y).a == 255;
    }
  EXPECT_GT(white * 2, solid) << "most of the face should be pure white";

  // Bricks touch when they overlap within a whole distance of 36, so no
  // overlap may lie farther out than that.
  for (int dy = 0; dy <= brick->height; ++dy)
    for (int dx = 0; dx <= brick->width; ++dx)
      if (ImagesCollide(*brick, 100, 100, *brick, 100.0f + dx, 100.0f + dy)) {
        EXPECT_LT(dx * dx + dy * dy, 37 * 37) << "overlap at offset " << dx << "," << dy;
      }
}

TEST(GfxFilesTest, ButtonsFitTheBottomEdgeAndTheSelectedOneStandsOut) {
  auto button = Load("Button.png"), selected = Load("ButtonSelected.png");
  ASSERT_TRUE(button && selected);
  // Centred 18 pixels above the bottom edge and 40 from the sides.
  EXPECT_LE(button->width, 70);
  EXPECT_LE(button->height, 36);
  EXPECT_EQ(selected->width, button->width);
  EXPECT_EQ(selected->height, button->height);
  EXPECT_NE(selected->rgba, button->rgba);
  EXPECT_GT(Brightness(*selected), Brightness(*button) + 60);
}

TEST(GfxFilesTest, NumbersAreOutlinedWhiteDigitsThatFitOnTheButton) {
  constexpr int kAround[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  auto button = Load("Button.png");
  ASSERT_TRUE(button);
  std::shared_ptr<TImage> numbers[3] = {Load("Number1.png"), Load("Number2.png"),
                                        Load("Number3.png")};
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n + 1);
    ASSERT_TRUE(numbers[n]);
    const TImage& number = *numbers[n];
    EXPECT_LE(number.width, button->width);
    EXPECT_LE(number.height, button->height);
    // White never borders a hole, so the digit reads on any button colour.
    int white = 0, unframed = 0;
    for (int y = 0; y < number.height; ++y)
      for (int x = 0; x < number.width; ++x) {
        if (!IsWhite(At(number, x, y))) continue;
        ++white;
        ASSERT_TRUE(x > 0 && y > 0 && x + 1 < number.width && y + 1 < number.height);
        for (const auto& [dx, dy] : kAround) unframed += At(number, x + dx, y + dy).a != 255;
      }
    EXPECT_EQ(unframed, 0);
    EXPECT_GT(white, 10);
    for (int other = 0; other < n; ++other) EXPECT_NE(numbers[other]->rgba, number.rgba);
  }
}

TEST(GfxFilesTest, EnergySegmentsDrawnTenPixelsApartLeaveAGap) {
  auto energy = Load("Energy.png");
  ASSERT_TRUE(energy);
  EXPECT_LT(energy->height, 10);
  EXPECT_LE(energy->width, 2 * 50);  // centred at x 50
  EXPECT_GT(Brightness(*energy), 3 * 128) << "drawn untinted, so it brings its own light colour";
}

}  // namespace
