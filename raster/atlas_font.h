#pragma once
// A font for where there is no font renderer (the browser): texts composed
// from a glyph atlas that tools/make_glyph_atlas rendered with the desktop's
// font, at the size the atlas was made at.
#include <memory>
#include <string>

#include "font.h"
#include "glyph_atlas.h"

class TAtlasFont : public TFont {
 public:
  // Null plus a reason when the file cannot be read or is no glyph atlas.
  static std::unique_ptr<TAtlasFont> Open(const std::string& path, std::string* error);
  explicit TAtlasFont(TGlyphAtlas atlas) : atlas_(std::move(atlas)) {}

 protected:
  TTextBitmap RenderText(const std::string& utf8) override { return atlas_.Compose(utf8); }

 private:
  TGlyphAtlas atlas_;
};
