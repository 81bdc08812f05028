#pragma once
// A private Xvfb server for one test: started on a free display, stopped (and
// reaped) when the guard goes, and killed by the kernel if the test dies.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// Full path of a program on PATH, empty when there is none.
inline std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string candidate = dirs.substr(start, end - start) + "/" + name;
    if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

class TXvfb {
 public:
  // screen is Xvfb's WxHxD. Null plus a reason on failure.
  static std::unique_ptr<TXvfb> Start(const std::string& screen, std::string* error) {
    const std::string program = FindProgram("Xvfb");
    if (program.empty()) {
      *error = "Xvfb is not installed";
      return nullptr;
    }
    for (int n = 90; n <= 140; ++n) {
      struct stat st;
      if (stat(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), &st) == 0 ||
          stat(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), &st) == 0)
        continue;
      pid_t pid = -1;
      switch (Launch(program, n, screen, &pid, error)) {
        case kReady:
          return std::unique_ptr<TXvfb>(new TXvfb(pid, n));
        case kTaken:
          continue;  // another test got there first
        case kBroken:
          return nullptr;
      }
    }
    *error = "Xvfb found no free display in :90..:140";
    return nullptr;
  }

  ~TXvfb() {
    kill(pid_, SIGTERM);
    int status;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }

  std::string Display() const { return ":" + std::to_string(display_); }

 private:
  enum TLaunch { kReady, kTaken, kBroken };

  TXvfb(pid_t pid, int display) : pid_(pid), display_(display) {}

  // The server writes its display number to -displayfd once it accepts
  // connections, and closes it unread when it gives up.
  static TLaunch Launch(const std::string& program, int n, const std::string& screen, pid_t* pid,
                        std::string* error) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
      *error = "pipe failed";
      return kBroken;
    }
    std::vector<std::string> args = {
        program,      ":" + std::to_string(n), "-screen", "0", screen, "-nolisten", "tcp",
        "-displayfd", std::to_string(fds[1])};
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    *pid = fork();
    if (*pid < 0) {
      close(fds[0]);
      close(fds[1]);
      *error = "fork failed";
      return kBroken;
    }
    if (*pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (getppid() != parent) _exit(127);
      fcntl(fds[1], F_SETFD, 0);
      int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(fds[1]);
    std::string got;
    bool eof = false;
    for (int waited = 0; got.find('\n') == std::string::npos && !eof && waited < 5000;) {
      pollfd p{fds[0], POLLIN, 0};
      int r = poll(&p, 1, 100);
      waited += 100;
      if (r <= 0) continue;
      char buf[32];
      ssize_t len = read(fds[0], buf, sizeof buf);
      if (len > 0)
        got.append(buf, std::size_t(len));
      else if (len == 0)
        eof = true;
    }
    close(fds[0]);
    if (got == std::to_string(n) + "\n") return kReady;
    kill(*pid, SIGTERM);
    int status;
    while (waitpid(*pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (eof) return kTaken;
    *error = "Xvfb :" + std::to_string(n) + " did not come up within 5 s";
    return kBroken;
  }

  pid_t pid_;
  int display_;
};
