/*
 * Lays text out to pixel widths and keeps the notices shown below the field. FitText wraps the
 * words and then places a path after them, while FitLine squeezes text and path onto one line.
 * Both shorten a folder that is too long in the middle through ShortenedFolder and keep the file
 * name whole. TNotices logs each notice to stderr when it is added and builds its screen words
 * again on every Draw.
 */
#include "notices.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <sstream>
#include <utility>

#include "translate.h"

namespace {
constexpr const char* kEllipsis = "...";

// The longest "head...tail" of folder, keeping both ends, that fits width with suffix after it.
std::string ShortenedFolder(TCanvas& canvas, const std::string& folder, const std::string& suffix,
                            int width) {
  std::size_t keep = folder.size();
  auto candidate = [&](std::size_t n) {
    // Half of n comes from the front and the rest from the back: n = 9 keeps 4 and 5 characters.
    const std::size_t head = n / 2, tail = n - head;
    return folder.substr(0, head) + kEllipsis + folder.substr(folder.size() - tail);
  };
  while (keep > 0 && canvas.TextWidth(candidate(keep) + suffix) > width) --keep;
  return candidate(keep);
}

std::vector<std::string> WrapWords(TCanvas& canvas, const std::string& text, int width) {
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string line;
  for (std::string word; words >> word;) {
    const std::string longer = line.empty() ? word : line + " " + word;
    // A single word wider than width still gets a line of its own, unbroken.
    if (!line.empty() && canvas.TextWidth(longer) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}
}  // namespace

std::string WriteErrorText(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return Tr("keine Schreibrechte");
    case EROFS:
      return Tr("nur lesbarer Datenträger");
    case ENOSPC:
    case EDQUOT:
      return Tr("Datenträger voll");
    case EFBIG:
      return Tr("Datei zu groß (Größengrenze)");
    case EISDIR:
    case ENOTEMPTY:
    case EEXIST:
      return Tr("dort liegt ein Ordner");
    case ENOENT:
    case ENOTDIR:
      return Tr("Ordner fehlt");
    default:
      return Tr("Schreibfehler (errno ") + std::to_string(error) + ")";
  }
}

std::vector<std::string> FitText(TCanvas& canvas, const std::string& text, const std::string& path,
                                 int width) {
  std::vector<std::string> lines = WrapWords(canvas, text, width);
  if (path.empty()) return lines;
  // The path is tried on the last line first, then on a line of its own, and last with its folder
  // shortened.
  if (!lines.empty() && canvas.TextWidth(lines.back() + " " + path) <= width) {
    lines.back() += " " + path;
    return lines;
  }
  if (canvas.TextWidth(path) <= width) {
    lines.push_back(path);
    return lines;
  }
  const std::size_t slash = path.rfind('/');
  // name keeps the leading slash and folder stops before it, so folder + name is the whole path.
  const std::string name = slash == std::string::npos ? path : path.substr(slash);
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
  lines.push_back(ShortenedFolder(canvas, folder, name, width) + name);
  return lines;
}

std::string FitLine(TCanvas& canvas, const std::string& text, const std::string& path, int width) {
  std::string whole = path.empty() ? text : text + " " + path;
  if (canvas.TextWidth(whole) <= width) return whole;
  if (!path.empty()) {
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash);
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
    const std::string head = text + " ";
    std::string line =
        head + ShortenedFolder(canvas, folder, name, width - canvas.TextWidth(head)) + name;
    if (canvas.TextWidth(line) <= width) return line;
  }
  // The last resort cuts the whole line from its end, byte by byte, until it fits with the
  // ellipsis.
  std::string cut = whole;
  while (!cut.empty() && canvas.TextWidth(cut + kEllipsis) > width) cut.pop_back();
  // Never half a UTF-8 character.
  while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) cut.pop_back();
  // After the continuation bytes are gone, a trailing lead byte is dropped too, so any multi-byte
  // character at the end goes whole.
  if (!cut.empty() && static_cast<unsigned char>(cut.back()) >= 0xC0) cut.pop_back();
  return cut + kEllipsis;
}

void TNotices::Add(TText screen, const std::string& path, const std::string& log) {
  if (!log.empty()) std::fprintf(stderr, "%s\n", log.c_str());
  notices_.push_back({std::move(screen), path});
}

void TNotices::Draw(TPlatform& platform) const {
  const int width = platform.GraphicsWidth() - 2 * kMargin;
  // Example: with five notices the two newest show, and the second line ends in " (+3)".
  const int shown = std::min<int>(int(notices_.size()), kLines);
  const int rest = int(notices_.size()) - shown;
  float y = kTop;
  for (int i = 0; i < shown; ++i) {
    const TNotice& notice = notices_[notices_.size() - 1 - std::size_t(i)];
    const std::string more = i == shown - 1 && rest > 0 ? " (+" + std::to_string(rest) + ")" : "";
    // The width of the count is taken off first, so FitLine leaves room for it.
    const int room = width - platform.Canvas().TextWidth(more);
    platform.DrawText(FitLine(platform.Canvas(), notice.screen(), notice.path, room) + more,
                      kMargin, y);
    y += kLine;
  }
}
