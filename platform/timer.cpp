#include "timer.h"

#include "platform.h"

TTimer::TTimer(TPlatform& platform, int rate)
    : platform_(platform),
      period_(rate > 0 && rate <= 1000 ? 1000 / rate : 1000),
      start_(platform.Millisecs()) {}

std::int64_t TTimer::Ticks() {
  // Unsigned difference: stays right when the 32-bit clock wraps.
  std::uint32_t elapsed =
      static_cast<std::uint32_t>(platform_.Millisecs()) - static_cast<std::uint32_t>(start_);
  return elapsed / static_cast<std::uint32_t>(period_);
}

void TTimer::Wait() {
  platform_.PumpEvents();
  std::int64_t now = Ticks();
  if (now <= seen_) {
    std::int32_t deadline =
        static_cast<std::int32_t>(start_ + static_cast<std::uint32_t>((seen_ + 1) * period_));
    platform_.WaitUntil(deadline);
    now = Ticks();
  }
  seen_ = now;
}
