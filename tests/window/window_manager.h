#pragma once
// Openbox on a test's X server, for what needs a window manager (fullscreen):
// stopped and reaped when the guard goes, killed by the kernel if the test
// dies first.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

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
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
      *error = "fork failed";
      return nullptr;
    }
    if (pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (getppid() != parent) _exit(127);
      setenv("DISPLAY", display.c_str(), 1);
      freopen("/dev/null", "w", stdout);
      freopen("/dev/null", "w", stderr);
      execl(program.c_str(), program.c_str(), "--sm-disable", static_cast<char*>(nullptr));
      _exit(127);
    }
    std::unique_ptr<TWindowManager> wm(new TWindowManager(pid));
    // Ready once it announces itself on the root window.
    for (int i = 0; i < 250; ++i) {
      if (RunOn(display, "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") !=
          std::string::npos)
        return wm;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    *error = "openbox did not take the screen within 5 s";
    return nullptr;
  }

  ~TWindowManager() {
    kill(pid_, SIGTERM);
    int status;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }

 private:
  explicit TWindowManager(pid_t pid) : pid_(pid) {}
  pid_t pid_;
};
