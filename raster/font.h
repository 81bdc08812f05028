#pragma once
// A font that turns texts into coverage bitmaps. Rendered texts are cached,
// so an unchanged text is rendered once and then only copied.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct TTextBitmap {
  int width = 0, height = 0;
  std::vector<std::uint8_t> coverage;  // 0..255 per pixel, rows top to bottom
};

class TFont {
 public:
  // The point size of every text the game and its tools draw.
  static constexpr int kGameSize = 13;

  TFont() = default;
  virtual ~TFont() = default;
  TFont(const TFont&) = delete;
  TFont& operator=(const TFont&) = delete;

  const TTextBitmap& Render(const std::string& utf8);

 protected:
  // The text's bitmap; empty when nothing shows.
  virtual TTextBitmap RenderText(const std::string& utf8) = 0;

 private:
  std::unordered_map<std::string, TTextBitmap> cache_;
};
