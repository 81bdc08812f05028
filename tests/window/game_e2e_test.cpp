// The built game in a real window on a private Xvfb, played through xdotool
// and judged by screenshots, the way a player would see it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "canvas.h"
#include "child_process.h"
#include "skip.h"
#include "window_manager.h"
#include "x11_tools.h"
#include "xvfb.h"

namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;

// The build's game, or the copy CV_GAME names (the package's checks start
// the packaged one).
const std::string kGame = [] {
  const char* game = std::getenv("CV_GAME");
  return std::string(game && *game ? game : CV_BIN_DIR "/chromavolley");
}();
// Its data: beside the program file, wherever a link to it lies.
std::string GameFolder() {
  std::error_code ec;
  return std::filesystem::canonical(kGame, ec).parent_path().string();
}
// A busy machine or a sanitizer build can lag far behind the frame rate, so
// every wait is for something to show, never for a time, and gives up only
// after this long.
constexpr auto kPatience = 30s;

constexpr TRgb kGreen{47, 247, 47};  // the green button's colour

struct TLevelBrick {
  int x, y;
  TRgb colour;
};

// The Enemy bricks of a level file, in the order the game draws them; false
// when the file cannot be read to its end.
bool ReadLevelBricks(const std::string& path, std::vector<TLevelBrick>* bricks) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::size_t at = 0;
  auto int32 = [&](std::int32_t* v) {
    if (at + 4 > data.size()) return false;
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = u << 8 | std::uint8_t(data[at + i]);
    *v = std::int32_t(u);
    at += 4;
    return true;
  };
  auto text = [&](std::string* s) {
    std::int32_t n;
    if (!int32(&n) || n < 0 || at + std::size_t(n) > data.size()) return false;
    *s = data.substr(at, std::size_t(n));
    at += std::size_t(n);
    return true;
  };
  auto clamp = [](std::int32_t c) { return int(std::clamp(c, 0, 255)); };
  while (at < data.size()) {
    std::string tag, faction;
    std::int32_t v[5];
    if (!text(&tag)) return false;
    for (auto& x : v)
      if (!int32(&x)) return false;
    if (!text(&faction)) return false;
    if (tag == "New" && faction == "Enemy")
      bricks->push_back({v[0], v[1], {clamp(v[2]), clamp(v[3]), clamp(v[4])}});
  }
  return true;
}

bool Near(TRgb got, TRgb want, int tolerance = 2) {
  return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
         std::abs(got.b - want.b) <= tolerance;
}

std::string Str(TRgb c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// Text is drawn white and antialiased: light, and grey rather than tinted.
bool TextPixel(TRgb c) {
  const int lo = std::min({c.r, c.g, c.b}), hi = std::max({c.r, c.g, c.b});
  return lo >= 110 && hi - lo <= 40;
}

int CountText(const TShot& shot, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += TextPixel(shot.At(x, y));
  return n;
}

// Boxes of the texts, from their top-left corners.
struct TBox {
  int x0, y0, x1, y1;
  int Text(const TShot& shot) const { return CountText(shot, x0, y0, x1, y1); }
};
constexpr TBox kStartText{512, 384, 720, 400};
constexpr TBox kCountdown{100, 70, 200, 86};
constexpr TBox kCountdownLabel{100, 70, 170, 86};  // "Restzeit:" stays
constexpr TBox kCountdownDigits{172, 70, 200, 86};
constexpr TBox kEnergyLabel{20, 150, 120, 166};

// The colour buttons along the bottom, their centres and tint channels.
struct TButtonSpot {
  int x, y, channel;
  const char* name;
};
constexpr TButtonSpot kButtons[3] = {
    {40, 750, 0, "red"}, {512, 750, 1, "green"}, {984, 750, 2, "blue"}};

int Channel(TRgb c, int channel) {
  return channel == 0 ? c.r : channel == 1 ? c.g : c.b;
}

// Mean colour of the button's base image left and right of its digit.
TRgb ButtonBase(const TShot& shot, const TButtonSpot& b) {
  TRgb sum;
  int n = 0;
  for (int dx : {-22, -18, 18, 22})
    for (int dy : {-6, 0, 6}) {
      const TRgb c = shot.At(b.x + dx, b.y + dy);
      sum.r += c.r, sum.g += c.g, sum.b += c.b, ++n;
    }
  return {sum.r / n, sum.g / n, sum.b / n};
}

bool Tinted(TRgb c, int channel) {
  const int own = Channel(c, channel);
  for (int other = 0; other < 3; ++other)
    if (other != channel && own < 2 * Channel(c, other)) return false;
  return own >= 100;
}

bool ButtonsTinted(const TShot& shot) {
  for (const auto& b : kButtons)
    if (!Tinted(ButtonBase(shot, b), b.channel)) return false;
  return true;
}

// The button whose base is clearly brighter than both others'; -1 if none is.
int SelectedButton(const TShot& shot) {
  int level[3];
  for (int i = 0; i < 3; ++i)
    level[i] = Channel(ButtonBase(shot, kButtons[i]), kButtons[i].channel);
  for (int i = 0; i < 3; ++i)
    if (level[i] >= level[(i + 1) % 3] + 25 && level[i] >= level[(i + 2) % 3] + 25) return i;
  return -1;
}

std::string DescribeButtons(const TShot& shot) {
  std::string s;
  for (const auto& b : kButtons) s += std::string(" ") + b.name + Str(ButtonBase(shot, b));
  return s;
}

// Segments of the energy bar, counted up from the bottom one at y 300.
int EnergySegments(const TShot& shot) {
  int n = 0;
  while (n < 14) {
    const TRgb c = shot.At(50, 300 - 10 * n);
    if (c.r + c.g + c.b < 150) break;
    ++n;
  }
  return n;
}

// An aim disc's box has its top-left corner at the point; its middle shows
// the pure colour.
bool DiscAt(const TShot& shot, int x, int y, TRgb colour) {
  return Near(shot.At(x + 5, y + 5), colour);
}

// The topmost pixel of a brick in this colour in column x between y0 and
// y1, or -1. A brick's middle column shows the pure colour.
int BrickTop(const TShot& shot, int x, int y0, int y1, TRgb colour) {
  for (int y = y0; y < y1; ++y)
    if (Near(shot.At(x, y), colour)) return y;
  return -1;
}

bool BlocksOverlap(int ax0, int ay0, int ax1, int ay1, int bx0, int by0, int bx1, int by1) {
  return ax0 < bx1 && bx0 < ax1 && ay0 < by1 && by0 < ay1;
}

// A brick image is 32x18 with its handle at the centre.
bool BrickCovers(const TLevelBrick& b, int x0, int y0, int x1, int y1) {
  return BlocksOverlap(b.x - 16, b.y - 9, b.x + 16, b.y + 9, x0, y0, x1, y1);
}

bool ToolsMissing(std::string* which) {
  for (const char* tool : {"Xvfb", "xdotool", "import", "timeout"})
    if (FindProgram(tool).empty()) {
      *which = std::string(tool) + " is not installed";
      return true;
    }
  return false;
}

class GameWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    if (access(kGame.c_str(), X_OK) != 0) CV_SKIP(kGame << " is not built");
    std::string why;
    if (ToolsMissing(&why)) CV_SKIP(why);
    // Room for the window at twice its size.
    xvfb_ = TXvfb::Start("2560x1600x24", &why);
    ASSERT_TRUE(xvfb_) << why;
    display_ = xvfb_->Display();
    shot_path_ = testing::TempDir() + "cv_game_e2e_" + std::to_string(getpid()) + ".ppm";

    ASSERT_NO_FATAL_FAILURE(Launch(PlayerEnvironment(), PlayerUid()));

    ASSERT_TRUE(ReadLevelBricks(GameFolder() + "/Level/Level1.dat", &level_))
        << "cannot read the game's Level/Level1.dat";
    ASSERT_FALSE(level_.empty()) << "level 1 has no Enemy bricks";
  }

  virtual std::vector<std::string> PlayerEnvironment() { return {}; }
  virtual uid_t PlayerUid() { return uid_t(-1); }

  // Starts the game and waits for its window, focused with the pointer inside.
  void Launch(const std::vector<std::string>& env = {}, uid_t uid = uid_t(-1)) {
    std::string why;
    game_.reset();
    window_.clear();
    TChildOptions options{.program = kGame, .display = display_, .env = env, .uid = uid};
    game_ = StartWithWindow(options, "Chroma Volley", 30, &window_, &why);
    ASSERT_TRUE(game_) << why;
    ASSERT_FALSE(window_.empty()) << "no window titled Chroma Volley appeared\n" << game_->Stderr();
    const TWindowGeometry g = WindowGeometry(display_, window_);
    ASSERT_EQ(g.width, 1024);
    ASSERT_EQ(g.height, 768);
    // No window manager here: keys go to the focus, so hand it over, and keep
    // the pointer inside as a player's would be.
    Xdo("mousemove --window " + window_ + " 512 600");
    Xdo("windowfocus " + window_);
  }

  void TearDown() override {
    if (game_ && HasFailure()) {
      std::printf("game's stderr:\n%s\n", game_->Stderr().c_str());
      if (!last_.rgb.empty()) std::printf("last screenshot kept in %s\n", shot_path_.c_str());
    } else if (!shot_path_.empty()) {
      std::remove(shot_path_.c_str());
    }
    game_.reset();
    xvfb_.reset();
  }

  void Xdo(const std::string& args) { Xdotool(display_, args); }
  // A canvas point as window coordinates.
  std::string At(int x, int y) {
    return std::to_string(x * scale_) + " " + std::to_string(y * scale_);
  }

  // Makes the window scale times the canvas's size; shots are then read
  // back one sample per canvas pixel, exact at whole scales.
  void ScaleWindow(int scale) {
    scale_ = scale;
    const std::string w = std::to_string(1024 * scale), h = std::to_string(768 * scale);
    Xdo("windowmove " + window_ + " 0 0 windowsize " + window_ + " " + w + " " + h);
    for (const auto end = TClock::now() + kPatience; TClock::now() < end;) {
      const TWindowGeometry g = WindowGeometry(display_, window_);
      if (g.width == 1024 * scale && g.height == 768 * scale) return;
      std::this_thread::sleep_for(30ms);
    }
    FAIL() << "the window did not become " << w << "x" << h;
  }

  TShot Capture() {
    TShot shot = CaptureWindow(display_, window_, shot_path_);
    if (scale_ == 1 || shot.width != 1024 * scale_ || shot.height != 768 * scale_) return shot;
    TShot canvas;
    canvas.width = 1024;
    canvas.height = 768;
    canvas.rgb.resize(std::size_t(1024) * 768 * 3);
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < 1024; ++x) {
        const TRgb c = shot.At(x * scale_, y * scale_);
        std::uint8_t* p = &canvas.rgb[(std::size_t(y) * 1024 + x) * 3];
        p[0] = std::uint8_t(c.r), p[1] = std::uint8_t(c.g), p[2] = std::uint8_t(c.b);
      }
    return canvas;
  }

  // Waits for the window's size, as the X server has it.
  bool WindowBecomes(int width, int height, TClock::duration patience = kPatience) {
    for (const auto end = TClock::now() + patience; TClock::now() < end;) {
      const TWindowGeometry g = WindowGeometry(display_, window_);
      if (g.width == width && g.height == height) return true;
      std::this_thread::sleep_for(30ms);
    }
    return false;
  }

  // Screenshots until ok(shot) holds, the game ends or the patience runs out.
  // The last shot stays in last_ for the checks that explain a failure.
  bool ShotWhen(const std::function<bool(const TShot&)>& ok) {
    for (const auto end = TClock::now() + kPatience; TClock::now() < end;) {
      last_ = Capture();
      if (last_.width == 1024 && last_.height == 768 && ok(last_)) return true;
      if (game_->Ended()) {
        ADD_FAILURE() << "the game ended early: " << DescribeStatus(game_->Status());
        return false;
      }
      std::this_thread::sleep_for(30ms);
    }
    return false;
  }

  // Level 1's bricks that a player sees whole at their centres: not under a
  // brick drawn later, nor under the start text.
  std::vector<TLevelBrick> VisibleBricks() const {
    std::vector<TLevelBrick> seen;
    for (std::size_t i = 0; i < level_.size(); ++i) {
      const TLevelBrick& b = level_[i];
      if (b.x < 0 || b.y < 0 || b.x >= 1024 || b.y >= 730) continue;
      if (BlocksOverlap(b.x, b.y, b.x + 1, b.y + 1, kStartText.x0, kStartText.y0, kStartText.x1,
                        kStartText.y1))
        continue;
      bool covered = false;
      for (std::size_t j = i + 1; j < level_.size(); ++j)
        covered = covered || BrickCovers(level_[j], b.x, b.y, b.x + 1, b.y + 1);
      if (!covered) seen.push_back(b);
    }
    return seen;
  }

  bool StartScreenShown(const TShot& s) const {
    if (!ButtonsTinted(s) || SelectedButton(s) != 0 || kStartText.Text(s) < 40) return false;
    for (const TLevelBrick& b : VisibleBricks())
      if (!Near(s.At(b.x, b.y), b.colour)) return false;
    return true;
  }

  static bool PlayShown(const TShot& s) {
    return kCountdown.Text(s) >= 20 && kEnergyLabel.Text(s) >= 20 && kStartText.Text(s) <= 3;
  }

  void StartPlaying() {
    ASSERT_TRUE(ShotWhen([&](const TShot& s) { return StartScreenShown(s); })) << "no start screen";
    Xdo("key Return");
    ASSERT_TRUE(ShotWhen(PlayShown)) << "Enter did not start the level";
  }

  void ExpectQuitOnEscape() {
    Xdo("key Escape");
    ASSERT_TRUE(game_->WaitForExit(kPatience)) << "still running after Escape";
    EXPECT_TRUE(WIFEXITED(game_->Status()) && WEXITSTATUS(game_->Status()) == 0)
        << DescribeStatus(game_->Status()) << "\n"
        << game_->Stderr();
  }

  std::unique_ptr<TXvfb> xvfb_;
  std::unique_ptr<TChildProcess> game_;
  std::string display_, window_, shot_path_;
  std::vector<TLevelBrick> level_;
  TShot last_;
  int scale_ = 1;
};

TEST_F(GameWindowTest, StartScreenShowsLevelOneAndEscapeQuits) {
  if (!ShotWhen([&](const TShot& s) { return StartScreenShown(s); })) {
    const TShot& s = last_;
    for (const auto& b : kButtons)
      EXPECT_TRUE(Tinted(ButtonBase(s, b), b.channel)) << b.name << " button" << DescribeButtons(s);
    EXPECT_EQ(SelectedButton(s), 0) << DescribeButtons(s);
    EXPECT_GE(kStartText.Text(s), 40) << "start text";
    for (const TLevelBrick& b : VisibleBricks())
      EXPECT_TRUE(Near(s.At(b.x, b.y), b.colour))
          << "brick at " << At(b.x, b.y) << ": " << Str(s.At(b.x, b.y)) << " want "
          << Str(b.colour);
    FAIL() << "the start screen of level 1 never showed";
  }
  EXPECT_FALSE(VisibleBricks().empty()) << "no brick of level 1 could be checked";
  // Nothing of play yet.
  EXPECT_LT(kCountdown.Text(last_), 5);
  if (std::none_of(level_.begin(), level_.end(),
                   [](const TLevelBrick& b) { return BrickCovers(b, 50, 170, 51, 301); })) {
    EXPECT_EQ(EnergySegments(last_), 0);
  }
  ExpectQuitOnEscape();
}

TEST_F(GameWindowTest, PlayCountsDownAndDigitKeysChooseTheColour) {
  ASSERT_NO_FATAL_FAILURE(StartPlaying());
  EXPECT_EQ(EnergySegments(last_), 13);
  EXPECT_EQ(SelectedButton(last_), 0) << DescribeButtons(last_);

  // One second later the digits differ and the label does not.
  const TShot first = last_;
  auto same = [&first](const TShot& s, const TBox& box) {
    for (int y = box.y0; y < box.y1; ++y)
      for (int x = box.x0; x < box.x1; ++x)
        if (!(s.At(x, y) == first.At(x, y))) return false;
    return true;
  };
  EXPECT_TRUE(ShotWhen([&](const TShot& s) { return !same(s, kCountdownDigits); }))
      << "the countdown does not count";
  EXPECT_TRUE(same(last_, kCountdownLabel));
  EXPECT_GE(kCountdown.Text(last_), 20);

  const struct {
    const char* key;
    int button;
  } keys[] = {{"3", 2}, {"1", 0}, {"2", 1}};
  for (const auto& k : keys) {
    SCOPED_TRACE(std::string("key ") + k.key);
    Xdo(std::string("key ") + k.key);
    EXPECT_TRUE(ShotWhen([&](const TShot& s) { return SelectedButton(s) == k.button; }))
        << DescribeButtons(last_);
    EXPECT_TRUE(ButtonsTinted(last_)) << DescribeButtons(last_);
  }
  ExpectQuitOnEscape();
}

class GameScaleTest : public GameWindowTest, public testing::WithParamInterface<int> {};

// At twice the size every canvas pixel is a 2x2 block: the drag is made in
// window points and each disc must show under the pointer.
TEST_P(GameScaleTest, DragLaysDiscsAndReleaseFiresThemAsRisingBricks) {
  if (GetParam() != 1) {
    ASSERT_NO_FATAL_FAILURE(ScaleWindow(GetParam()));
  }
  ASSERT_NO_FATAL_FAILURE(StartPlaying());
  Xdo("key 2");
  ASSERT_TRUE(ShotWhen([](const TShot& s) { return SelectedButton(s) == 1; }))
      << DescribeButtons(last_);

  // A row of points 40 pixels apart, where no level brick hides a disc.
  const std::vector<int> xs = {300, 340, 380, 420, 460};
  int y = 400;
  auto clear = [&](int row) {
    for (int x : xs)
      for (const TLevelBrick& b : level_)
        if (BrickCovers(b, x, row, x + 10, row + 10)) return false;
    return true;
  };
  while (!clear(y) && y < 560) y += 20;
  ASSERT_TRUE(clear(y)) << "level 1 leaves no free row for the drag";

  // Each point is held until its disc shows, so no frame rate is assumed.
  Xdo("mousemove --window " + window_ + " " + At(xs[0], y) + " mousedown 1");
  for (std::size_t i = 0; i < xs.size(); ++i) {
    SCOPED_TRACE("disc " + std::to_string(i));
    if (i > 0) Xdo("mousemove --window " + window_ + " " + At(xs[i], y));
    ASSERT_TRUE(ShotWhen([&](const TShot& s) { return DiscAt(s, xs[i], y, kGreen); }))
        << Str(last_.At(xs[i] + 5, y + 5));
  }
  const TShot held = last_;
  for (int x : xs) {
    EXPECT_TRUE(DiscAt(held, x, y, kGreen)) << "disc at " << x;
    EXPECT_EQ(BrickTop(held, x, y + 20, 730, kGreen), -1) << "green below the discs at " << x;
  }
  // Ten energy a disc.
  EXPECT_EQ(EnergySegments(held), 13 - int(xs.size()));

  Xdo("mouseup 1");
  // Fired bricks start one window height below their points and come up
  // from the bottom edge, above the buttons.
  auto volley_in_view = [&](const TShot& s) {
    for (int x : xs)
      if (DiscAt(s, x, y, kGreen) || BrickTop(s, x, 600, 730, kGreen) < 0) return false;
    return true;
  };
  ASSERT_TRUE(ShotWhen(volley_in_view)) << "no green volley at the bottom";
  const int top = BrickTop(last_, xs[0], y + 20, 730, kGreen);
  for (int x : xs) EXPECT_EQ(BrickTop(last_, x, y + 20, 730, kGreen), top) << "column " << x;
  EXPECT_TRUE(ShotWhen([&](const TShot& s) {
    const int now = BrickTop(s, xs[0], y + 20, 730, kGreen);
    return now >= 0 && now <= top - 9;
  })) << "the volley does not rise from "
      << top;
  ExpectQuitOnEscape();
}

INSTANTIATE_TEST_SUITE_P(Scales, GameScaleTest, testing::Values(1, 2));

// F11 and Alt+Enter belong to the window: fullscreen at the screen's size and
// back to the window's size, and Alt+Enter does not start the level.
TEST_F(GameWindowTest, FullscreenKeysToggleAndNeverReachTheGame) {
  std::string why;
  auto wm = TWindowManager::Start(display_, &why);
  if (!wm && FindProgram("openbox").empty()) CV_SKIP(why);
  ASSERT_TRUE(wm) << why;
  Xdo("windowactivate --sync " + window_);
  ASSERT_TRUE(ShotWhen([&](const TShot& s) { return StartScreenShown(s); })) << "no start screen";
  // A press made while openbox is still taking the window over can be lost on a
  // busy machine; a window that kept its size for seconds gets one more press.
  auto toggle_to = [&](const std::string& key, int width, int height) {
    for (int press = 0; press < 2; ++press) {
      Xdo("key " + key);
      if (WindowBecomes(width, height, 5s)) return true;
    }
    return false;
  };
  for (const char* key : {"F11", "alt+Return"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(toggle_to(key, 2560, 1600)) << "not fullscreen";
    EXPECT_TRUE(toggle_to(key, 1024, 768)) << "not back to the window's size";
    // Still the start screen, whole, a while after the keys.
    EXPECT_TRUE(ShotWhen([&](const TShot& s) { return StartScreenShown(s); }));
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(ShotWhen([&](const TShot& s) { return StartScreenShown(s); }))
        << "the level started";
  }
  Xdo("key Return");
  EXPECT_TRUE(ShotWhen(PlayShown)) << "a later Enter did not start the level";
  ExpectQuitOnEscape();
}

// Without any display the game must say so and stop, not hang or draw nowhere.
TEST(GameWithoutDisplay, ExitsNamingTheWindow) {
  if (access(kGame.c_str(), X_OK) != 0) CV_SKIP(kGame << " is not built");
  // A free graphics card would rightly give a full-screen display.
  if (access("/dev/dri/card0", R_OK | W_OK) == 0) GTEST_SKIP() << "a graphics card is free";
  std::string why;
  auto game = TChildProcess::Start({.program = kGame}, &why);
  ASSERT_TRUE(game) << why;
  ASSERT_TRUE(game->WaitForExit(kPatience)) << "still running with no display";
  EXPECT_TRUE(WIFEXITED(game->Status()) && WEXITSTATUS(game->Status()) != 0)
      << DescribeStatus(game->Status());
  EXPECT_NE(game->Stderr().find("window"), std::string::npos) << game->Stderr();
}

}  // namespace

namespace {
// A level of one Enemy brick, in the level file's format.
std::string OneBrickLevel(std::int32_t x, std::int32_t y, TRgb colour) {
  std::string bytes;
  auto int32 = [&bytes](std::int32_t v) {
    for (int i = 0; i < 4; ++i) bytes += char(std::uint32_t(v) >> (8 * i) & 0xff);
  };
  auto text = [&](const std::string& t) {
    int32(std::int32_t(t.size()));
    bytes += t;
  };
  text("New");
  for (std::int32_t v : {x, y, colour.r, colour.g, colour.b}) int32(v);
  text("Enemy");
  return bytes;
}

// The game as a player gets it: a user who cannot write the program's
// folder (nobody, when the tests run as root), HOME a fresh folder of that
// user's with two own levels, 20 and 21, in the player's data folder.
class InstalledGameTest : public GameWindowTest {
 protected:
  static constexpr TRgb kRed{248, 48, 48};
  static constexpr TRgb kGreenBrick{47, 247, 47};

  void SetUp() override {
    home_ = testing::TempDir() + "cv_installed_home_" + std::to_string(getpid());
    std::filesystem::remove_all(home_);
    const std::string levels = DataFolder() + "/Level";
    std::filesystem::create_directories(levels);
    std::ofstream(levels + "/Level20.dat", std::ios::binary) << OneBrickLevel(300, 200, kRed);
    std::ofstream(levels + "/Level21.dat", std::ios::binary)
        << OneBrickLevel(600, 300, kGreenBrick);
    if (PlayerUid() != uid_t(-1)) {
      ASSERT_EQ(chown(home_.c_str(), PlayerUid(), PlayerUid()), 0);
      for (const auto& e : std::filesystem::recursive_directory_iterator(home_)) {
        ASSERT_EQ(chown(e.path().c_str(), PlayerUid(), PlayerUid()), 0) << e.path();
      }
    }
    GameWindowTest::SetUp();
  }
  void TearDown() override {
    GameWindowTest::TearDown();
    std::filesystem::remove_all(home_);
  }
  std::vector<std::string> PlayerEnvironment() override { return {"HOME=" + home_}; }
  uid_t PlayerUid() override { return geteuid() == 0 ? 65534 : uid_t(-1); }
  std::string DataFolder() const { return home_ + "/.local/share/chromavolley"; }

  // Tab past the shipped and the generated sets (Tageslevel, Endlos) to the player's own.
  void TabToOwnLevels() {
    const bool profi = std::filesystem::exists(GameFolder() + "/Level/Profi/Level1.dat");
    Xdo(profi ? "key Tab Tab Tab Tab" : "key Tab Tab Tab");
  }
  bool BrickShown(int x, int y, TRgb colour) {
    return ShotWhen([&](const TShot& s) { return Near(s.At(x, y), colour); });
  }

  std::string home_;
};

TEST_F(InstalledGameTest, PlaysOwnLevelsAndGoesOnWhereThePlayerWasAfterARestart) {
  ASSERT_TRUE(ShotWhen([&](const TShot& s) { return StartScreenShown(s); })) << "no start screen";
  TabToOwnLevels();
  ASSERT_TRUE(BrickShown(300, 200, kRed)) << "Tab did not show own level 20";
  Xdo("key Return");
  ASSERT_TRUE(ShotWhen(PlayShown)) << "Enter did not start own level 20";
  // One red circle under the brick, held until it shows (a press and release
  // in one frame lay none); released, it rises into the brick.
  Xdo("mousemove --window " + window_ + " " + At(300, 600) + " mousedown 1");
  ASSERT_TRUE(ShotWhen([&](const TShot& s) { return DiscAt(s, 300, 600, kRed); }))
      << "no red disc under the brick";
  Xdo("mouseup 1");
  ASSERT_TRUE(ShotWhen([&](const TShot& s) {
    return Near(s.At(600, 300), kGreenBrick) && kStartText.Text(s) >= 40;
  })) << "level 20 was not cleared on to level 21's start screen";
  ExpectQuitOnEscape();
  std::ifstream progress(DataFolder() + "/progress.txt");
  const std::string kept{std::istreambuf_iterator<char>(progress),
                         std::istreambuf_iterator<char>()};
  // By the files' numbers, as the editor knows them.
  EXPECT_NE(kept.find("eigene reached 21\n"), std::string::npos) << kept;
  EXPECT_NE(kept.find("last eigene 21\n"), std::string::npos) << kept;

  ASSERT_NO_FATAL_FAILURE(Launch(PlayerEnvironment(), PlayerUid()));
  ASSERT_TRUE(BrickShown(600, 300, kGreenBrick))
      << "a new start is not at level 21, where the player was";
  Xdo("key Left");
  EXPECT_TRUE(BrickShown(300, 200, kRed)) << "Left did not show the set's first level";
  ExpectQuitOnEscape();
}
// The player's data folder in a scratch folder, as H writes the setting.
class AssistsWindowTest : public GameWindowTest {
 protected:
  void SetUp() override {
    data_ = testing::TempDir() + "cv_assists_data_" + std::to_string(getpid());
    std::filesystem::remove_all(data_);
    GameWindowTest::SetUp();
  }
  void TearDown() override {
    GameWindowTest::TearDown();
    std::filesystem::remove_all(data_);
  }
  std::vector<std::string> PlayerEnvironment() override { return {"XDG_DATA_HOME=" + data_}; }
  std::string data_;
};

// Every visible brick of level 1 carries a mark: its digit's pure black or white pixels.
bool Marked(const TShot& s, const std::vector<TLevelBrick>& bricks) {
  for (const TLevelBrick& b : bricks) {
    bool mark = false;
    for (int y = b.y - 6; y <= b.y + 6 && !mark; ++y)
      for (int x = b.x - 5; x <= b.x + 5 && !mark; ++x)
        mark = Near(s.At(x, y), {0, 0, 0}, 0) || Near(s.At(x, y), {255, 255, 255}, 0);
    if (!mark) return false;
  }
  return true;
}

// H marks the bricks on the start screen and H again gives back the very
// frame; in play P freezes the whole screen, the countdown too, until P.
TEST_F(AssistsWindowTest, HMarksTheBricksAndPFreezesPlay) {
  ASSERT_TRUE(ShotWhen([&](const TShot& s) { return StartScreenShown(s); })) << "no start screen";
  const TShot plain = last_;
  ASSERT_FALSE(VisibleBricks().empty());
  ASSERT_FALSE(Marked(plain, VisibleBricks()));
  Xdo("key h");
  EXPECT_TRUE(ShotWhen([&](const TShot& s) { return Marked(s, VisibleBricks()); }))
      << "H marked no brick";
  Xdo("key h");
  EXPECT_TRUE(ShotWhen([&](const TShot& s) { return s.rgb == plain.rgb; }))
      << "H again did not give back the start screen exactly";

  ASSERT_NO_FATAL_FAILURE(StartPlaying());
  constexpr TBox kPauseText{512, 384, 800, 400};
  Xdo("key p");
  ASSERT_TRUE(ShotWhen([&](const TShot& s) { return kPauseText.Text(s) >= 40; }))
      << "no pause text";
  const TShot paused = last_;
  std::this_thread::sleep_for(1500ms);
  EXPECT_TRUE(Capture().rgb == paused.rgb) << "the paused screen changed";
  Xdo("key p");
  EXPECT_TRUE(ShotWhen([&](const TShot& s) {
    return kPauseText.Text(s) <= 3 && [&] {
      for (int y = kCountdownDigits.y0; y < kCountdownDigits.y1; ++y)
        for (int x = kCountdownDigits.x0; x < kCountdownDigits.x1; ++x)
          if (!(s.At(x, y) == paused.At(x, y))) return true;
      return false;
    }();
  })) << "P did not resume the countdown";
  ExpectQuitOnEscape();
}

// The assists stay on at the next start: the player's data keeps them.
TEST_F(AssistsWindowTest, TheAssistsSettingSurvivesARestart) {
  ASSERT_TRUE(ShotWhen([&](const TShot& s) { return StartScreenShown(s); })) << "no start screen";
  Xdo("key h");
  ASSERT_TRUE(ShotWhen([&](const TShot& s) { return Marked(s, VisibleBricks()); }));
  ASSERT_NO_FATAL_FAILURE(ExpectQuitOnEscape());
  ASSERT_NO_FATAL_FAILURE(Launch(PlayerEnvironment()));
  EXPECT_TRUE(ShotWhen([&](const TShot& s) { return Marked(s, VisibleBricks()); }))
      << "the assists were off after the restart";
  ExpectQuitOnEscape();
}

// The language from the locale, whether or not the locale is installed, and
// L over it: the player's data folder in a scratch folder, as L keeps the choice.
class LanguageWindowTest : public AssistsWindowTest {
 protected:
  std::vector<std::string> PlayerEnvironment() override { return WithLocale("LANG=C"); }
  std::vector<std::string> WithLocale(const std::string& locale) {
    return {"XDG_DATA_HOME=" + data_, locale};
  }
  // The start screen once it shows, after a new start with this locale.
  TShot StartScreenWith(const std::string& locale) {
    if (!locale.empty()) {
      Xdo("key Escape");
      EXPECT_TRUE(game_->WaitForExit(kPatience));
      Launch(WithLocale(locale));
    }
    EXPECT_TRUE(ShotWhen([&](const TShot& s) { return StartScreenShown(s); })) << locale;
    return last_;
  }
};

// German frames whatever German or plain locale, English ones (the start
// text shows other pixels) with an English locale; L gives back the German
// frame exactly, and the choice holds at the next start over the locale.
TEST_F(LanguageWindowTest, TheLocaleChoosesAndLSwitchesForGood) {
  const TShot german = StartScreenWith("");
  EXPECT_TRUE(StartScreenWith("LANG=de_DE.UTF-8").rgb == german.rgb) << "de_DE differs from C";
  const TShot english = StartScreenWith("LANG=en_US.UTF-8");
  EXPECT_FALSE(english.rgb == german.rgb) << "the English locale shows the German screen";
  // The rest of the screen stays: only texts differ.
  EXPECT_TRUE(StartScreenShown(english));
  Xdo("key l");
  EXPECT_TRUE(ShotWhen([&](const TShot& s) { return s.rgb == german.rgb; }))
      << "L did not give back the German start screen";
  EXPECT_TRUE(StartScreenWith("LANG=en_US.UTF-8").rgb == german.rgb)
      << "the choice made with L did not hold over the English locale";
  Xdo("key l");
  EXPECT_TRUE(ShotWhen([&](const TShot& s) { return s.rgb == english.rgb; }))
      << "L did not switch to English";
  ExpectQuitOnEscape();
}

// The tester's own home and data folder, as this process has them: a decoy
// that keeps the assists on where the game would look. A game started for a
// test must neither read it nor write it, and keep its data in its scratch
// folder instead.
class DecoyHomeTest : public GameWindowTest {
 protected:
  void SetUp() override {
    for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    decoy_ = testing::TempDir() + "cv_decoy_home_" + std::to_string(getpid());
    std::filesystem::remove_all(decoy_);
    for (const char* data : {"/home/.local/share/chromavolley", "/data/chromavolley"}) {
      std::filesystem::create_directories(decoy_ + data);
      std::ofstream(decoy_ + data + "/settings.txt") << "assists=on\n";
    }
    before_ = Snapshot(decoy_);
    setenv("HOME", (decoy_ + "/home").c_str(), 1);
    setenv("XDG_DATA_HOME", (decoy_ + "/data").c_str(), 1);
    GameWindowTest::SetUp();
  }
  void TearDown() override {
    GameWindowTest::TearDown();
    for (const auto& [name, value] : saved_)
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    std::filesystem::remove_all(decoy_);
  }

  // Every entry under folder with its inode, change time and bytes: a file
  // rewritten or replaced, even with the same bytes, shows.
  static std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> entries;
    auto add = [&entries](const std::filesystem::path& path) {
      struct stat info {};
      if (lstat(path.c_str(), &info) != 0) return;
      std::string& entry = entries[path.string()];
      entry = std::to_string(info.st_ino) + " " + std::to_string(info.st_ctim.tv_sec) + "." +
              std::to_string(info.st_ctim.tv_nsec);
      if (S_ISREG(info.st_mode)) {
        std::ifstream in(path, std::ios::binary);
        entry +=
            " " + std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
    };
    add(folder);
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) add(e.path());
    return entries;
  }

  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
  std::string decoy_;
  std::map<std::string, std::string> before_;
};

// H writes the setting on the toggle: it lands in the game's scratch folder,
// and the decoy, whose assists were on, is neither read nor touched.
TEST_F(DecoyHomeTest, TheGameKeepsItsDataInItsScratchFolderNeverInTheTestersHome) {
  // Marked or not: a game that read the decoy shows its start screen marked.
  ASSERT_TRUE(ShotWhen([](const TShot& s) { return ButtonsTinted(s) && kStartText.Text(s) >= 40; }))
      << "no start screen";
  ASSERT_FALSE(VisibleBricks().empty());
  const bool marked = Marked(last_, VisibleBricks());
  EXPECT_FALSE(marked) << "the game read the decoy's assists setting";
  Xdo("key h");
  ASSERT_TRUE(ShotWhen([&](const TShot& s) { return Marked(s, VisibleBricks()) != marked; }))
      << "H did not switch the assists";
  ASSERT_NO_FATAL_FAILURE(ExpectQuitOnEscape());

  EXPECT_EQ(Snapshot(decoy_), before_) << "the game reached the decoy home";
  std::vector<std::string> kept;
  for (const auto& e : std::filesystem::recursive_directory_iterator(game_->Scratch()))
    if (e.path().filename() == "settings.txt") {
      std::ifstream in(e.path());
      kept.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  ASSERT_EQ(kept.size(), 1u) << "settings.txt in the scratch folder, once";
  EXPECT_NE(kept[0].find("assists=on"), std::string::npos) << kept[0];
}

}  // namespace
