/*
 * Counts fixed-period ticks of the platform clock since construction. Wait sleeps until the tick
 * after the last one reported, and seen_ carries that count between calls.
 */
#include "timer.h"

#include "clock.h"
#include "platform.h"

// A rate outside 1 to 1000 gives one tick a second; a rate of 60 gives 16 ms.
TTimer::TTimer(TPlatform& platform, int rate)
    : platform_(platform),
      period_(rate > 0 && rate <= 1000 ? 1000 / rate : 1000),
      start_(platform.Millisecs()) {}

std::int64_t TTimer::Ticks() {
  // Unsigned: the timer counts on past the 24.8 days that a signed span holds.
  return std::uint32_t(Elapsed(start_, platform_.Millisecs())) / std::uint32_t(period_);
}

std::int64_t TTimer::Wait() {
  platform_.TakeInput();
  std::int64_t now = Ticks();
  if (now <= seen_) {
    // For example, with seen_ 4 and a period of 16, this sleeps until start_ + 80.
    platform_.WaitUntil(Later(start_, std::int32_t((seen_ + 1) * period_)));
    now = Ticks();
  }
  const std::int64_t ticks = now - seen_;
  seen_ = now;
  return ticks;
}

bool TTimer::Due() {
  return Ticks() > seen_;
}
