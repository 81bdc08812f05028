#pragma once
// What differs between the real window and the headless test back-end.
#include <cstdint>

class TCanvas;
class TInput;
enum class TEffect;

class TBackend {
 public:
  virtual ~TBackend() = default;
  // Takes in every waiting window and input event.
  virtual void PumpEvents(TInput& input) = 0;
  // Milliseconds since some fixed start, as a 32-bit signed counter.
  virtual std::int32_t Millisecs() = 0;
  // Sleeps until the clock reaches deadline, taking in events meanwhile.
  virtual void WaitUntil(std::int32_t deadline, TInput& input) = 0;
  // Shows the finished canvas whole.
  virtual void Present(const TCanvas& canvas) = 0;
  // Starts a sound effect and returns at once; nothing where there is no sound.
  virtual void Play(TEffect) {}
};
