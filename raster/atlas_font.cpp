/*
 * Reads the whole file into memory, lets TGlyphAtlas::Parse check and decode it, and wraps the
 * atlas in a TAtlasFont, or returns null with a reason.
 */
#include "atlas_font.h"

#include <fstream>
#include <iterator>
#include <vector>

std::unique_ptr<TAtlasFont> TAtlasFont::Open(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  TGlyphAtlas atlas;
  if (!in.is_open() || !TGlyphAtlas::Parse(bytes.data(), bytes.size(), &atlas)) {
    if (error) *error = "cannot read glyph atlas " + path;
    return nullptr;
  }
  return std::make_unique<TAtlasFont>(std::move(atlas));
}
