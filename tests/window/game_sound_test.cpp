// The built game's sound, heard through SDL's disk audio driver: the device
// writes every buffer it plays to a file, at the pace of a real device.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "sdl_audio.h"
#include "skip.h"
#include "x11_tools.h"
#include "xvfb.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kGame = CV_BIN_DIR "/chromavolley";
constexpr double kBytesPerMs = TSdlAudio::kRate * 4 / 1000.0;  // 16-bit stereo
constexpr double kNever = std::numeric_limits<double>::infinity();

class GameSoundTest : public testing::Test {
 protected:
  void SetUp() override {
    if (access(kGame.c_str(), X_OK) != 0) CV_SKIP(kGame + " is not built");
    for (const char* tool : {"Xvfb", "xdotool", "timeout"})
      if (FindProgram(tool).empty()) CV_SKIP(std::string(tool) + " is not installed");
    dir_ = fs::path(testing::TempDir()) / ("cv_game_sound_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    std::string why;
    xvfb_ = TXvfb::Start("1280x1024x24", &why);
    ASSERT_TRUE(xvfb_) << why;
    display_ = xvfb_->Display();
  }
  void TearDown() override {
    if (game_ && HasFailure()) std::printf("game's stderr:\n%s\n", game_->Stderr().c_str());
    game_.reset();
    xvfb_.reset();
    fs::remove_all(dir_);
  }

  // Starts the game until its window shows.
  void StartGame(const std::vector<std::string>& audio) {
    TChildOptions options{.program = kGame, .display = display_};
    for (const std::string& var : audio)
      if (!var.empty()) options.env.push_back(var);
    std::string why;
    game_ = StartWithWindow(options, "Chroma Volley", 30, &window_, &why);
    ASSERT_TRUE(game_) << why;
    ASSERT_FALSE(window_.empty()) << "no window titled Chroma Volley appeared";
    Xdo("mousemove --window " + window_ + " 512 600");
    Xdo("windowfocus " + window_);
  }

  void Xdo(const std::string& args) { RunOn(display_, "xdotool " + args + " 2>/dev/null"); }
  void Press(int x, int y) {
    Xdo("mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y) +
        " mousedown 1");
  }

  std::string Output() const { return (dir_ / "out.raw").string(); }
  std::size_t Written() const {
    std::error_code ec;
    const auto size = fs::file_size(Output(), ec);
    return ec ? 0 : std::size_t(size);
  }
  // Waits until the device has played this much more sound; the size then.
  std::size_t Listen(double ms) const {
    const std::size_t want = Written() + std::size_t(ms * kBytesPerMs);
    for (int i = 0; i < 1500 && Written() < want; ++i) std::this_thread::sleep_for(10ms);
    return Written();
  }
  // The first byte offset at or after from that carries sound; npos if none.
  std::size_t FirstSound(std::size_t from, std::size_t to) const {
    std::ifstream in(Output(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (std::size_t i = from & ~std::size_t(1); i + 1 < bytes.size() && i < to; i += 2)
      if (bytes[i] != 0 || bytes[i + 1] != 0) return i;
    return std::string::npos;
  }
  bool Silent(std::size_t from, std::size_t to) const {
    return FirstSound(from, to) == std::string::npos;
  }

  fs::path dir_;
  std::unique_ptr<TXvfb> xvfb_;
  std::string display_, window_;
  std::unique_ptr<TChildProcess> game_;
};

TEST_F(GameSoundTest, SilentStartVolleyHeardWithinATenthMuteSilences) {
  StartGame({"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + Output()});
  const std::size_t start = Listen(700);
  ASSERT_GT(start, 0u) << "the disk audio device wrote nothing";
  EXPECT_TRUE(Silent(0, start)) << "sound on the start screen";

  Xdo("key Return");
  Listen(300);
  // A one-circle volley; its aim tick must be over before the release. A
  // loaded machine may lag once, so up to three volleys are timed.
  std::vector<double> delays;
  for (int x : {200, 500, 800}) {
    Press(x, 300);
    const std::size_t before = Listen(400);
    const bool quiet = Silent(before - std::size_t(50 * kBytesPerMs), before);
    Xdo("mouseup 1");
    // xdotool sends the release as its last act: timed from its return, the
    // time it took to start up does not count.
    const std::size_t release = Written();
    const std::size_t heard = FirstSound(before, Listen(500));
    if (!quiet) continue;
    delays.push_back(heard == std::string::npos ? kNever : (double(heard) - release) / kBytesPerMs);
    if (delays.back() <= 100) break;
  }
  for (double d : delays) std::printf("volley heard after %.1f ms\n", d);
  ASSERT_FALSE(delays.empty()) << "never quiet before a release";
  EXPECT_LE(delays.back(), 100) << "ms after the last volley, or never";

  Xdo("key m");
  const std::size_t muted = Listen(200);
  Press(350, 300);
  Listen(100);
  Xdo("mouseup 1");
  const std::size_t end = Listen(800);
  EXPECT_TRUE(Silent(muted, end)) << "sound after M";

  Xdo("key Escape");
  ASSERT_TRUE(game_->WaitForExit());
  EXPECT_TRUE(game_->ExitedZero());
}

// No device to open, by name or on this machine: play goes on silently, and
// the game says nothing about it.
TEST_F(GameSoundTest, WithoutAudioDevicePlaysSilentlyAndExitsZero) {
  for (const char* driver : {"SDL_AUDIODRIVER=no-such-driver", ""}) {
    SCOPED_TRACE(*driver ? driver : "the machine's own audio");
    StartGame({driver});
    Xdo("key Return");
    std::this_thread::sleep_for(300ms);
    Press(300, 300);
    Xdo("mousemove --window " + window_ + " 400 300");
    Xdo("mouseup 1");
    std::this_thread::sleep_for(1s);
    EXPECT_FALSE(game_->Ended()) << "the game stopped during play";
    Xdo("key Escape");
    ASSERT_TRUE(game_->WaitForExit());
    EXPECT_TRUE(game_->ExitedZero());
    EXPECT_EQ(game_->Stderr(), "");
  }
}

}  // namespace
