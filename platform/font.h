#pragma once
// A TrueType font whose rendered texts are cached, so an unchanged text is
// rendered once and then only copied.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct TTextBitmap {
  int width = 0, height = 0;
  std::vector<std::uint8_t> coverage;  // 0..255 per pixel, rows top to bottom
};

class TFont {
 public:
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
  // The point size of every text the game and its tools draw.
  static constexpr int kGameSize = 13;
  // Null plus a reason when the file cannot be opened.
  static std::unique_ptr<TFont> Open(const std::string& path, int point_size, std::string* error);
  ~TFont();
  TFont(const TFont&) = delete;
  TFont& operator=(const TFont&) = delete;

  const TTextBitmap& Render(const std::string& utf8);
  std::size_t CachedTexts() const { return cache_.size(); }

 private:
  explicit TFont(void* ttf) : ttf_(ttf) {}
  void* ttf_;
  std::unordered_map<std::string, TTextBitmap> cache_;
};
