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
  // Top-left corner at (x, y), in the drawing colour. Needs a font.
  void DrawText(const std::string& utf8, float x, float y);
  void SetFont(TFont* font) { font_ = font; }

  TRgb Pixel(int x, int y) const;
  // Pixels as 0xAARRGGBB words, row after row.
  const std::uint32_t* Data() const { return pixels_.data(); }
  // RGBA8 copy, for saving a frame.
  std::vector<std::uint8_t> ToRgba() const;
  bool SavePng(const std::string& path) const;

  // Every text drawn since the last Clear, for tests and tools.
  struct TTextCall {
    std::string text;
    float x, y;
    TRgb color;
  };
  const std::vector<TTextCall>& TextLog() const { return text_log_; }

 private:
  std::uint32_t Tint(int r, int g, int b) const;

  int width_, height_;
  std::vector<std::uint32_t> pixels_;
  TRgb color_{255, 255, 255};
  TFont* font_ = nullptr;
  std::vector<TTextCall> text_log_;
};
