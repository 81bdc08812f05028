#pragma once
// SIGTERM and SIGHUP (a logout, a shutdown) as a request to stop: the
// handler only sets a flag, which the editor's loop reads.
#include <csignal>

// Installs the handlers; the returned flag turns non-zero at the first signal.
const volatile std::sig_atomic_t* CatchStopSignals();
