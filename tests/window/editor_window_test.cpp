// The built editor in a real window on a private Xvfb, driven by xdotool and
// judged by screenshots and by the file it saves.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "canvas.h"
#include "child_process.h"
#include "skip.h"
#include "x11_keymap.h"
#include "x11_tools.h"
#include "xvfb.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;

constexpr auto kPatience = 30s;
constexpr TRgb kGreen{47, 247, 47};

bool Near(TRgb got, TRgb want) {
  return std::abs(got.r - want.r) <= 2 && std::abs(got.g - want.g) <= 2 &&
         std::abs(got.b - want.b) <= 2;
}

// White antialiased text: light and grey.
int TextPixels(const TShot& shot, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const TRgb c = shot.At(x, y);
      const int lo = std::min({c.r, c.g, c.b}), hi = std::max({c.r, c.g, c.b});
      n += lo >= 110 && hi - lo <= 40;
    }
  return n;
}

// The green button's base left and right of its digit; brighter when selected.
int GreenButtonLevel(const TShot& shot) {
  int sum = 0;
  for (int dx : {-22, -18, 18, 22}) sum += shot.At(512 + dx, 750).g;
  return sum / 4;
}

std::string LevelBytes(const std::vector<std::vector<std::int32_t>>& bricks) {
  std::string out;
  auto int32 = [&out](std::int32_t v) {
    for (int i = 0; i < 4; ++i) out += char(std::uint32_t(v) >> (8 * i) & 0xff);
  };
  for (const auto& b : bricks) {
    int32(3);
    out += "New";
    for (std::int32_t v : b) int32(v);
    int32(5);
    out += "Enemy";
  }
  return out;
}

class EditorWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    const fs::path built = CV_BIN_DIR "/chromavolley-editor";
    if (access(built.c_str(), X_OK) != 0) CV_SKIP(built.string() << " is not built");
    for (const char* tool : {"Xvfb", "xdotool", "import", "timeout"})
      if (FindProgram(tool).empty()) CV_SKIP(tool << " is not installed");
    dir_ = fs::path(testing::TempDir()) / ("cv_editor_window_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "Level");
    fs::copy(built, dir_ / "chromavolley-editor");
    fs::copy(CV_BIN_DIR "/gfx", dir_ / "gfx", fs::copy_options::recursive);
    std::string why;
    xvfb_ = TXvfb::Start("1280x1024x24", &why);
    ASSERT_TRUE(xvfb_) << why;
    display_ = xvfb_->Display();
    shot_path_ = (dir_ / "shot.ppm").string();
  }

  void TearDown() override {
    if (editor_ && HasFailure()) std::printf("editor's stderr:\n%s\n", editor_->Stderr().c_str());
    editor_.reset();
    xvfb_.reset();
    fs::remove_all(dir_);
  }

  // Starts the editor, which has its own copy of the program's folder, until
  // its window shows; the player's folder is DataHome().
  void StartEditor(const std::vector<std::string>& args) {
    window_.clear();
    const TChildOptions options{.program = (dir_ / "chromavolley-editor").string(),
                                .args = args,
                                .display = display_,
                                .env = {"XDG_DATA_HOME=" + DataHome().string()}};
    std::string why;
    editor_ = StartWithWindow(options, "Chroma Volley Editor", 20, &window_, &why);
    ASSERT_TRUE(editor_) << why;
    ASSERT_FALSE(window_.empty()) << "no editor window appeared\n" << editor_->Stderr();
    Xdo("mousemove --window " + window_ + " 700 600");
    Xdo("windowfocus " + window_);
  }

  void Xdo(const std::string& args) { RunOn(display_, "xdotool " + args + " 2>/dev/null"); }

  fs::path DataHome() const { return dir_ / "data"; }
  fs::path PlayersLevels() const { return DataHome() / "chromavolley/Level"; }

  // The file's bytes once they are want, or what they were at the end.
  static std::string WaitForBytes(const fs::path& path, const std::string& want) {
    std::string got;
    for (const auto end = TClock::now() + kPatience; TClock::now() < end && got != want;) {
      std::this_thread::sleep_for(50ms);
      std::ifstream in(path, std::ios::binary);
      got.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return got;
  }
  bool StatusLineShows() {
    return ShotWhen([](const TShot& s) { return TextPixels(s, 8, 4, 200, 20) >= 40; });
  }

  bool ShotWhen(const std::function<bool(const TShot&)>& ok) {
    for (const auto end = TClock::now() + kPatience; TClock::now() < end;) {
      last_ = CaptureWindow(display_, window_, shot_path_);
      if (last_.width == 1024 && last_.height == 768 && ok(last_)) return true;
      if (editor_->Ended()) {
        ADD_FAILURE() << "the editor ended early";
        return false;
      }
      std::this_thread::sleep_for(30ms);
    }
    return false;
  }

  void Click(int x, int y) {
    Xdo("mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y) +
        " click 1");
  }

  fs::path dir_;
  std::unique_ptr<TXvfb> xvfb_;
  std::unique_ptr<TChildProcess> editor_;
  std::string display_, window_, shot_path_;
  TShot last_;
};

TEST_F(EditorWindowTest, PlaceTwoGreenBricksSaveAndPlayTest) {
  ASSERT_NO_FATAL_FAILURE(StartEditor({"4"}));
  // The status line and the buttons: the editor is up.
  ASSERT_TRUE(StatusLineShows());
  const int unselected = GreenButtonLevel(last_);
  Xdo("key 2");
  ASSERT_TRUE(ShotWhen([&](const TShot& s) { return GreenButtonLevel(s) >= unselected + 25; }))
      << "key 2 did not select the green button";

  Click(304, 200);
  ASSERT_TRUE(ShotWhen([](const TShot& s) { return Near(s.At(304, 200), kGreen); }));
  Click(504, 304);
  ASSERT_TRUE(ShotWhen([](const TShot& s) { return Near(s.At(504, 304), kGreen); }));
  Xdo("key ctrl+s");
  // Into the player's folder; the program's own Level/ stays untouched.
  const std::string want = LevelBytes({{304, 200, 47, 247, 47}, {504, 304, 47, 247, 47}});
  EXPECT_EQ(WaitForBytes(PlayersLevels() / "Level4.dat", want), want);
  EXPECT_TRUE(fs::is_empty(dir_ / "Level"));

  // P shows the game's start screen; Enter starts its countdown.
  Xdo("key p");
  ASSERT_TRUE(ShotWhen([](const TShot& s) {
    return TextPixels(s, 512, 384, 720, 400) >= 40 && TextPixels(s, 8, 4, 200, 20) < 5;
  })) << "no start screen";
  Xdo("key Return");
  ASSERT_TRUE(ShotWhen([](const TShot& s) {
    return TextPixels(s, 100, 70, 200, 86) >= 20 && TextPixels(s, 512, 384, 720, 400) <= 3;
  })) << "Enter did not start the countdown";

  // Escape comes back to the editor, a second one quits: all is saved.
  Xdo("key Escape");
  ASSERT_TRUE(StatusLineShows());
  Xdo("key Escape");
  ASSERT_TRUE(editor_->WaitForExit(kPatience)) << "still running after Escape";
  EXPECT_TRUE(WIFEXITED(editor_->Status()) && WEXITSTATUS(editor_->Status()) == 0);
}

// Strg+Z undoes and Strg+Y redoes on a German keyboard, as the editor's F1 says: by
// the keys' labels, not their places.
TEST_F(EditorWindowTest, OnAGermanKeyboardStrgZUndoesAndStrgYRedoes) {
  ASSERT_NO_FATAL_FAILURE(StartEditor({"5"}));
  ASSERT_TRUE(StatusLineShows());
  // Once SDL is up: changed later, the layout leaves SDL's key positions as they were
  // and moves the letters, as QWERTZ has them (before, SDL would place keys by letter).
  ASSERT_TRUE(GiveYAndZEachOthersPlace(display_));
  Xdo("key 2");
  Click(304, 200);
  ASSERT_TRUE(ShotWhen([](const TShot& s) { return Near(s.At(304, 200), kGreen); }));
  Xdo("key ctrl+z");  // xdotool types the key labelled z: the one at US Y
  ASSERT_TRUE(ShotWhen([](const TShot& s) { return !Near(s.At(304, 200), kGreen); }))
      << "Strg+Z did not undo";
  Xdo("key ctrl+s");
  EXPECT_EQ(WaitForBytes(PlayersLevels() / "Level5.dat", ""), "");
  Xdo("key ctrl+y");
  ASSERT_TRUE(ShotWhen([](const TShot& s) { return Near(s.At(304, 200), kGreen); }))
      << "Strg+Y did not redo";
  Xdo("key ctrl+s");
  const std::string want = LevelBytes({{304, 200, 47, 247, 47}});
  EXPECT_EQ(WaitForBytes(PlayersLevels() / "Level5.dat", want), want);
}

// A logout's SIGTERM or a closed terminal's SIGHUP: the unsaved edit is kept
// as a recovery copy, the editor ends at once without asking, and its next
// start on the level offers the copy.
TEST_F(EditorWindowTest, StopSignalsKeepTheEditAndEnd) {
  for (const int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    fs::remove_all(DataHome());
    ASSERT_NO_FATAL_FAILURE(StartEditor({"6"}));
    ASSERT_TRUE(StatusLineShows());
    Xdo("key 2");
    Click(304, 200);
    ASSERT_TRUE(ShotWhen([](const TShot& s) { return Near(s.At(304, 200), kGreen); }));
    editor_->Signal(signal);
    ASSERT_TRUE(editor_->WaitForExit(kPatience)) << "still running after the signal";
    EXPECT_TRUE(WIFEXITED(editor_->Status()) && WEXITSTATUS(editor_->Status()) == 0)
        << editor_->Status();
    const std::string want = LevelBytes({{304, 200, 47, 247, 47}});
    EXPECT_EQ(WaitForBytes(DataHome() / "chromavolley/Recovery/Level6.dat", want), want);
    EXPECT_FALSE(fs::exists(PlayersLevels() / "Level6.dat"));
  }
}

// --levels edits a folder in place, as the designers edit the checkout's
// Level/; nothing goes into the player's levels.
TEST_F(EditorWindowTest, LevelsOptionOpensAndSavesInTheFolder) {
  const fs::path folder = dir_ / "checkout/Level";
  fs::create_directories(folder);
  const std::string one = LevelBytes({{304, 200, 47, 247, 47}});
  std::ofstream(folder / "Level3.dat", std::ios::binary) << one;
  ASSERT_NO_FATAL_FAILURE(StartEditor({"--levels", folder.string(), "3"}));
  ASSERT_TRUE(ShotWhen([](const TShot& s) { return Near(s.At(304, 200), kGreen); }))
      << "the folder's level did not open";
  Xdo("key 2");
  Click(504, 304);
  ASSERT_TRUE(ShotWhen([](const TShot& s) { return Near(s.At(504, 304), kGreen); }));
  Xdo("key ctrl+s");
  const std::string want = LevelBytes({{304, 200, 47, 247, 47}, {504, 304, 47, 247, 47}});
  EXPECT_EQ(WaitForBytes(folder / "Level3.dat", want), want);
  Xdo("key Escape");
  ASSERT_TRUE(editor_->WaitForExit(kPatience));
  EXPECT_FALSE(fs::exists(PlayersLevels()));
}

}  // namespace
