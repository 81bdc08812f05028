#pragma once
// Openbox on a test's X server, for what needs a window manager (fullscreen):
// a child with a scratch home (it keeps a log there), stopped and reaped when
// the guard goes, killed by the kernel if the test dies first.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "child_process.h"
#include "x11_tools.h"
#include "xvfb.h"

class TWindowManager {
 public:
  // Null plus a reason when openbox is missing or does not take the screen.
  static std::unique_ptr<TWindowManager> Start(const std::string& display, std::string* error) {
    const std::string program = FindProgram("openbox");
    if (program.empty()) {
      *error = "openbox is not installed";
      return nullptr;
    }
    auto child = TChildProcess::Start(
        {.program = program, .args = {"--sm-disable"}, .display = display}, error);
    if (!child) return nullptr;
    // Ready once it announces itself on the root window.
    for (int i = 0; i < 250 && !child->Ended(); ++i) {
      if (RunOn(display, "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") !=
          std::string::npos)
        return std::unique_ptr<TWindowManager>(new TWindowManager(std::move(child)));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    *error = "openbox did not take the screen within 5 s\n" + child->Stderr();
    return nullptr;
  }

 private:
  explicit TWindowManager(std::unique_ptr<TChildProcess> child) : child_(std::move(child)) {}
  std::unique_ptr<TChildProcess> child_;
};
