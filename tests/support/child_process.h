#pragma once
// A program a test starts (the game, the editor, the level tool, the
// window manager) as a child process. It gets the test's environment without
// anything that picks a display, a home, the player's data or the language:
// the locale is C.UTF-8, so the game speaks German unless a test names
// another (LANG=en_US.UTF-8 in env), whatever the tester's locale; HOME and
// XDG_DATA_HOME point into a fresh scratch folder unless the test names its
// own, so no test ever reads or writes the tester's own files. Its output
// and errors are kept there. Killed and reaped when the guard goes, killed
// by the kernel if the test dies first; the scratch folder goes with it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

// Each member has an initializer, so GCC 12 does not warn about the ones a
// designated initializer leaves out.
struct TChildOptions {
  std::string program;
  std::vector<std::string> args{};
  // The X display; empty for none at all.
  std::string display{};
  // NAME=value, over what the child would get otherwise. A HOME or
  // XDG_DATA_HOME here replaces the scratch one; a test that keeps data
  // across starts names its own folder.
  std::vector<std::string> env{};
  // The user it runs as (a test running as root), or -1 for the test's.
  uid_t uid = uid_t(-1);
};

class TChildProcess {
 public:
  using TClock = std::chrono::steady_clock;

  // Null plus a reason when it cannot be started.
  static std::unique_ptr<TChildProcess> Start(const TChildOptions& options, std::string* error) {
    std::unique_ptr<TChildProcess> child(new TChildProcess());
    if (!child->Launch(options, error)) return nullptr;
    return child;
  }

  // Starts the program until ready() holds, up to attempts times. Xvfb turns
  // away the odd connection under load, and a program it refused ends at
  // once; one still running unready is not started again. Returns the last
  // child, ready or not (its stderr tells why), null only when none started.
  static std::unique_ptr<TChildProcess> StartUntil(const TChildOptions& options,
                                                   const std::function<bool()>& ready,
                                                   std::string* error, int attempts = 3) {
    std::unique_ptr<TChildProcess> child;
    for (int attempt = 0; attempt < attempts; ++attempt) {
      child.reset();
      child = Start(options, error);
      if (!child || ready()) break;
      if (!child->WaitForExit(std::chrono::seconds(1))) break;
    }
    return child;
  }

  TChildProcess(const TChildProcess&) = delete;
  TChildProcess& operator=(const TChildProcess&) = delete;

  ~TChildProcess() {
    if (pid_ > 0 && !Ended()) {
      kill(pid_, SIGKILL);
      Reap(0);
    }
    std::error_code ec;
    if (!scratch_.empty()) std::filesystem::remove_all(scratch_, ec);
  }

  // True once the program has ended, without waiting.
  bool Ended() { return Reap(WNOHANG); }

  // True when it ended within timeout.
  bool WaitForExit(TClock::duration timeout = std::chrono::seconds(30)) {
    for (const auto end = TClock::now() + timeout; TClock::now() < end;) {
      if (Ended()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return Ended();
  }

  // The wait status, once Ended().
  int Status() const { return status_; }
  bool ExitedZero() const { return reaped_ && WIFEXITED(status_) && WEXITSTATUS(status_) == 0; }
  void Signal(int signal) const { kill(pid_, signal); }

  std::string Stdout() const { return ReadAll(scratch_ / "stdout"); }
  std::string Stderr() const { return ReadAll(scratch_ / "stderr"); }

  // The child's own folder: its scratch home and data, and its output.
  const std::filesystem::path& Scratch() const { return scratch_; }

 private:
  TChildProcess() = default;

  static std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static std::string Name(const std::string& var) { return var.substr(0, var.find('=')); }

  // Nothing of the caller's that chooses a display, SDL's drivers, a
  // folder under the home or the language reaches the child.
  static bool Withheld(const std::string& name) {
    for (const char* prefix : {"DISPLAY", "WAYLAND_", "SDL_", "LC_"})
      if (name.starts_with(prefix)) return true;
    return name == "HOME" || name == "LSAN_OPTIONS" || name == "LANG" || name == "LANGUAGE" ||
           (name.starts_with("XDG_") && name.ends_with("_HOME"));
  }

  std::vector<std::string> Environment(const TChildOptions& options) const {
    std::vector<std::string> env;
    std::string lsan;
    for (char** e = environ; *e; ++e) {
      const std::string var = *e, name = Name(var);
      if (name == "LSAN_OPTIONS") lsan = var.substr(name.size() + 1);
      if (!Withheld(name)) env.push_back(var);
    }
    auto given = [&options](const std::string& name) {
      for (const std::string& var : options.env)
        if (Name(var) == name) return true;
      return false;
    };
    if (!given("HOME")) env.push_back("HOME=" + (scratch_ / "home").string());
    env.emplace_back("LANG=C.UTF-8");
    // A test's own HOME keeps the rule that puts the data under it.
    if (!given("HOME") && !given("XDG_DATA_HOME"))
      env.push_back("XDG_DATA_HOME=" + (scratch_ / "data").string());
    if (!options.display.empty()) {
      env.push_back("DISPLAY=" + options.display);
      env.emplace_back("SDL_VIDEODRIVER=x11");
    }
    // A sanitizer build would list the suppressions it used on stderr.
    env.push_back("LSAN_OPTIONS=" + (lsan.empty() ? "" : lsan + ":") + "print_suppressions=0");
    for (const std::string& var : options.env) {
      const std::string name = Name(var);
      std::erase_if(env, [&name](const std::string& v) { return Name(v) == name; });
      env.push_back(var);
    }
    return env;
  }

  bool Launch(const TChildOptions& options, std::string* error) {
    std::string pattern = testing::TempDir() + "cv_child_XXXXXX";
    if (!mkdtemp(pattern.data())) {
      *error = "cannot make a scratch folder in " + testing::TempDir();
      return false;
    }
    scratch_ = pattern;
    std::error_code ec;
    for (const char* sub : {"home", "data"}) std::filesystem::create_directory(scratch_ / sub, ec);
    if (options.uid != uid_t(-1))
      for (const auto& dir : {scratch_, scratch_ / "home", scratch_ / "data"})
        if (chown(dir.c_str(), options.uid, options.uid) != 0) {
          *error = "cannot hand " + dir.string() + " over";
          return false;
        }

    // All the child needs is made before the fork: after it, only calls
    // that are safe there.
    std::vector<std::string> args = {options.program}, vars = Environment(options);
    args.insert(args.end(), options.args.begin(), options.args.end());
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int out = open((scratch_ / "stdout").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const int err = open((scratch_ / "stderr").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const uid_t uid = options.uid;
    const pid_t parent = getpid();
    const pid_t pid = in >= 0 && out >= 0 && err >= 0 ? fork() : -1;
    if (pid == 0) {
      dup2(in, 0);
      dup2(out, 1);
      dup2(err, 2);
      if (uid != uid_t(-1) && (setgid(uid) != 0 || setuid(uid) != 0)) _exit(127);
      // After the change of user, which clears the death signal.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(127);
      // Anywhere but beside the program: it must find its data by itself.
      if (chdir("/") != 0) _exit(127);
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    for (int fd : {in, out, err})
      if (fd >= 0) close(fd);
    if (pid < 0) {
      *error = "cannot start " + options.program;
      return false;
    }
    pid_ = pid;
    return true;
  }

  bool Reap(int flags) {
    if (reaped_) return true;
    int status = 0;
    pid_t r;
    while ((r = waitpid(pid_, &status, flags)) < 0 && errno == EINTR) {
    }
    if (r == pid_) {
      reaped_ = true;
      status_ = status;
    }
    return reaped_;
  }

  std::filesystem::path scratch_;
  pid_t pid_ = -1;
  bool reaped_ = false;
  int status_ = 0;
};

// A wait status in words, for failure messages.
inline std::string DescribeStatus(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "wait status " + std::to_string(status);
}
