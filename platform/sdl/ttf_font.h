#pragma once
// A TrueType font rendered by SDL2_ttf, as the desktop game draws its texts.
#include <memory>
#include <string>

#include "font.h"

class TTtfFont : public TFont {
 public:
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
  // Null plus a reason when the file cannot be opened.
  static std::unique_ptr<TTtfFont> Open(const std::string& path, int point_size,
                                        std::string* error);
  ~TTtfFont() override;

 protected:
  TTextBitmap RenderText(const std::string& utf8) override;

 private:
  struct TImpl;
  explicit TTtfFont(std::unique_ptr<TImpl> impl);
  std::unique_ptr<TImpl> impl_;
};
