#pragma once
// Failures to keep the player's data: told whole on stderr and, in short, on
// screen, in lines that fit the canvas.
#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"
#include "platform.h"

// Why a file could not be written or moved, from its errno, in German.
std::string WriteErrorText(int error);
// text, then path, in lines at most width pixels wide: the words wrapped, the
// path after them or on a line of its own, its file name whole and a folder
// too long for one line shortened in the middle.
std::vector<std::string> FitText(TCanvas& canvas, const std::string& text, const std::string& path,
                                 int width);

class TNotices {
 public:
  // log goes to stderr whole at once (nothing when empty); screen and path show until Clear.
  void Add(const std::string& screen, const std::string& path, const std::string& log);
  void Clear() { notices_.clear(); }
  bool Empty() const { return notices_.empty(); }
  // Line under line from y down, at the canvas's left margin.
  void Draw(TPlatform& platform, float y) const;

  static constexpr int kMargin = 10, kLine = 20;

 private:
  struct TNotice {
    std::string screen, path;
  };
  std::vector<TNotice> notices_;
};
