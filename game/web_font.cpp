#include "web_font.h"

#include "atlas_font.h"

namespace {
// Made by make_glyph_atlas when the page is built, packed with the images.
constexpr const char* kFontAtlas = "fonts/DejaVuSansMono-13.atlas";
}  // namespace

bool LoadPageFont(TPlatform& platform, std::unique_ptr<TFont>& font, std::string* error) {
  if (!(font = TAtlasFont::Open(kFontAtlas, error))) return false;
  platform.Canvas().SetFont(font.get());
  return true;
}
