#include "font.h"

namespace {
// The countdown makes a new text every second; a bound keeps a long session small.
constexpr std::size_t kMaxCachedTexts = 512;
}  // namespace

const TTextBitmap& TFont::Render(const std::string& utf8) {
  auto found = cache_.find(utf8);
  if (found != cache_.end()) return found->second;
  if (cache_.size() >= kMaxCachedTexts) cache_.clear();
  return cache_.emplace(utf8, RenderText(utf8)).first->second;
}
