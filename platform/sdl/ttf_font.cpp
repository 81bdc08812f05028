/*
 * Wraps an SDL2_ttf font. Open starts the font library if it is not yet running, loads the file at
 * the given point size with light hinting, and hands the handle to TImpl, which closes it when
 * destroyed. RenderText draws a UTF-8 string in opaque white and keeps only each pixel's alpha as
 * its coverage.
 */
#include "ttf_font.h"

#include <SDL_ttf.h>

struct TTtfFont::TImpl {
  explicit TImpl(TTF_Font* font) : ttf(font) {}
  ~TImpl() { TTF_CloseFont(ttf); }
  TImpl(const TImpl&) = delete;
  TImpl& operator=(const TImpl&) = delete;
  TTF_Font* ttf;
};

std::unique_ptr<TTtfFont> TTtfFont::Open(const std::string& path, int point_size,
                                         std::string* error) {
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
  return std::unique_ptr<TTtfFont>(new TTtfFont(std::make_unique<TImpl>(ttf)));
}

TTtfFont::TTtfFont(std::unique_ptr<TImpl> impl) : impl_(std::move(impl)) {}

TTtfFont::~TTtfFont() = default;

TTextBitmap TTtfFont::RenderText(const std::string& utf8) {
  TTextBitmap bitmap;
  // An empty string, or a render that fails, gives an empty bitmap; the renderer is not called for
  // an empty string.
  SDL_Surface* surface = utf8.empty() ? nullptr
                                      : TTF_RenderUTF8_Blended(impl_->ttf, utf8.c_str(),
                                                               SDL_Color{255, 255, 255, 255});
  if (!surface) return bitmap;
  // Converting to ARGB8888 puts the alpha in the top byte of every 32-bit pixel, whatever format
  // the renderer returned, so the shift by 24 below takes the coverage.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  if (!argb) return bitmap;
  bitmap.width = argb->w;
  bitmap.height = argb->h;
  bitmap.coverage.resize(std::size_t(argb->w) * argb->h);
  for (int y = 0; y < argb->h; ++y) {
    // Rows are stepped by the surface pitch, which can be wider than the width times four.
    auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(argb->pixels) + std::size_t(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x) bitmap.coverage[std::size_t(y) * argb->w + x] = row[x] >> 24;
  }
  SDL_FreeSurface(argb);
  return bitmap;
}
