#include "web_pictures.h"

#include <cstdio>
#include <string>

#include "atlas_font.h"

namespace {
// Made by make_glyph_atlas when the page is built, packed with the images.
constexpr const char* kFontAtlas = "fonts/DejaVuSansMono-13.atlas";
}  // namespace

bool LoadPagePictures(TPlatform& platform, TImageSet& images, std::unique_ptr<TFont>& font,
                      const char* program) {
  std::string error;
  if (!LoadImageSet(images, &error) || !(font = TAtlasFont::Open(kFontAtlas, &error))) {
    std::fprintf(stderr, "%s: %s\n", program, error.c_str());
    return false;
  }
  platform.Canvas().SetFont(font.get());
  return true;
}
