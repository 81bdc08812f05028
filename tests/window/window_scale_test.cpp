// The real window at sizes other than the canvas's: the canvas scaled to fit
// with black bars, the pointer mapped back to canvas pixels, and the icon.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "canvas.h"
#include "clock.h"
#include "headless.h"
#include "image.h"
#include "input.h"
#include "png_io.h"
#include "pump_until.h"
#include "scaler.h"
#include "sdl_backend.h"
#include "skip.h"
#include "view.h"
#include "window_manager.h"
#include "x11_tools.h"
#include "xvfb.h"

namespace {

constexpr TRgb kBackground{90, 100, 110};
constexpr TRgb kOrange{255, 128, 0};
constexpr TRgb kBlue{0, 64, 255};

// Blocks with distinct channels, and a one-pixel grid that blurs or shifts
// visibly under a wrong scale.
void DrawPattern(TCanvas& canvas) {
  canvas.DrawImage(*SolidImage(canvas.Width(), canvas.Height(), 90, 100, 110), 512, 384);
  canvas.DrawImage(*SolidImage(40, 30, 255, 128, 0), 120, 65);
  canvas.DrawImage(*SolidImage(40, 30, 0, 64, 255), 160, 65);
  auto dot = SolidImage(1, 1, 250, 250, 250);
  for (int y = 300; y < 340; y += 3)
    for (int x = 600; x < 700; x += 2) canvas.DrawImage(*dot, x + 0.5f, y + 0.5f);
}

bool Near(TRgb got, TRgb want, int tolerance) {
  return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
         std::abs(got.b - want.b) <= tolerance;
}

std::string Str(TRgb c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

class ScaledWindow : public testing::Test {
 protected:
  virtual const char* Screen() const { return "2560x1600x24"; }

  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "import", "xprop"})
      if (FindProgram(tool).empty()) CV_SKIP(std::string(tool) + " is not installed");
    std::string why;
    xvfb_ = TXvfb::Start(Screen(), &why);
    ASSERT_TRUE(xvfb_) << why;
    display_ = xvfb_->Display();
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // The server refuses the odd connection under load.
    for (int i = 0; i < 5 && !backend_; ++i) backend_ = TSdlBackend::Open(1024, 768, kTitle, &why);
    ASSERT_TRUE(backend_) << why;
    backend_->Present(canvas_);
    window_ = FindWindow(display_, kTitle, 10);
    ASSERT_FALSE(window_.empty()) << "no window titled " << kTitle;
    shot_path_ = testing::TempDir() + "cv_scaled_" + std::to_string(getpid()) + ".ppm";
  }

  void TearDown() override {
    std::remove(shot_path_.c_str());
    backend_.reset();
    xvfb_.reset();
  }

  bool PumpUntil(const std::function<bool()>& done) { return ::PumpUntil(*backend_, input_, done); }

  // Resizes the window at the screen's corner and waits until SDL knows.
  void Resize(int w, int h) {
    Xdotool(display_, "windowmove " + window_ + " 0 0 windowsize " + window_ + " " +
                          std::to_string(w) + " " + std::to_string(h));
    ASSERT_TRUE(PumpUntil([&] {
      const TWindowGeometry g = WindowGeometry(display_, window_);
      return g.width == w && g.height == h && g.x == 0 && g.y == 0;
    })) << "the window did not become "
        << w << "x" << h;
    for (int i = 0; i < 5; ++i) backend_->WaitUntil(backend_->Millisecs() + 10, input_);
  }

  static constexpr const char* kTitle = "Chroma Volley";
  std::unique_ptr<TXvfb> xvfb_;
  std::unique_ptr<TSdlBackend> backend_;
  std::string display_, window_, shot_path_;
  TCanvas canvas_;
  TInput input_;
};

struct TSizeCase {
  const char* screen;
  int w, h;
};
void PrintTo(const TSizeCase& c, std::ostream* os) {
  *os << c.w << "x" << c.h << " on " << c.screen;
}

class ScaledPresent : public ScaledWindow, public testing::WithParamInterface<TSizeCase> {
 protected:
  const char* Screen() const override { return GetParam().screen; }
};

// The frame after a resize goes out whole even when the canvas did not
// change: every pixel is checked against the scaled canvas, the bars black.
TEST_P(ScaledPresent, CanvasFillsTheWindowBetweenBlackBars) {
  const TSizeCase& c = GetParam();
  DrawPattern(canvas_);
  backend_->Present(canvas_);
  canvas_.ResetDamage();
  ASSERT_NO_FATAL_FAILURE(Resize(c.w, c.h));
  backend_->Present(canvas_);

  const TShot shot = CaptureWindow(display_, window_, shot_path_);
  ASSERT_EQ(shot.width, c.w);
  ASSERT_EQ(shot.height, c.h);
  const TViewRect dest = TView(1024, 768, c.w, c.h, c.w, c.h).Dest();
  const int tolerance = std::string(c.screen).ends_with("x24") ? 0 : 12;

  // Known canvas pixels at their scaled places, independent of the scaler.
  auto at = [&](int cx, int cy) {
    return shot.At(dest.x + int((cx + 0.5) * dest.w / 1024),
                   dest.y + int((cy + 0.5) * dest.h / 768));
  };
  EXPECT_TRUE(Near(at(110, 60), kOrange, tolerance)) << Str(at(110, 60));
  EXPECT_TRUE(Near(at(150, 70), kBlue, tolerance)) << Str(at(150, 70));
  EXPECT_TRUE(Near(at(2, 2), kBackground, tolerance)) << Str(at(2, 2));
  EXPECT_TRUE(Near(at(1021, 765), kBackground, tolerance)) << Str(at(1021, 765));

  TScaler scaler;
  scaler.Prepare(1024, 768, dest.w, dest.h);
  std::vector<std::uint32_t> scaled(std::size_t(dest.w) * dest.h);
  scaler.Scale(canvas_.Data(), 1024, {0, 0, dest.w, dest.h}, scaled.data(), dest.w * 4);
  int wrong = 0, bars = 0;
  std::string first;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      const bool inside = x >= dest.x && x < dest.x + dest.w && y >= dest.y && y < dest.y + dest.h;
      TRgb want{};
      if (inside) {
        const std::uint32_t p = scaled[std::size_t(y - dest.y) * dest.w + (x - dest.x)];
        want = {int(p >> 16 & 0xff), int(p >> 8 & 0xff), int(p & 0xff)};
      } else {
        ++bars;
      }
      if (!Near(shot.At(x, y), want, tolerance) && wrong++ == 0)
        first = std::to_string(x) + "," + std::to_string(y) + " " + Str(shot.At(x, y)) + " want " +
                Str(want);
    }
  EXPECT_EQ(wrong, 0) << "first wrong pixel at " << first;
  if (dest.w != c.w || dest.h != c.h) {
    EXPECT_GT(bars, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScaledPresent,
                         testing::Values(TSizeCase{"2560x1600x24", 2048, 1536},
                                         TSizeCase{"2560x1600x24", 1536, 1152},
                                         TSizeCase{"2560x1600x24", 1600, 1000},
                                         TSizeCase{"2560x1600x24", 1200, 1100},
                                         TSizeCase{"2560x1600x16", 1600, 1000}));

// Frames after the resized one carry only their changes, scaled: the window
// must still match the canvas everywhere.
TEST_F(ScaledWindow, LaterFramesKeepTheScaledPictureWhole) {
  ASSERT_NO_FATAL_FAILURE(Resize(1500, 1000));
  DrawPattern(canvas_);
  backend_->Present(canvas_);
  canvas_.ResetDamage();
  // Move the orange block and draw over the blue one with the same pixels.
  canvas_.DrawImage(*SolidImage(40, 30, 90, 100, 110), 120, 65);
  canvas_.DrawImage(*SolidImage(40, 30, 255, 128, 0), 400, 500);
  canvas_.DrawImage(*SolidImage(40, 30, 0, 64, 255), 160, 65);
  backend_->Present(canvas_);
  for (int i = 0; i < 5; ++i) backend_->WaitUntil(backend_->Millisecs() + 10, input_);

  const TShot shot = CaptureWindow(display_, window_, shot_path_);
  ASSERT_EQ(shot.width, 1500);
  const TViewRect dest = TView(1024, 768, 1500, 1000, 1500, 1000).Dest();
  TScaler scaler;
  scaler.Prepare(1024, 768, dest.w, dest.h);
  std::vector<std::uint32_t> scaled(std::size_t(dest.w) * dest.h);
  scaler.Scale(canvas_.Data(), 1024, {0, 0, dest.w, dest.h}, scaled.data(), dest.w * 4);
  int wrong = 0;
  for (int y = 0; y < dest.h; ++y)
    for (int x = 0; x < dest.w; ++x) {
      const std::uint32_t p = scaled[std::size_t(y) * dest.w + x];
      wrong += !Near(shot.At(dest.x + x, dest.y + y),
                     {int(p >> 16 & 0xff), int(p >> 8 & 0xff), int(p & 0xff)}, 0);
    }
  EXPECT_EQ(wrong, 0);
}

// Pointer positions reach the game in canvas pixels over the canvas, the
// bars and, while the button is held, outside the window and across a resize.
TEST_F(ScaledWindow, PointerMapsToCanvasPixelsDuringADrag) {
  ASSERT_NO_FATAL_FAILURE(Resize(1920, 1080));
  const TView view(1024, 768, 1920, 1080, 1920, 1080);
  auto move = [&](int x, int y) {
    Xdotool(display_, "mousemove " + std::to_string(x) + " " + std::to_string(y));
    return PumpUntil(
        [&] { return input_.MouseX() == view.CanvasX(x) && input_.MouseY() == view.CanvasY(y); });
  };
  // The window sits at the screen's corner, so screen and window points agree.
  EXPECT_TRUE(move(240 + 141, 70)) << input_.MouseX() << "," << input_.MouseY();
  EXPECT_EQ(input_.MouseX(), 100);  // 141.5 / 1.40625
  EXPECT_EQ(input_.MouseY(), 50);
  Xdotool(display_, "mousedown 1");
  ASSERT_TRUE(PumpUntil([&] { return input_.MouseDown(); }));
  EXPECT_TRUE(move(100, 500)) << "over the left bar: " << input_.MouseX();
  EXPECT_LT(input_.MouseX(), 0);
  EXPECT_TRUE(move(1700, 1079)) << "over the right bar: " << input_.MouseX();
  EXPECT_GT(input_.MouseX(), 1023);
  EXPECT_TRUE(move(2000, 1200)) << "outside the window: " << input_.MouseX() << ","
                                << input_.MouseY();
  EXPECT_TRUE(input_.MouseDown());

  // Resized in the middle of the drag: the drag goes on in the new mapping,
  // and the next frame fills the new size.
  ASSERT_NO_FATAL_FAILURE(Resize(1536, 1152));
  EXPECT_TRUE(input_.MouseDown());
  Xdotool(display_, "mousemove 150 75");
  EXPECT_TRUE(PumpUntil([&] { return input_.MouseX() == 100 && input_.MouseY() == 50; }))
      << input_.MouseX() << "," << input_.MouseY();
  DrawPattern(canvas_);
  backend_->Present(canvas_);
  const TShot shot = CaptureWindow(display_, window_, shot_path_);
  EXPECT_EQ(shot.width, 1536);
  EXPECT_TRUE(Near(shot.At(1530, 1146), kBackground, 0)) << Str(shot.At(1530, 1146));
  Xdotool(display_, "mouseup 1");
  EXPECT_TRUE(PumpUntil([&] { return !input_.MouseDown(); }));
}

// Under a window manager, as a player has one: the window is never made
// smaller than half the canvas, and minimising it reaches input with the
// clock reading it happened at.
TEST_F(ScaledWindow, KeepsHalfTheCanvasAndTellsOfBeingMinimised) {
  std::string why;
  const auto wm = TWindowManager::Start(display_, &why);
  if (!wm) CV_SKIP(why);
  for (int attempt = 0; attempt < 3;
       ++attempt) {  // a request can be lost while openbox adopts the window
    Xdotool(display_, "windowsize " + window_ + " 200 150");
    if (PumpUntil([&] { return WindowGeometry(display_, window_).width != 1024; })) break;
  }
  for (int i = 0; i < 10; ++i) backend_->WaitUntil(backend_->Millisecs() + 10, input_);
  const TWindowGeometry g = WindowGeometry(display_, window_);
  EXPECT_EQ(g.width, 512);
  EXPECT_EQ(g.height, 384);

  const std::int32_t before = backend_->Millisecs();
  std::optional<std::int32_t> at;
  Xdotool(display_, "windowminimize " + window_);
  ASSERT_TRUE(PumpUntil([&] { return (at = input_.TakeMinimised()).has_value(); }));
  EXPECT_GE(Elapsed(before, *at), 0);
  EXPECT_GE(Elapsed(*at, backend_->Millisecs()), 0);
}

// X keeps an icon as width, height, then ARGB words.
TEST_F(ScaledWindow, IconReachesTheWindow) {
  const std::string path = testing::TempDir() + "cv_icon_" + std::to_string(getpid()) + ".png";
  std::vector<std::uint8_t> rgba(64 * 64 * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = 200, rgba[i + 1] = 30, rgba[i + 2] = 60, rgba[i + 3] = 255;
  }
  ASSERT_TRUE(SavePng(path, 64, 64, rgba.data()));
  const TImageResult icon = LoadImage(path, false);
  std::remove(path.c_str());
  ASSERT_TRUE(icon.image) << icon.error;
  backend_->SetIcon(TImage{});  // nothing to show: changes nothing
  backend_->SetIcon(*icon.image);
  backend_->PumpEvents(input_);
  std::string prop;
  for (int attempt = 0; attempt < 3 && prop.empty(); ++attempt)  // refused connections
    prop = RunOn(display_, "xprop -id " + window_ +
                               " -notype -f _NET_WM_ICON 32c ' $0 $1 $2' _NET_WM_ICON 2>/dev/null");
  EXPECT_EQ(prop, "_NET_WM_ICON 64 64 " + std::to_string(0xffc81e3cu));
}

}  // namespace
