/*
 * Play's clock: platform time less all finished pauses, held at the pause's start while paused.
 */
#include "game_clock.h"

#include "clock.h"

std::int32_t TGameClock::Now() {
  // The wrapping difference, as the clock's own readings wrap.
  return Elapsed(paused_ms_, paused_ ? paused_at_ : platform_.Millisecs());
}

void TGameClock::Pause() {
  Pause(platform_.Millisecs());
}

void TGameClock::Pause(std::int32_t at) {
  if (paused_) return;
  const std::int32_t now = platform_.Millisecs();
  // An at later than now falls back to now, so a pause never begins in the future.
  paused_at_ = Elapsed(at, now) >= 0 ? at : now;
  paused_ = true;
}

void TGameClock::Resume() {
  if (!paused_) return;
  paused_ms_ = Later(paused_ms_, Elapsed(paused_at_, platform_.Millisecs()));
  paused_ = false;
}
