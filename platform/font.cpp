/*
 * Renders UTF-8 text with SDL_ttf into coverage bitmaps and caches them by text. Open starts
 * SDL_ttf on first use and wraps the opened font. Render returns the cached bitmap, or renders,
 * converts and stores a new one. A returned reference stays valid only until a later Render
 * empties a full cache.
 */
#include "font.h"

#include <SDL_ttf.h>

namespace {
// The countdown makes a new text every second; a bound keeps a long session small.
constexpr std::size_t kMaxCachedTexts = 512;
}  // namespace

std::unique_ptr<TFont> TFont::Open(const std::string& path, int point_size, std::string* error) {
  // The renderer is started once; later calls to Open reuse it.
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (error) *error = std::string("cannot start the font renderer: ") + TTF_GetError();
    return nullptr;
  }
  TTF_Font* ttf = TTF_OpenFont(path.c_str(), point_size);
  if (!ttf) {
    if (error) *error = "cannot open font " + path + ": " + TTF_GetError();
    return nullptr;
  }
  TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT);
  return std::unique_ptr<TFont>(new TFont(ttf));
}

TFont::~TFont() {
  TTF_CloseFont(static_cast<TTF_Font*>(ttf_));
}

const TTextBitmap& TFont::Render(const std::string& utf8) {
  auto found = cache_.find(utf8);
  if (found != cache_.end()) return found->second;
  // At 512 texts the whole cache is dropped rather than one entry, which invalidates every bitmap
  // reference handed out before.
  if (cache_.size() >= kMaxCachedTexts) cache_.clear();

  TTextBitmap bitmap;
  // An empty text is never passed to SDL_ttf; it, like a failed render, is cached as a 0 by 0
  // bitmap.
  SDL_Surface* surface = utf8.empty()
                             ? nullptr
                             : TTF_RenderUTF8_Blended(static_cast<TTF_Font*>(ttf_), utf8.c_str(),
                                                      SDL_Color{255, 255, 255, 255});
  if (surface) {
    // ARGB8888 puts the alpha in the top 8 bits of each 32-bit pixel, which the loop below relies
    // on.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (argb) {
      bitmap.width = argb->w;
      bitmap.height = argb->h;
      bitmap.coverage.resize(std::size_t(argb->w) * argb->h);
      for (int y = 0; y < argb->h; ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + std::size_t(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
          bitmap.coverage[std::size_t(y) * argb->w + x] = row[x] >> 24;
      }
      SDL_FreeSurface(argb);
    }
  }
  return cache_.emplace(utf8, std::move(bitmap)).first->second;
}
