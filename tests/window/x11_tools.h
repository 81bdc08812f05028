#pragma once
// Looking at and driving windows on a test's X server through the command
// line tools a player's desktop would have: xdotool and ImageMagick's import.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "canvas.h"
#include "child_process.h"

// Runs a shell command with DISPLAY set to display; gives its standard output.
inline std::string RunOn(const std::string& display, const std::string& command,
                         int* status = nullptr) {
  std::string out;
  int rc = -1;
  if (FILE* pipe = popen(("DISPLAY=" + display + " " + command).c_str(), "r")) {
    char buf[256];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    rc = pclose(pipe);
  }
  if (status) *status = rc;
  return out;
}

// Runs xdotool with args; the X server refuses the odd connection under load,
// so a failed run is tried again. False when every try failed.
inline bool Xdotool(const std::string& display, const std::string& args) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    int status = -1;
    RunOn(display, "xdotool " + args + " 2>/dev/null", &status);
    if (status == 0) return true;
  }
  return false;
}

// A screenshot as 8-bit RGB.
struct TShot {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // Black outside the picture, like an empty part of the playfield.
  TRgb At(int x, int y) const {
    if (!Contains(x, y)) return {};
    const std::uint8_t* p = &rgb[(std::size_t(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
  }
};

// A binary PPM as ImageMagick writes it (no comments).
inline bool ReadPpm(const std::string& path, TShot* shot) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxval = 0;
  in >> magic >> shot->width >> shot->height >> maxval;
  if (!in || magic != "P6" || maxval != 255 || shot->width <= 0 || shot->height <= 0) return false;
  in.get();
  shot->rgb.resize(std::size_t(shot->width) * shot->height * 3);
  in.read(reinterpret_cast<char*>(shot->rgb.data()), std::streamsize(shot->rgb.size()));
  return bool(in);
}

// The window's contents as the X server shows them; an empty shot when the
// capture fails (the window may be gone).
inline TShot CaptureWindow(const std::string& display, const std::string& window,
                           const std::string& path) {
  TShot shot;
  // Tried again when the server refuses the connection.
  for (int attempt = 0; attempt < 3; ++attempt) {
    int status = -1;
    RunOn(display, "import -window " + window + " -depth 8 ppm:" + path + " 2>/dev/null", &status);
    if (status == 0 && ReadPpm(path, &shot)) return shot;
    shot = {};
  }
  return shot;
}

struct TWindowGeometry {
  int x = 0, y = 0, width = 0, height = 0;
};

inline TWindowGeometry WindowGeometry(const std::string& display, const std::string& window) {
  TWindowGeometry g;
  std::istringstream shell(RunOn(display, "xdotool getwindowgeometry --shell " + window));
  for (std::string line; std::getline(shell, line);) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const int value = std::atoi(line.c_str() + eq + 1);
    if (key == "X") g.x = value;
    if (key == "Y") g.y = value;
    if (key == "WIDTH") g.width = value;
    if (key == "HEIGHT") g.height = value;
  }
  return g;
}

// The first visible window with exactly this title, waiting up to seconds
// for it to appear; empty when none does.
inline std::string FindWindow(const std::string& display, const std::string& title, int seconds) {
  std::istringstream ids(RunOn(display, "timeout " + std::to_string(seconds) +
                                            " xdotool search --sync --onlyvisible --name '^" +
                                            title + "$' 2>/dev/null"));
  std::string id;
  ids >> id;
  return id;
}

// Starts a program until its window titled title shows on options.display (Xvfb
// turns away the odd connection); *window is that window, empty when none showed.
inline std::unique_ptr<TChildProcess> StartWithWindow(const TChildOptions& options,
                                                      const std::string& title, int seconds,
                                                      std::string* window, std::string* why) {
  return TChildProcess::StartUntil(
      options,
      [&] {
        *window = FindWindow(options.display, title, seconds);
        return !window->empty();
      },
      why);
}
