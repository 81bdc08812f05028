// The assists' digit stands out from its brick by a WCAG ratio of at least
// 4.5:1 on every colour a brick can have: those of the shipped levels and the
// editor's look-alikes. Measured on the drawn pixels, bevel included.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <tuple>

#include "headless.h"
#include "image_set.h"
#include "level_record.h"
#include "marks.h"
#include "palette.h"

namespace {
namespace fs = std::filesystem;

std::set<std::tuple<int, int, int>> BrickColours() {
  std::set<std::tuple<int, int, int>> colours;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(CV_SOURCE_DIR) / "Level")) {
    if (entry.path().extension() != ".dat") continue;
    std::vector<TLevelRecord> records;
    EXPECT_TRUE(ReadLevelFile(entry.path().string(), &records)) << entry.path();
    for (const TLevelRecord& r : records) colours.insert({r.red, r.green, r.blue});
  }
  EXPECT_GT(colours.size(), 3u);
  for (std::size_t b = 0; b < 3; ++b)
    for (const TBrickColour& c : LookAlikes(b)) colours.insert({c.red, c.green, c.blue});
  return colours;
}

TEST(MarkContrastTest, EveryBrickColourShippedOrOfferedTakesADigitOfAtLeastFourAndAHalfToOne) {
  TImageSet images;
  std::string error;
  ASSERT_TRUE(LoadImageSet(images, &error, CV_SOURCE_DIR)) << error;
  constexpr int kX = 100, kY = 100;
  for (const auto& [r, g, b] : BrickColours()) {
    const TRgb colour{r, g, b};
    THeadless plain, marked;
    for (THeadless* h : {&plain, &marked}) {
      h->platform.SetColor(r, g, b);
      h->platform.DrawImage(*images.tiBrickImage, kX, kY);
      h->platform.SetColor(255, 255, 255);
    }
    DrawMark(marked.platform, images.marks, kX, kY, colour);
    // The digit's own pixels: black in the dark mark, white in the light one.
    const bool dark = TakesDarkMark(colour);
    const TRgb fill = dark ? TRgb{0, 0, 0} : TRgb{255, 255, 255};
    const int mark = MarkFor(r + g + b);
    const TImage& image = *(dark ? images.marks.dark : images.marks.light)[mark];
    const int left = kX - int(image.handle_x), top = kY - int(image.handle_y);
    double worst = 21;
    int digit_pixels = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const std::uint8_t* p = &image.rgba[(std::size_t(y) * image.width + x) * 4];
        if (!image.Solid(x, y) || TRgb{p[0], p[1], p[2]} != fill) continue;
        ++digit_pixels;
        ASSERT_EQ(marked.platform.Canvas().Pixel(left + x, top + y), fill);
        worst =
            std::min(worst, ContrastRatio(fill, plain.platform.Canvas().Pixel(left + x, top + y)));
      }
    EXPECT_GT(digit_pixels, 20);
    EXPECT_GE(worst, 4.5) << "brick (" << r << ", " << g << ", " << b << ") mark " << mark
                          << (dark ? " dark" : " light");
  }
}

TEST(MarkContrastTest, RatioAndLuminanceFollowWcag) {
  EXPECT_NEAR(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio({255, 255, 255}, {255, 255, 255}), 1.0, 1e-9);
  // Known values: grey 118 is the lightest with 4.5:1 on white.
  EXPECT_GE(ContrastRatio({118, 118, 118}, {255, 255, 255}), 4.5);
  EXPECT_LT(ContrastRatio({119, 119, 119}, {255, 255, 255}), 4.5);
  EXPECT_NEAR(RelativeLuminance({255, 0, 0}), 0.2126, 1e-9);
}
}  // namespace
