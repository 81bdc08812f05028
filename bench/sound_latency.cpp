// Time from a Play() call to its first sample leaving the mixer for the
// device, through SDL's disk audio driver, which hands over one buffer at a
// time at a device's pace and writes it to a file:
//   sound_latency [runs]
// Prints the median and the worst of the runs and the buffer length; a real
// device adds at most the one buffer it is playing.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "sdl_audio.h"

namespace {

using Clock = std::chrono::steady_clock;

// Whether the file carries a non-zero byte at or after offset.
bool SoundAfter(const std::string& path, std::size_t offset) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(std::streamoff(offset));
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return bytes.find_first_not_of('\0') != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 50;
  char path[] = "/tmp/cv_latency_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return 2;
  close(fd);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path, 1);
  auto audio = TSdlAudio::Open(CV_BIN_DIR "/sfx");
  if (!audio || !audio->Loaded(TEffect::kAim)) {
    std::fprintf(stderr, "sound_latency: no disk audio device or no sfx/aim.wav\n");
    std::remove(path);
    return 2;
  }
  std::vector<double> ms;
  for (int run = 0; run < runs; ++run) {
    // Calls land at different points of the device's buffer cycle.
    std::this_thread::sleep_for(std::chrono::milliseconds(60 + run * 7 % 23));
    const auto offset = std::size_t(std::ifstream(path, std::ios::binary | std::ios::ate).tellg());
    const auto t0 = Clock::now();
    audio->Play(TEffect::kAim);
    while (!SoundAfter(path, offset) && Clock::now() - t0 < std::chrono::seconds(2))
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  std::remove(path);
  std::sort(ms.begin(), ms.end());
  const double buffer = 1000.0 * TSdlAudio::kBufferFrames / TSdlAudio::kRate;
  std::printf("play_to_device_ms_median %.1f\n", ms[ms.size() / 2]);
  std::printf("play_to_device_ms_max %.1f\n", ms.back());
  std::printf("audio_buffer_frames %d (%.1f ms at %d Hz)\n", TSdlAudio::kBufferFrames, buffer,
              TSdlAudio::kRate);
  std::printf("worst_case_audible_ms %.1f\n", ms.back() + buffer);
  return 0;
}
