#pragma once
// Periodic frame timer driven by the platform clock.
#include <cstdint>

class TPlatform;

class TTimer {
 public:
  // A tick every 1000 / rate milliseconds, truncated.
  TTimer(TPlatform& platform, int rate);
  std::int32_t Period() const { return period_; }
  std::int64_t Ticks();
  // Returns once a tick has come since the previous Wait (at once if one
  // already has): how many came, as ticks that piled up are consumed together.
  std::int64_t Wait();
  // A tick has come since the previous Wait, so Wait would return at once.
  bool Due();

 private:
  TPlatform& platform_;
  std::int32_t period_;
  std::int32_t start_;
  std::int64_t seen_ = 0;
};
