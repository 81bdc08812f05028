#include "notices.h"

#include <cerrno>
#include <cstdio>
#include <sstream>

#include "translate.h"

namespace {
constexpr const char* kEllipsis = "...";

// The longest "head...tail" of folder, keeping both ends, that fits width with suffix after it.
std::string ShortenedFolder(TCanvas& canvas, const std::string& folder, const std::string& suffix,
                            int width) {
  std::size_t keep = folder.size();
  auto candidate = [&](std::size_t n) {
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
  if (!lines.empty() && canvas.TextWidth(lines.back() + " " + path) <= width) {
    lines.back() += " " + path;
    return lines;
  }
  if (canvas.TextWidth(path) <= width) {
    lines.push_back(path);
    return lines;
  }
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash);
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
  lines.push_back(ShortenedFolder(canvas, folder, name, width) + name);
  return lines;
}

void TNotices::Add(const std::string& screen, const std::string& path, const std::string& log) {
  if (!log.empty()) std::fprintf(stderr, "%s\n", log.c_str());
  notices_.push_back({screen, path});
}

void TNotices::Draw(TPlatform& platform, float y) const {
  const int width = platform.GraphicsWidth() - 2 * kMargin;
  for (const TNotice& notice : notices_)
    for (const std::string& line : FitText(platform.Canvas(), notice.screen, notice.path, width)) {
      platform.DrawText(line, kMargin, y);
      y += kLine;
    }
}
