#pragma once
// Failures to keep the player's data: told whole on stderr and, in short, on
// screen, below the field, so that they never hide a brick.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "platform.h"
#include "rules.h"

// Why a file could not be written or moved, from its errno, in German.
std::string WriteErrorText(int error);
// text, then path, in lines at most width pixels wide: the words wrapped, the
// path after them or on a line of its own, its file name whole and a folder
// too long for one line shortened in the middle.
std::vector<std::string> FitText(TCanvas& canvas, const std::string& text, const std::string& path,
                                 int width);

// text and path on one line at most width pixels wide: the path's folder
// shortened in the middle first, its file name whole, then the text cut.
std::string FitLine(TCanvas& canvas, const std::string& text, const std::string& path, int width);

class TNotices {
 public:
  // A notice's words, made when it is drawn, so that they follow a change of language.
  using TText = std::function<std::string()>;
  // log goes to stderr whole at once (nothing when empty); screen and path show until Clear.
  void Add(TText screen, const std::string& path, const std::string& log);
  void Clear() { notices_.clear(); }
  bool Empty() const { return notices_.empty(); }
  // The newest two, newest first, a line each in the band between the field
  // and the buttons; the second line ends with the count of those not shown.
  void Draw(TPlatform& platform) const;

  static constexpr int kMargin = 10, kLine = 20, kLines = 2;
  static constexpr float kTop = float(rules::kFieldMaxY + 12);

 private:
  struct TNotice {
    TText screen;
    std::string path;
  };
  std::vector<TNotice> notices_;
};
