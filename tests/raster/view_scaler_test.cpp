// Fitting the canvas into windows of any size, mapping the pointer back to
// canvas pixels, and scaling only what a changed box reaches.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "scaler.h"
#include "view.h"

namespace {

struct TPoint {
  int x, y;
};
struct TMapping {
  TPoint window, canvas;
};
struct TViewCase {
  const char* name;
  int drawable_w, drawable_h, window_w, window_h;
  TViewRect dest;
  bool exact, whole_scale;
  std::vector<TMapping> points;
};

// Canvas 1024 x 768 in every case. Points over the bars and outside the
// window land beyond the canvas exactly as far as their distance says.
const TViewCase kViews[] = {
    {"exact_fit",
     1024,
     768,
     1024,
     768,
     {0, 0, 1024, 768},
     true,
     true,
     {{{0, 0}, {0, 0}},
      {{1023, 767}, {1023, 767}},
      {{-20, 900}, {-20, 900}},
      {{1100, -1}, {1100, -1}}}},
    {"double",
     2048,
     1536,
     2048,
     1536,
     {0, 0, 2048, 1536},
     false,
     true,
     {{{0, 0}, {0, 0}},
      {{1, 1}, {0, 0}},
      {{2, 3}, {1, 1}},
      {{2047, 1535}, {1023, 767}},
      {{-1, -2}, {-1, -1}},
      {{-3, 2048}, {-2, 1024}}}},
    {"one_and_a_half",
     1536,
     1152,
     1536,
     1152,
     {0, 0, 1536, 1152},
     false,
     false,
     {{{1, 2}, {1, 1}},
      {{3, 4}, {2, 3}},
      {{1535, 1151}, {1023, 767}},
      {{1536, 1152}, {1024, 768}},
      {{-1, -2}, {-1, -1}},
      {{-2, -3}, {-1, -2}}}},
    {"wide_pillarbox",
     1920,
     1080,
     1920,
     1080,
     {240, 0, 1440, 1080},
     false,
     false,
     {{{240, 0}, {0, 0}},
      {{239, 1079}, {-1, 767}},
      {{1679, 540}, {1023, 384}},
      {{1680, 540}, {1024, 384}},
      {{0, 0}, {-171, 0}},
      {{1919, 1080}, {1194, 768}}}},
    {"tall_letterbox",
     1024,
     1000,
     1024,
     1000,
     {0, 116, 1024, 768},
     false,
     true,
     {{{10, 116}, {10, 0}},
      {{10, 115}, {10, -1}},
      {{10, 883}, {10, 767}},
      {{10, 884}, {10, 768}},
      {{10, 0}, {10, -116}}}},
    {"hidpi_exact",
     2048,
     1536,
     1024,
     768,
     {0, 0, 2048, 1536},
     false,
     true,
     {{{0, 0}, {0, 0}}, {{1023, 767}, {1023, 767}}, {{-20, 900}, {-20, 900}}}},
    {"hidpi_pillarbox",
     3840,
     2160,
     1920,
     1080,
     {480, 0, 2880, 2160},
     false,
     false,
     {{{240, 0}, {0, 0}},
      {{239, 0}, {-1, 0}},
      {{1679, 1079}, {1023, 767}},
      {{1680, 1079}, {1024, 767}}}},
};

TEST(View, FitsCentresAndMapsThePointerBack) {
  for (const TViewCase& c : kViews) {
    SCOPED_TRACE(c.name);
    const TView view(1024, 768, c.drawable_w, c.drawable_h, c.window_w, c.window_h);
    EXPECT_EQ(view.Dest(), c.dest)
        << view.Dest().x << "," << view.Dest().y << " " << view.Dest().w << "x" << view.Dest().h;
    EXPECT_EQ(view.Exact(), c.exact);
    EXPECT_EQ(view.WholeScale(), c.whole_scale);
    for (const TMapping& m : c.points) {
      EXPECT_EQ(view.CanvasX(m.window.x), m.canvas.x) << "window x " << m.window.x;
      EXPECT_EQ(view.CanvasY(m.window.y), m.canvas.y) << "window y " << m.window.y;
    }
  }
}

TEST(View, MinimisedWindowShowsNothing) {
  EXPECT_TRUE(TView(1024, 768, 0, 0, 0, 0).Empty());
  EXPECT_TRUE(TView(1024, 768, 1, 1, 1, 1).Empty());  // rounds down to no rows
  EXPECT_FALSE(TView(1024, 768, 4, 3, 4, 3).Empty());
}

// Distinct values in every pixel and channel, so a wrong tap shows.
std::vector<std::uint32_t> Pattern(int w, int h, std::uint32_t seed) {
  std::vector<std::uint32_t> px(std::size_t(w) * h);
  std::uint32_t v = seed;
  for (auto& p : px) {
    v = v * 1664525u + 1013904223u;
    p = 0xff000000u | (v >> 8);
  }
  return px;
}

std::vector<std::uint32_t> ScaleAll(TScaler& s, const std::vector<std::uint32_t>& src, int w, int h,
                                    int dw, int dh) {
  std::vector<std::uint32_t> out(std::size_t(dw) * dh, 0);
  s.Prepare(w, h, dw, dh);
  s.Scale(src.data(), w, {0, 0, dw, dh}, out.data(), dw * 4);
  return out;
}

TEST(Scaler, WholeScalesRepeatPixelsExactly) {
  const int w = 16, h = 12;
  const auto src = Pattern(w, h, 7);
  TScaler s;
  const auto out = ScaleAll(s, src, w, h, w * 3, h * 3);
  EXPECT_FALSE(s.Smooth());
  for (int y = 0; y < h * 3; ++y)
    for (int x = 0; x < w * 3; ++x)
      ASSERT_EQ(out[std::size_t(y) * w * 3 + x], src[std::size_t(y / 3) * w + x / 3])
          << x << "," << y;
}

TEST(Scaler, FractionalScalesBlendNeighbours) {
  // Black and white columns: at 1.5x some pixels fall between them.
  const int w = 4, h = 2;
  std::vector<std::uint32_t> src(std::size_t(w) * h);
  for (int i = 0; i < w * h; ++i) src[std::size_t(i)] = (i % 2) ? 0xffffffffu : 0xff000000u;
  TScaler s;
  const auto out = ScaleAll(s, src, w, h, 6, 3);
  EXPECT_TRUE(s.Smooth());
  EXPECT_EQ(out[0], 0xff000000u);  // the left edge takes its pixel whole
  EXPECT_EQ(out[5], 0xffffffffu);  // and so does the right
  const std::uint32_t mid = out[1] & 0xff;
  EXPECT_GT(mid, 0x20u);
  EXPECT_LT(mid, 0xe0u);
  EXPECT_EQ(out[1] & 0xffffff, mid * 0x010101u) << "channels blended alike";
  for (std::uint32_t p : out) EXPECT_EQ(p >> 24, 0xffu) << "opaque";
}

// Rescaling only the reach of a changed box must give what scaling the whole
// new frame gives: a reach one pixel short leaves a stale band on screen.
TEST(Scaler, ReachOfAChangedBoxIsEnough) {
  const int w = 64, h = 48;
  const struct { int dw, dh; } sizes[] = {{128, 96}, {96, 72}, {90, 67}, {40, 30}, {201, 150}};
  const TViewRect boxes[] = {{0, 0, 1, 1}, {63, 47, 1, 1}, {10, 5, 7, 3}, {0, 20, 64, 2}};
  for (const auto& size : sizes)
    for (const TViewRect& box : boxes) {
      SCOPED_TRACE(std::to_string(size.dw) + "x" + std::to_string(size.dh) + " box " +
                   std::to_string(box.x) + "," + std::to_string(box.y));
      auto before = Pattern(w, h, 1), after = before;
      const auto fresh = Pattern(w, h, 2);
      for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x)
          after[std::size_t(y) * w + x] = fresh[std::size_t(y) * w + x];
      TScaler s;
      auto shown = ScaleAll(s, before, w, h, size.dw, size.dh);
      const TViewRect reach = s.Reach(box);
      s.Scale(after.data(), w, reach, shown.data(), size.dw * 4);
      TScaler whole;
      EXPECT_EQ(shown, ScaleAll(whole, after, w, h, size.dw, size.dh));
      EXPECT_LT(std::int64_t(reach.w) * reach.h, std::int64_t(size.dw) * size.dh / 2)
          << "a small change rescales little";
    }
}

}  // namespace
