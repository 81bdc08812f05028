// TFont for the browser, which has no font renderer: the texts are composed
// from a glyph atlas that tools/make_glyph_atlas rendered with the desktop's
// font. point_size must be the one the atlas was made at.
#include <fstream>
#include <iterator>

#include "font.h"
#include "glyph_atlas.h"

namespace {
constexpr std::size_t kMaxCachedTexts = 512;
}  // namespace

std::unique_ptr<TFont> TFont::Open(const std::string& path, int, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  auto atlas = std::make_unique<TGlyphAtlas>();
  if (!in.is_open() || !TGlyphAtlas::Parse(bytes.data(), bytes.size(), atlas.get())) {
    if (error) *error = "cannot read glyph atlas " + path;
    return nullptr;
  }
  return std::unique_ptr<TFont>(new TFont(atlas.release()));
}

TFont::~TFont() {
  delete static_cast<TGlyphAtlas*>(ttf_);
}

const TTextBitmap& TFont::Render(const std::string& utf8) {
  auto found = cache_.find(utf8);
  if (found != cache_.end()) return found->second;
  if (cache_.size() >= kMaxCachedTexts) cache_.clear();
  return cache_.emplace(utf8, static_cast<TGlyphAtlas*>(ttf_)->Compose(utf8)).first->second;
}
