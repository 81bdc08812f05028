#pragma once
// X events come back asynchronously: a window test keeps taking them in, ten
// milliseconds at a time for up to three seconds, until done() holds.
#include <functional>

#include "input.h"
#include "sdl_backend.h"

inline bool PumpUntil(TSdlBackend& backend, TInput& input, const std::function<bool()>& done) {
  for (int i = 0; i < 300; ++i) {
    backend.WaitUntil(backend.Millisecs() + 10, input);
    if (done()) return true;
  }
  return false;
}
