// The canvas clears only what was drawn and reports what changed, so a frame
// need not touch every pixel. Both must be exact: a pixel left over from the
// last frame, or a change a back-end is not told of, shows on screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "headless.h"
#include "skip.h"
#include "ttf_font.h"

namespace {

using TDraw = std::function<void(TCanvas&)>;

struct TDrawCase {
  const char* name;
  TDraw draw;
};
void PrintTo(const TDrawCase& c, std::ostream* os) {
  *os << c.name;
}

// Every primitive, on and off the grid, whole and clipped at each edge.
std::vector<TDrawCase> DrawCases() {
  static auto brick = SolidImage(32, 18, 200, 100, 50);
  return {
      {"image_on_grid", [](TCanvas& c) { c.DrawImage(*brick, 100, 100); }},
      {"image_off_grid", [](TCanvas& c) { c.DrawImage(*brick, 100.5f, 99.25f); }},
      {"image_clipped_left_top", [](TCanvas& c) { c.DrawImage(*brick, 3, 2); }},
      {"image_clipped_right_bottom",
       [](TCanvas& c) { c.DrawImage(*brick, float(c.Width() - 4), float(c.Height() - 3)); }},
      {"image_off_grid_clipped", [](TCanvas& c) { c.DrawImage(*brick, -10.5f, 5.5f); }},
      {"oval", [](TCanvas& c) { c.DrawOval(300, 200, 10, 10); }},
      {"oval_clipped", [](TCanvas& c) { c.DrawOval(-5, float(c.Height() - 4), 10, 10); }},
      {"oval_fractional", [](TCanvas& c) { c.DrawOval(10.3f, 20.7f, 7.5f, 3.2f); }},
      {"many",
       [](TCanvas& c) {
         for (int i = 0; i < 40; ++i) {
           c.SetColor(40 * i, 255 - 6 * i, 100);
           c.DrawImage(*brick, float(25 * i), float(19 * i));
           c.DrawOval(float(1000 - 25 * i), float(13 * i), 10, 10);
         }
       }},
  };
}

bool AllBlack(const TCanvas& c) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      if (c.Pixel(x, y) != TRgb{}) return false;
  return true;
}

bool Covered(const std::vector<TCanvas::TRect>& rects, int x, int y) {
  for (const auto& r : rects)
    if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
  return false;
}

// Every pixel that differs between before and after lies in a damage rect.
testing::AssertionResult DamageCovers(const TCanvas& before, const TCanvas& after) {
  std::vector<TCanvas::TRect> rects;
  after.DamageRects(rects);
  for (int y = 0; y < after.Height(); ++y)
    for (int x = 0; x < after.Width(); ++x)
      if (before.Pixel(x, y) != after.Pixel(x, y) && !Covered(rects, x, y))
        return testing::AssertionFailure() << "change at " << x << "," << y << " not reported";
  return testing::AssertionSuccess();
}

class CanvasDamage : public testing::TestWithParam<TDrawCase> {};

TEST_P(CanvasDamage, ClearLeavesNothingBehind) {
  TCanvas c(200 * 5, 150 * 5);
  GetParam().draw(c);
  ASSERT_FALSE(AllBlack(c)) << "the case draws nothing";
  c.Clear();
  EXPECT_TRUE(AllBlack(c));
  // Twice, and with a reset between, as frames go.
  GetParam().draw(c);
  c.ResetDamage();
  c.Clear();
  EXPECT_TRUE(AllBlack(c));
}

TEST_P(CanvasDamage, ReportsEveryChangeSinceTheLastReset) {
  TCanvas c;
  c.ResetDamage();
  TCanvas before = c;
  GetParam().draw(c);
  EXPECT_TRUE(DamageCovers(before, c)) << "drawing";
  before = c;
  c.ResetDamage();
  c.Clear();  // what the last frame drew turns black again
  EXPECT_TRUE(DamageCovers(before, c)) << "clearing";
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasDamage, testing::ValuesIn(DrawCases()),
                         [](const testing::TestParamInfo<TDrawCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(CanvasDamageText, TextIsClearedAndReported) {
  std::string error;
  auto font = TTtfFont::Open(TTtfFont::kDefaultPath, TFont::kGameSize, &error);
  if (!font) CV_SKIP(error);
  TCanvas c;
  c.SetFont(font.get());
  c.ResetDamage();
  const TCanvas before = c;
  c.DrawText("Restzeit: 42", 100, 70);
  c.DrawText("cut off at the right edge", float(c.Width() - 30), float(c.Height() - 8));
  c.DrawText("and at the left", -20, -4);
  ASSERT_FALSE(AllBlack(c));
  EXPECT_TRUE(DamageCovers(before, c));
  c.Clear();
  EXPECT_TRUE(AllBlack(c));
}

TEST(CanvasDamageRects, StartWholeAndStayWithinTheCanvas) {
  TCanvas c(64, 48);
  std::vector<TCanvas::TRect> rects;
  c.DamageRects(rects);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].x, 0);
  EXPECT_EQ(rects[0].y, 0);
  EXPECT_EQ(rects[0].w, 64);
  EXPECT_EQ(rects[0].h, 48);
  c.ResetDamage();
  c.DamageRects(rects);
  EXPECT_TRUE(rects.empty());
  c.DrawOval(-100, -100, 1000, 1000);
  c.DamageRects(rects);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].w, 64);
  EXPECT_EQ(rects[0].h, 48);
}

TEST(CanvasDamageRects, CopiesAreNewCanvases) {
  TCanvas a;
  TCanvas b = a;
  EXPECT_NE(a.Id(), b.Id());
  const auto id = b.Id();
  b = a;
  EXPECT_NE(b.Id(), id);
  EXPECT_NE(b.Id(), a.Id());
}

}  // namespace
