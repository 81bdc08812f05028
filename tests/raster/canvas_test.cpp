#include "canvas.h"

#include <gtest/gtest.h>

#include "headless.h"

namespace {
// A 4 x 2 image: its left half solid, its right half below the alpha threshold.
std::shared_ptr<TImage> HalfSolid() {
  auto image = SolidImage(4, 2, 200, 100, 50);
  for (int y = 0; y < 2; ++y)
    for (int x = 2; x < 4; ++x) image->rgba[(y * 4 + x) * 4 + 3] = 127;
  image->rgba[3] = 128;  // exactly at the threshold counts as solid
  return image;
}

TEST(CanvasTest, DrawImageTintsAndSkipsBelowAlphaThreshold) {
  TCanvas canvas;
  auto image = HalfSolid();
  canvas.SetColor(255, 128, 0);
  canvas.DrawImage(*image, 12, 11);  // handle (2, 1): top-left at (10, 10)
  EXPECT_EQ(canvas.Pixel(10, 10), (TRgb{200, 100 * 128 / 255, 0}));
  EXPECT_EQ(canvas.Pixel(11, 11), (TRgb{200, 50, 0}));
  EXPECT_EQ(canvas.Pixel(12, 10), (TRgb{0, 0, 0}));  // alpha 127: not drawn
  EXPECT_EQ(canvas.Pixel(9, 10), (TRgb{0, 0, 0}));
  EXPECT_EQ(canvas.Pixel(10, 12), (TRgb{0, 0, 0}));
}

TEST(CanvasTest, WhiteImageTakesTheDrawingColourExactly) {
  TCanvas canvas;
  auto white = SolidImage(2, 2);
  canvas.SetColor(47, 247, 300);  // components are limited to 255
  EXPECT_EQ(canvas.Color(), (TRgb{47, 247, 255}));
  canvas.DrawImage(*white, 501, 501);
  EXPECT_EQ(canvas.Pixel(500, 500), (TRgb{47, 247, 255}));
}

TEST(CanvasTest, HalfPixelHandleIsSampledBilinearly) {
  TCanvas canvas;
  auto image = SolidImage(32, 17);  // handle (16, 8.5)
  canvas.DrawImage(*image, 100, 100);
  // Covers x 84..116, y 91.5..108.5: the half rows at either edge fall below
  // the threshold, the rows between are solid.
  EXPECT_EQ(canvas.Pixel(84, 92), (TRgb{255, 255, 255}));
  EXPECT_EQ(canvas.Pixel(115, 107), (TRgb{255, 255, 255}));
  EXPECT_EQ(canvas.Pixel(84, 91), (TRgb{0, 0, 0}));
  EXPECT_EQ(canvas.Pixel(116, 100), (TRgb{0, 0, 0}));
  EXPECT_EQ(canvas.Pixel(83, 100), (TRgb{0, 0, 0}));
}

TEST(CanvasTest, ImagesAreClippedAtTheEdges) {
  TCanvas canvas;
  auto image = SolidImage(10, 10);
  canvas.DrawImage(*image, -2, -2);
  canvas.DrawImage(*image, 1024, 768);
  canvas.DrawImage(*image, 5000, -5000);
  EXPECT_EQ(canvas.Pixel(0, 0), (TRgb{255, 255, 255}));
  EXPECT_EQ(canvas.Pixel(1023, 767), (TRgb{255, 255, 255}));
}

TEST(CanvasTest, OvalFillsTheInscribedDisc) {
  TCanvas canvas;
  canvas.SetColor(49, 49, 249);
  canvas.DrawOval(100, 200, 10, 10);
  EXPECT_EQ(canvas.Pixel(105, 205), (TRgb{49, 49, 249}));  // centre
  EXPECT_EQ(canvas.Pixel(100, 205), (TRgb{49, 49, 249}));  // left edge, mid row
  EXPECT_EQ(canvas.Pixel(100, 200), (TRgb{0, 0, 0}));      // box corner
  EXPECT_EQ(canvas.Pixel(110, 205), (TRgb{0, 0, 0}));      // outside the box
  canvas.Clear();
  EXPECT_EQ(canvas.Pixel(105, 205), (TRgb{0, 0, 0}));
}

TEST(CanvasTest, OutlineDrawsTheBoxBorderOnlyAndIsClipped) {
  TCanvas canvas;
  canvas.SetColor(10, 20, 30);
  canvas.DrawOutline(100, 200, 5, 4);  // x 100..104, y 200..203
  const TRgb line{10, 20, 30}, none{0, 0, 0};
  for (int x = 100; x <= 104; ++x) {
    EXPECT_EQ(canvas.Pixel(x, 200), line) << x;
    EXPECT_EQ(canvas.Pixel(x, 203), line) << x;
  }
  for (int y = 200; y <= 203; ++y) {
    EXPECT_EQ(canvas.Pixel(100, y), line) << y;
    EXPECT_EQ(canvas.Pixel(104, y), line) << y;
  }
  EXPECT_EQ(canvas.Pixel(101, 201), none);
  EXPECT_EQ(canvas.Pixel(103, 202), none);
  EXPECT_EQ(canvas.Pixel(105, 200), none);
  EXPECT_EQ(canvas.Pixel(100, 204), none);
  // Hanging over the top-left corner: only the right and bottom sides show.
  canvas.DrawOutline(-2, -2, 4, 4);
  EXPECT_EQ(canvas.Pixel(1, 0), line);
  EXPECT_EQ(canvas.Pixel(0, 1), line);
  EXPECT_EQ(canvas.Pixel(0, 0), none);
}

TEST(CanvasTest, TextIsLoggedWithPlaceAndColour) {
  TCanvas canvas;
  TTextLog log(canvas);
  canvas.SetColor(1, 2, 3);
  canvas.DrawText("Restzeit: 59", 100, 70);
  ASSERT_EQ(log.Calls().size(), 1u);
  EXPECT_EQ(log.Calls()[0].text, "Restzeit: 59");
  EXPECT_EQ(log.Calls()[0].color, (TRgb{1, 2, 3}));
  canvas.Clear();
  EXPECT_TRUE(log.Calls().empty());
}

struct OverlapCase {
  int dx, dy;
  bool hit;
};

class PixelTest : public testing::TestWithParam<OverlapCase> {};

TEST_P(PixelTest, SolidPixelsDecide) {
  // 32 x 18 with a transparent 2-pixel frame on the right: solid x 0..29.
  auto image = SolidImage(32, 18);
  for (int y = 0; y < 18; ++y)
    for (int x = 30; x < 32; ++x) image->rgba[(y * 32 + x) * 4 + 3] = 0;
  const OverlapCase c = GetParam();
  EXPECT_EQ(ImagesCollide(*image, 100, 100, *image, 100.f + c.dx, 100.f + c.dy), c.hit);
  // The test is symmetric.
  EXPECT_EQ(ImagesCollide(*image, 100.f + c.dx, 100.f + c.dy, *image, 100, 100), c.hit);
}

INSTANTIATE_TEST_SUITE_P(Offsets, PixelTest,
                         testing::Values(OverlapCase{0, 0, true}, OverlapCase{29, 0, true},
                                         OverlapCase{30, 0,
                                                     false},  // only transparent columns meet
                                         OverlapCase{0, 17, true}, OverlapCase{0, 18, false},
                                         OverlapCase{-29, -17, true}, OverlapCase{-30, 0, false},
                                         OverlapCase{500, 0, false}));
}  // namespace
