#pragma once
// The time play sees: the platform's clock less every span spent paused, so
// the countdown and the banner's delay never count a pause.
#include <cstdint>

#include "platform.h"

class TGameClock {
 public:
  explicit TGameClock(TPlatform& platform) : platform_(platform) {}

  // Stands still while paused.
  std::int32_t Now();
  bool Paused() const { return paused_; }
  void Pause();
  // From an earlier reading, such as when the window was minimised; never later than now.
  void Pause(std::int32_t at);
  void Resume();

 private:
  TPlatform& platform_;
  bool paused_ = false;
  std::int32_t paused_at_ = 0;  // platform time
  std::int32_t paused_ms_ = 0;  // every finished pause
};
