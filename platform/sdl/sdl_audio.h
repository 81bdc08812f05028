#pragma once
// Sound effects through SDL_mixer. Anything that fails leaves the game
// silent, never stopped: no device means no TSdlAudio, a bad file one mute effect.
#include <cstdint>
#include <memory>

#include "sound.h"

class TSdlAudio {
 public:
  // Opens the default audio device and loads every sound; null when no device opens.
  static std::unique_ptr<TSdlAudio> Open(const TSoundList& sounds);
  ~TSdlAudio();
  TSdlAudio(const TSdlAudio&) = delete;
  TSdlAudio& operator=(const TSdlAudio&) = delete;

  // Starts sound number `sound` of the list on a free voice and returns at
  // once; dropped when every voice is busy, muted or not loaded.
  void Play(int sound);
  void ToggleMute();
  bool Loaded(int sound) const;
  // For measuring: runs on the audio thread with each buffer just mixed for
  // the device, interleaved 16-bit stereo.
  using TMixHook = void (*)(void* user, const std::int16_t* samples, int count);
  void OnMixed(TMixHook hook, void* user);

  // Sample frames per device buffer: 512 at 44.1 kHz, 11.6 ms.
  static constexpr int kBufferFrames = 512;
  static constexpr int kRate = 44100;

  struct TImpl;

 private:
  explicit TSdlAudio(std::unique_ptr<TImpl> impl);
  std::unique_ptr<TImpl> impl_;
  bool muted_ = false;
};
