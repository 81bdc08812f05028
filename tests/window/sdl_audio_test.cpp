// The sound effects through SDL_mixer, written by SDL's disk audio driver to a
// file that the tests read back.
#include "sdl_audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "sound_effects.h"

namespace {

namespace fs = std::filesystem;

class SdlAudioTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) / ("cv_audio_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", Output().c_str(), 1);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Output() const { return (dir_ / "out.raw").string(); }

  // What the device played so far, as 16-bit samples.
  std::vector<std::int16_t> Played() const {
    std::ifstream in(Output(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
      samples[i] = std::int16_t(std::uint8_t(bytes[2 * i]) | std::uint8_t(bytes[2 * i + 1]) << 8);
    return samples;
  }

  // Waits for the device to write this much more sound (stereo, 44.1 kHz).
  void PlayFor(double seconds) const {
    const std::size_t want = Played().size() + std::size_t(seconds * TSdlAudio::kRate * 2);
    for (int i = 0; i < 500 && Played().size() < want; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  fs::path dir_;
};

int Peak(const std::vector<std::int16_t>& samples) {
  int peak = 0;
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

// Every effect at once, more than there are voices: all sound, none clips.
TEST_F(SdlAudioTest, EveryEffectLoadsAndAllAtOnceStayBelowFullScale) {
  auto audio = TSdlAudio::Open(EffectSounds(CV_SOURCE_DIR "/sfx"));
  ASSERT_TRUE(audio) << "the disk audio driver did not open";
  for (std::size_t i = 0; i < kEffectCount; ++i)
    EXPECT_TRUE(audio->Loaded(int(i))) << EffectFile(TEffect(i));
  for (int round = 0; round < 3; ++round)
    for (std::size_t i = 0; i < kEffectCount; ++i) audio->Play(int(i));
  PlayFor(1.2);
  const int peak = Peak(Played());
  EXPECT_GT(peak, 3000);
  EXPECT_LT(peak, 32767);
}

TEST_F(SdlAudioTest, MissingAndBrokenFilesStaySilent) {
  fs::create_directories(dir_ / "sfx");
  std::ofstream(dir_ / "sfx" / "aim.wav") << "RIFF, but nothing after";
  auto audio = TSdlAudio::Open(EffectSounds((dir_ / "sfx").string()));
  ASSERT_TRUE(audio);
  for (std::size_t i = 0; i < kEffectCount; ++i) {
    EXPECT_FALSE(audio->Loaded(int(i)));
    audio->Play(int(i));
  }
  PlayFor(0.3);
  EXPECT_EQ(Peak(Played()), 0);
}

TEST_F(SdlAudioTest, MutedPlaysNothingUntilUnmuted) {
  auto audio = TSdlAudio::Open(EffectSounds(CV_SOURCE_DIR "/sfx"));
  ASSERT_TRUE(audio);
  audio->Play(int(TEffect::kLost));
  audio->ToggleMute();  // cuts what was playing too
  const std::size_t muted = Played().size();
  audio->Play(int(TEffect::kWon));
  PlayFor(1.0);
  const std::vector<std::int16_t> all = Played();
  // The one buffer the device may have mixed before the mute took hold.
  const std::size_t settled = muted + 2 * TSdlAudio::kBufferFrames * 2;
  ASSERT_GT(all.size(), settled);
  EXPECT_EQ(Peak({all.begin() + std::ptrdiff_t(settled), all.end()}), 0);
  audio->ToggleMute();
  const std::size_t unmuted = Played().size();
  audio->Play(int(TEffect::kWon));
  PlayFor(0.3);
  const std::vector<std::int16_t> after = Played();
  EXPECT_GT(Peak({after.begin() + std::ptrdiff_t(unmuted), after.end()}), 0);
}

TEST(SdlAudioDevice, NoneOpensWhereThereIsNoDevice) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(TSdlAudio::Open(EffectSounds(CV_SOURCE_DIR "/sfx")));
}

}  // namespace
