#pragma once
// Puts canvas frames into an SDL window surface: scaled to fit with black
// bars when the window is not the canvas's size, and sending only the rows
// that differ from what the window already shows.
#include <cstdint>
#include <vector>

#include "canvas.h"
#include "scaler.h"
#include "view.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

class TWindowPresenter {
 public:
  void Present(SDL_Window* window, const TCanvas& canvas);
  // The window's contents are unknown: the next frame goes out whole.
  void Invalidate() { stale_ = true; }

 private:
  // Draws the source box (canvas pixels) into the surface; gives the
  // surface box it covered.
  TViewRect Draw(SDL_Surface* surface, const TCanvas& canvas, const TViewRect& box);
  void FillBars(SDL_Surface* surface) const;
  // Rows of the band whose pixels differ from the shown ones, as boxes,
  // noted as shown.
  void ChangedRows(const TCanvas& canvas, const TCanvas::TRect& band);

  // What the surface holds; anything else starts over whole.
  struct TShown {
    SDL_Surface* surface = nullptr;
    void* pixels = nullptr;
    int w = 0, h = 0;
    std::uint32_t format = 0;
    std::uint64_t canvas = 0;
    TViewRect dest;
    bool operator==(const TShown&) const = default;
  } shown_;
  bool stale_ = true;
  TView view_;
  TScaler scaler_;
  std::vector<std::uint32_t> frame_;    // the canvas as last sent
  std::vector<std::uint32_t> staging_;  // scaled pixels for surfaces of other formats
  std::vector<TCanvas::TRect> damage_;
  std::vector<TViewRect> changed_;
  std::vector<SDL_Rect> rects_;
};
