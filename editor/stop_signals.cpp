#include "stop_signals.h"

#include <signal.h>

namespace {
volatile std::sig_atomic_t stop_requested = 0;

// Async-signal-safe: a store to a sig_atomic_t and nothing else.
extern "C" void OnStopSignal(int) {
  stop_requested = 1;
}
}  // namespace

const volatile std::sig_atomic_t* CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
  return &stop_requested;
}
