#pragma once
// The game's own drawing surface. Everything is drawn here and the back-end
// presents it whole, so drawing is exact and the same on every back-end.
#include <cstdint>
#include <string>
#include <vector>

#include "image.h"

class TFont;

struct TRgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const TRgb&) const = default;
};

class TCanvas {
 public:
  static constexpr int kWidth = 1024;
  static constexpr int kHeight = 768;

  TCanvas(int width = kWidth, int height = kHeight);

  int Width() const { return width_; }
  int Height() const { return height_; }

  void Clear();  // black
  // Components are limited to 0..255.
  void SetColor(int r, int g, int b);
  TRgb Color() const { return color_; }

  // Handle at (x, y). Alpha below 128 is skipped, the rest written opaque and
  // tinted by the drawing colour; off-grid positions are sampled bilinearly.
  void DrawImage(const TImage& image, float x, float y);
  // Filled ellipse inscribed in the box with top-left corner (x, y).
  void DrawOval(float x, float y, float w, float h);
  // Filled box in the drawing colour, clipped to the canvas.
  void FillRect(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);
  // The box's one-pixel border in the drawing colour, clipped likewise.
  void DrawOutline(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);
  // Top-left corner at (x, y), in the drawing colour. Needs a font.
  void DrawText(const std::string& utf8, float x, float y);
  // How many pixels wide DrawText draws it; 0 without a font.
  int TextWidth(const std::string& utf8);
  void SetFont(TFont* font) { font_ = font; }

  TRgb Pixel(int x, int y) const;
  // Pixels as 0xAARRGGBB words, row after row.
  const std::uint32_t* Data() const { return pixels_.data(); }
  // RGBA8 copy, for saving a frame.
  std::vector<std::uint8_t> ToRgba() const;

  // Told of every text drawn and every Clear, so tests can read what a
  // frame says without reading glyphs. Null: nobody listens.
  struct TTextCall {
    std::string text;
    float x, y;
    TRgb color;
  };
  class TTextListener {
   public:
    virtual ~TTextListener() = default;
    virtual void TextDrawn(const TTextCall& call) = 0;
    virtual void Cleared() = 0;
  };
  void SetTextListener(TTextListener* listener) { text_listener_ = listener; }

  // Where pixels may have changed since the last ResetDamage (at first: the
  // whole canvas), as bands of whole rows spanning the columns touched in
  // them. Lets a back-end present only those. out is cleared first.
  struct TRect {
    int x, y, w, h;
  };
  void DamageRects(std::vector<TRect>& out) const;
  void ResetDamage();
  // Tells canvases apart for a back-end, even one made where another was; a
  // copy, or a canvas assigned to, counts as a new one.
  std::uint64_t Id() const { return id_.value; }

 private:
  std::uint32_t Tint(int r, int g, int b) const;
  // The box (clipped to the canvas) is about to be drawn on.
  void Touch(int x0, int y0, int x1, int y1);

  // Columns [x0, x1) of one row; empty when x0 >= x1.
  struct TSpan {
    int x0, x1;
  };
  // Per row: what was drawn since the last Clear (the only pixels that are
  // not black), and what changed since the last ResetDamage.
  struct TRows {
    std::vector<TSpan> spans;
    int top, bottom;  // rows [top, bottom) may hold spans
    void Reset(int height);
    void Add(int y, int x0, int x1);
  };

  struct TId {
    TId();
    TId(const TId&) : TId() {}
    TId& operator=(const TId&) {
      value = TId().value;
      return *this;
    }
    std::uint64_t value;
  };

  int width_, height_;
  TId id_;
  TRows drawn_, damage_;
  std::vector<std::uint32_t> pixels_;
  TRgb color_{255, 255, 255};
  TFont* font_ = nullptr;
  TTextListener* text_listener_ = nullptr;
};
