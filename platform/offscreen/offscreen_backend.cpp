/*
 * Waits by moving the clock to the deadline, never sleeping.
 */
#include "offscreen_backend.h"

void TOffscreenBackend::WaitUntil(std::int32_t deadline, TInput& input) {
  PumpEvents(input);
  if (Elapsed(Millisecs(), deadline) > 0) SetClock(deadline);
}
