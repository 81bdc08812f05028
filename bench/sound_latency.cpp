// Time from a Play() call to the mixer handing the effect's first sample to
// the audio device, with SDL's disk audio driver (writing to /dev/null)
// standing in for a device and pacing the buffers like one:
//   sound_latency [runs]
// Prints the median and the worst of the runs and the buffer length; a real
// device adds the one buffer it is playing.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "sdl_audio.h"
#include "sound_effects.h"

namespace {

using Clock = std::chrono::steady_clock;

// When the mixer first handed over a buffer with sound in it since reset.
std::atomic<Clock::rep> heard{0};

void Listen(void*, const std::int16_t* samples, int count) {
  if (heard.load() != 0) return;
  for (int i = 0; i < count; ++i)
    if (samples[i] != 0) {
      heard = Clock::now().time_since_epoch().count();
      return;
    }
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 50;
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  const auto opening = Clock::now();
  auto audio = TSdlAudio::Open(EffectSounds(CV_BIN_DIR "/sfx"));
  const double open_ms = std::chrono::duration<double, std::milli>(Clock::now() - opening).count();
  if (!audio || !audio->Loaded(int(TEffect::kAim))) {
    std::fprintf(stderr, "sound_latency: no disk audio device or no sfx/aim.wav\n");
    return 2;
  }
  audio->OnMixed(Listen, nullptr);
  std::vector<double> ms;
  for (int run = 0; run < runs; ++run) {
    // Long enough for the last tick to end; calls land at different points
    // of the device's buffer cycle.
    std::this_thread::sleep_for(std::chrono::milliseconds(60 + run * 7 % 23));
    heard = 0;
    const auto t0 = Clock::now();
    audio->Play(int(TEffect::kAim));
    while (heard.load() == 0 && Clock::now() - t0 < std::chrono::seconds(2))
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    const Clock::time_point t1{Clock::duration{heard.load()}};
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  const double buffer = 1000.0 * TSdlAudio::kBufferFrames / TSdlAudio::kRate;
  std::printf("open_device_and_load_effects_ms %.1f\n", open_ms);
  std::printf("play_to_device_ms_median %.1f\n", ms[ms.size() / 2]);
  std::printf("play_to_device_ms_max %.1f\n", ms.back());
  std::printf("audio_buffer_frames %d (%.1f ms at %d Hz)\n", TSdlAudio::kBufferFrames, buffer,
              TSdlAudio::kRate);
  std::printf("worst_case_audible_ms %.1f\n", ms.back() + buffer);
  return 0;
}
