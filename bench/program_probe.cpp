// Measures the real program from outside, on an Xvfb started with -fbdir:
// time from exec to the first frame on screen, peak resident memory, and the
// CPU it uses on the start screen, while playing and while firing volleys.
//   program_probe GAME FRAMEBUFFER_FILE [startups] [cpu_seconds] [fullscreen|idle]
//   program_probe GAME FRAMEBUFFER_FILE 0 0 rise
// Enter (and F11 for fullscreen) is sent with xdotool. "idle" measures only
// the first screen, left alone: for the level editor, which has no play. "rise"
// fires one brick and follows it on the screen for 2 s of wall time: its pace
// in pixels per 2 s and the frames a second shown (GAME may be a script that
// starts the game on a loaded core). Prints one "name
// value" line per figure; with CV_PROBE_XSERVER_PID set, the X server's CPU
// over the same seconds too.
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Die(const std::string& why) {
  std::fprintf(stderr, "program_probe: %s\n", why.c_str());
  std::exit(2);
}

std::uint32_t Be32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Xvfb's screen as an XWD file that the server keeps up to date.
class TScreen {
 public:
  explicit TScreen(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) Die("cannot open " + path);
    struct stat st {};
    fstat(fd, &st);
    size_ = std::size_t(st.st_size);
    map_ = static_cast<const std::uint8_t*>(mmap(nullptr, size_, PROT_READ, MAP_SHARED, fd, 0));
    close(fd);
    if (map_ == MAP_FAILED) Die("cannot map " + path);
    const std::uint32_t header = Be32(map_), bpp = Be32(map_ + 44), ncolors = Be32(map_ + 76);
    width_ = int(Be32(map_ + 16));
    height_ = int(Be32(map_ + 20));
    stride_ = Be32(map_ + 48);
    pixels_ = header + ncolors * 12;
    if (bpp != 32 || pixels_ + std::size_t(stride_) * height_ > size_)
      Die("unexpected framebuffer layout in " + path);
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The first row from y0 to y1 with a red pixel in columns x0 to x0 + w; -1 for none.
  int TopRed(int x0, int w, int y0, int y1) const {
    for (int y = std::max(0, y0); y < std::min(height_, y1); ++y) {
      const std::uint8_t* row = map_ + pixels_ + std::size_t(y) * stride_;
      for (int x = std::max(0, x0); x < std::min(width_, x0 + w); ++x) {
        std::uint32_t p;
        std::memcpy(&p, row + std::size_t(x) * 4, 4);
        if ((p >> 16 & 255) > 150 && (p >> 8 & 255) < 110 && (p & 255) < 110) return y;
      }
    }
    return -1;
  }
  // Any lit pixel in the box.
  bool Lit(int x0, int y0, int w, int h) const {
    for (int y = std::max(0, y0); y < std::min(height_, y0 + h); ++y) {
      const std::uint8_t* row = map_ + pixels_ + std::size_t(y) * stride_;
      for (int x = std::max(0, x0); x < std::min(width_, x0 + w); ++x) {
        std::uint32_t p;
        std::memcpy(&p, row + std::size_t(x) * 4, 4);
        if ((p & 0xffffff) != 0) return true;
      }
    }
    return false;
  }

 private:
  const std::uint8_t* map_ = nullptr;
  std::size_t size_ = 0, pixels_ = 0, stride_ = 0;
  int width_ = 0, height_ = 0;
};

pid_t Launch(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) Die("fork failed");
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 1);
    dup2(null, 2);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

int Run(const std::vector<std::string>& args) {
  int status = 0;
  waitpid(Launch(args), &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Alive(pid_t pid) {
  int status;
  return waitpid(pid, &status, WNOHANG) == 0;
}

void Stop(pid_t pid) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 300 && Alive(pid); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (Alive(pid)) {
    kill(pid, SIGKILL);
    int status;
    waitpid(pid, &status, 0);
  }
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

long PeakKb(pid_t pid) {
  const std::string status = Slurp("/proc/" + std::to_string(pid) + "/status");
  const std::size_t at = status.find("VmHWM:");
  return at == std::string::npos ? -1 : std::atol(status.c_str() + at + 6);
}

// utime + stime in clock ticks.
long CpuTicks(pid_t pid) {
  const std::string stat = Slurp("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(stat.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::atol(field.c_str());
    if (i == 15) stime = std::atol(field.c_str());
  }
  return utime + stime;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Shares of one core over the next seconds, of the game and (when given)
// the X server.
void PrintCpuShare(const char* name, pid_t pid, double seconds) {
  const char* server_env = std::getenv("CV_PROBE_XSERVER_PID");
  const pid_t server = server_env ? pid_t(std::atol(server_env)) : 0;
  const long before = CpuTicks(pid), server_before = server ? CpuTicks(server) : 0;
  const auto t0 = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const long after = CpuTicks(pid), server_after = server ? CpuTicks(server) : 0;
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  const double tick = double(sysconf(_SC_CLK_TCK));
  std::printf("%s %.2f\n", name, 100 * double(after - before) / tick / wall);
  if (server)
    std::printf("%s_xserver %.2f\n", name,
                100 * double(server_after - server_before) / tick / wall);
}

// The same while a three-circle volley is fired every 400 ms, so that the
// game has aim ticks, whooshes and hits to sound.
double CpuShareFiring(pid_t pid, double seconds, int wx, int wy) {
  const long before = CpuTicks(pid);
  const auto t0 = Clock::now();
  for (int n = 0; Clock::now() - t0 < std::chrono::duration<double>(seconds); ++n) {
    const int x = wx + 150 + 250 * (n % 3), y = wy + 300;
    auto at = [](int v) { return std::to_string(v); };
    Run({"xdotool",   "mousemove", at(x),      at(y),  "mousedown", "1",    "sleep",
         "0.05",      "mousemove", at(x + 50), at(y),  "sleep",     "0.05", "mousemove",
         at(x + 100), at(y),       "sleep",    "0.05", "mouseup",   "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  const long after = CpuTicks(pid);
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  return double(after - before) / double(sysconf(_SC_CLK_TCK)) / wall;
}

// One red brick fired up the canvas's column 150, clear of level 1's bricks
// and texts, followed through the playfield for 2 s: the rise fitted to the
// samples by least squares, and the frames that moved it.
void PrintRise(const TScreen& screen, int wx, int wy) {
  // Held a while: a slow game may read a press and its release in one frame, which lays nothing.
  Run({"xdotool", "mousemove", std::to_string(wx + 150), std::to_string(wy + 300), "mousedown", "1",
       "sleep", "0.3", "mouseup", "1"});
  const int top = wy + 60, bottom = wy + 550;
  const auto give_up = Clock::now() + std::chrono::seconds(10);
  while (screen.TopRed(wx + 146, 9, bottom - 10, bottom) < 0)
    if (Clock::now() > give_up) Die("no brick rose in column 150");
  std::vector<std::pair<double, int>> samples;
  const auto t0 = Clock::now();
  int frames = 0;
  for (double t = 0; t < 2.0; t = std::chrono::duration<double>(Clock::now() - t0).count()) {
    const int y = screen.TopRed(wx + 146, 9, top, bottom);
    if (y < 0) Die("the brick left the playfield within 2 s");
    frames += !samples.empty() && samples.back().second != y;
    samples.emplace_back(t, y);
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  double st = 0, sy = 0, stt = 0, sty = 0;
  for (const auto& [t, y] : samples) {
    st += t, sy += y, stt += t * t, sty += t * y;
  }
  const double n = double(samples.size());
  const double slope = (n * sty - st * sy) / (n * stt - st * st);
  std::printf("rise_px_per_2s %.1f\nshown_frames_per_s %.1f\n", -2 * slope, frames / 2.0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) Die("usage: program_probe GAME FRAMEBUFFER_FILE [startups] [cpu_seconds]");
  const std::string game = argv[1];
  TScreen screen(argv[2]);
  const int startups = argc > 3 ? std::atoi(argv[3]) : 5;
  const double cpu_seconds = argc > 4 ? std::atof(argv[4]) : 10;
  const bool fullscreen = argc > 5 && std::string(argv[5]) == "fullscreen";
  const bool idle_only = argc > 5 && std::string(argv[5]) == "idle";
  const bool rise = argc > 5 && std::string(argv[5]) == "rise";
  // SDL centres the window on the screen.
  int wx = (screen.Width() - 1024) / 2, wy = (screen.Height() - 768) / 2;
  // A window manager (for fullscreen) may paint the screen; start-ups are
  // timed without one.
  if (startups > 0 && screen.Lit(0, 0, screen.Width(), screen.Height()))
    Die("the screen is not black to begin with");

  std::vector<double> start_ms, peak_mb;
  for (int run = 0; run < startups; ++run) {
    const auto t0 = Clock::now();
    const pid_t pid = Launch({game});
    while (!screen.Lit(wx, wy, 1024, 768)) {
      if (!Alive(pid)) Die("the game ended before showing a frame");
      if (Clock::now() - t0 > std::chrono::seconds(20)) Die("no frame within 20 s");
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    start_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    std::this_thread::sleep_for(std::chrono::seconds(1));
    peak_mb.push_back(PeakKb(pid) / 1024.0);
    Stop(pid);
    for (int i = 0; i < 500 && screen.Lit(wx, wy, 1024, 768); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (startups > 0) {
    std::printf("startup_to_first_frame_ms_median %.1f\n", Median(start_ms));
    std::printf("startup_to_first_frame_ms_all");
    for (double v : start_ms) std::printf(" %.1f", v);
    std::printf("\nstart_screen_peak_rss_mb_median %.1f\n", Median(peak_mb));
  }
  if (fullscreen) std::printf("fullscreen %dx%d\n", screen.Width(), screen.Height());

  const pid_t pid = Launch({game});
  while (!screen.Lit(wx, wy, 1024, 768)) {
    if (!Alive(pid)) Die("the game ended before showing a frame");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (rise) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    Run({"xdotool", "search", "--name", "^Chroma Volley$", "windowfocus", "--sync", "key",
         "Return"});
    std::this_thread::sleep_for(std::chrono::seconds(1));
    PrintRise(screen, wx, wy);
    Stop(pid);
    return 0;
  }
  // The countdown text box, where the screen shows it.
  int cx = wx + 100, cy = wy + 70, cw = 120, ch = 16;
  if (fullscreen) {
    // Let the window manager take the new window first.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    Run({"xdotool", "search", "--name", "^Chroma Volley$", "windowactivate", "--sync", "key",
         "F11"});
    // Canvas scaled to the screen's height, centred.
    const int h = std::min(screen.Height(), screen.Width() * 768 / 1024), w = h * 1024 / 768;
    wx = (screen.Width() - w) / 2, wy = (screen.Height() - h) / 2;
    cx = wx + 100 * w / 1024, cy = wy + 70 * h / 768, cw = 120 * w / 1024, ch = 16 * h / 768;
    // Fullscreen shows lit pixels beyond the window's old corners.
    for (int i = 0; i < 500 && !screen.Lit(wx + w - 60 * w / 1024, wy + h - 40 * h / 768, 30, 30);
         ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!screen.Lit(wx + w - 60 * w / 1024, wy + h - 40 * h / 768, 30, 30))
      Die("F11 did not make the window fullscreen");
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));
  PrintCpuShare("cpu_start_screen_percent", pid, cpu_seconds);
  if (idle_only) {
    Stop(pid);
    return 0;
  }
  // The countdown text at (100, 70) shows only once play has begun.
  if (screen.Lit(cx, cy, cw, ch)) Die("countdown text area lit before Enter");
  Run({"xdotool", "search", "--name", "^Chroma Volley$", "windowfocus", "--sync", "key", "Return"});
  for (int i = 0; i < 200 && !screen.Lit(cx, cy, cw, ch); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (!screen.Lit(cx, cy, cw, ch)) Die("Enter did not start the level");
  PrintCpuShare("cpu_playing_percent", pid, cpu_seconds);
  std::printf("playing_peak_rss_mb %.1f\n", PeakKb(pid) / 1024.0);
  std::printf("cpu_volleys_percent %.2f\n", 100 * CpuShareFiring(pid, cpu_seconds, wx, wy));
  Stop(pid);
  return 0;
}
