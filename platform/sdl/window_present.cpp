/*
 * Copies canvas frames into an SDL window surface. Present works out the view for the current
 * surface and window size, then sends either the whole canvas or only the rows that ChangedRows
 * finds different from frame_ within the canvas's damage bands. The whole canvas goes when the
 * presenter is stale, or when the surface, its pixels, size or format, the canvas id or the
 * destination differ from shown_. Draw copies or scales each changed box and gives back the
 * surface box it covered, which is then pushed to the window. stale_ is set whenever a frame
 * cannot be drawn, so the next one goes out whole.
 */
#include "window_present.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace {
// In these formats canvas pixels can be copied as they are, a row at a time with memcpy; any other
// format goes through SDL_ConvertPixels.
bool Direct(std::uint32_t format) {
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}
}  // namespace

void TWindowPresenter::Present(SDL_Window* window, const TCanvas& canvas) {
  // Cheap when nothing changed; after a resize or a lost framebuffer SDL
  // hands out a fresh surface here.
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  // Without a surface nothing is drawn, and the next frame must go out whole.
  if (!surface) {
    stale_ = true;
    return;
  }
  int window_w = 0, window_h = 0;
  SDL_GetWindowSize(window, &window_w, &window_h);
  view_ = TView(canvas.Width(), canvas.Height(), surface->w, surface->h, window_w, window_h);
  // An empty view draws nothing and leaves shown_ and stale_ as they were.
  if (view_.Empty()) return;
  const TShown now{surface,     surface->pixels, surface->w, surface->h, surface->format->format,
                   canvas.Id(), view_.Dest()};
  // The surface pointer and the pixel pointer are compared too, so a surface that SDL replaced at
  // the same size still gets a whole frame.
  const bool whole = stale_ || !(now == shown_);
  const std::size_t size = std::size_t(canvas.Width()) * canvas.Height();

  changed_.clear();
  if (whole) {
    // frame_ keeps a full copy so that later frames can be compared against it row by row.
    frame_.assign(canvas.Data(), canvas.Data() + size);
    changed_.push_back({0, 0, canvas.Width(), canvas.Height()});
  } else {
    canvas.DamageRects(damage_);
    for (const TCanvas::TRect& band : damage_) ChangedRows(canvas, band);
    if (changed_.empty()) return;  // the window already shows this frame
  }

  // If a surface that must be locked cannot be locked, nothing is drawn. frame_ may already hold
  // the new rows, so stale_ forces the next frame out whole.
  const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
  if (SDL_MUSTLOCK(surface) && !locked) {
    stale_ = true;
    return;
  }
  // Only whole frames repaint the bars; partial frames touch only the canvas area.
  if (whole) FillBars(surface);
  rects_.clear();
  for (const TViewRect& box : changed_) {
    const TViewRect r = Draw(surface, canvas, box);
    if (r.w > 0 && r.h > 0) rects_.push_back({r.x, r.y, r.w, r.h});
  }
  if (locked) SDL_UnlockSurface(surface);
  // A whole frame updates the entire window, bars included; otherwise only the boxes that Draw
  // covered are updated.
  if (whole)
    SDL_UpdateWindowSurface(window);
  else if (!rects_.empty())
    SDL_UpdateWindowSurfaceRects(window, rects_.data(), int(rects_.size()));
  shown_ = now;
  stale_ = false;
}

// Black around the canvas: above and below it, and left and right.
void TWindowPresenter::FillBars(SDL_Surface* surface) const {
  const TViewRect& d = view_.Dest();
  const SDL_Rect bars[4] = {{0, 0, surface->w, d.y},
                            {0, d.y + d.h, surface->w, surface->h - d.y - d.h},
                            {0, d.y, d.x, d.h},
                            {d.x + d.w, d.y, surface->w - d.x - d.w, d.h}};
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, black);
}

// Compared with the frame last sent rather than trusted as damage: a span
// drawn over with the same pixels (the start screen, every frame) is not sent.
void TWindowPresenter::ChangedRows(const TCanvas& canvas, const TCanvas::TRect& band) {
  // The band is clamped to the canvas; a band with no width inside it adds nothing.
  const int x0 = std::max(0, band.x), x1 = std::min(canvas.Width(), band.x + band.w);
  const int y1 = std::min(canvas.Height(), band.y + band.h);
  if (x0 >= x1) return;
  const std::size_t bytes = std::size_t(x1 - x0) * 4;
  int run = -1;  // first row of the run of changed rows
  // The loop runs one row past y1 with differs false, so a run that reaches the band's last row is
  // still closed. For example, a band over rows 10 to 13 with rows 11 and 12 changed gives one box
  // at y 11 with height 2.
  for (int y = std::max(0, band.y); y <= y1; ++y) {
    bool differs = false;
    if (y < y1) {
      const std::size_t at = std::size_t(y) * canvas.Width() + x0;
      std::uint32_t* shown = &frame_[at];
      differs = std::memcmp(shown, canvas.Data() + at, bytes) != 0;
      // The changed span is copied into frame_ at once, so frame_ matches what this frame sends.
      if (differs) std::memcpy(shown, canvas.Data() + at, bytes);
    }
    if (differs && run < 0) run = y;
    if (!differs && run >= 0) {
      changed_.push_back({x0, run, x1 - x0, y - run});
      run = -1;
    }
  }
}

TViewRect TWindowPresenter::Draw(SDL_Surface* surface, const TCanvas& canvas,
                                 const TViewRect& box) {
  const Uint32 format = surface->format->format;
  const int src_pitch = canvas.Width();
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  const int bpp = surface->format->BytesPerPixel;
  // With an exact view the box is written at the same coordinates on the surface, with no offset
  // by the destination.
  if (view_.Exact()) {
    const std::uint32_t* from = canvas.Data() + std::size_t(box.y) * src_pitch + box.x;
    std::uint8_t* to = pixels + std::size_t(box.y) * surface->pitch + std::size_t(box.x) * bpp;
    if (Direct(format)) {
      for (int y = 0; y < box.h; ++y)
        std::memcpy(to + std::size_t(y) * surface->pitch, from + std::size_t(y) * src_pitch,
                    std::size_t(box.w) * 4);
    } else {
      SDL_ConvertPixels(box.w, box.h, SDL_PIXELFORMAT_ARGB8888, from, src_pitch * 4, format, to,
                        surface->pitch);
    }
    return box;
  }
  const TViewRect& dest = view_.Dest();
  scaler_.Prepare(canvas.Width(), canvas.Height(), dest.w, dest.h);
  // Reach gives the part of the destination that the source box affects, relative to the
  // destination's corner. An empty reach draws nothing, and Present sends no rectangle for it.
  const TViewRect reach = scaler_.Reach(box);
  if (reach.w <= 0 || reach.h <= 0) return {};
  if (Direct(format)) {
    auto* origin = reinterpret_cast<std::uint32_t*>(pixels + std::size_t(dest.y) * surface->pitch +
                                                    std::size_t(dest.x) * 4);
    // The scaler writes straight into the surface from the destination's corner, using the surface
    // pitch as its stride.
    scaler_.Scale(canvas.Data(), src_pitch, reach, origin, surface->pitch);
  } else {
    staging_.resize(std::size_t(dest.w) * dest.h);  // allocates only when the size grows
    // Other formats are scaled into a destination-sized ARGB buffer first, and only the reached
    // part is converted into the surface.
    scaler_.Scale(canvas.Data(), src_pitch, reach, staging_.data(), dest.w * 4);
    const std::uint32_t* from = staging_.data() + std::size_t(reach.y) * dest.w + reach.x;
    std::uint8_t* to = pixels + std::size_t(dest.y + reach.y) * surface->pitch +
                       std::size_t(dest.x + reach.x) * bpp;
    SDL_ConvertPixels(reach.w, reach.h, SDL_PIXELFORMAT_ARGB8888, from, dest.w * 4, format, to,
                      surface->pitch);
  }
  // In surface coordinates, offset by the destination's corner.
  return {dest.x + reach.x, dest.y + reach.y, reach.w, reach.h};
}
