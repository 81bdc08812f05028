/*
 * A software framebuffer of 0xAARRGGBB words that every drawing call marks through Touch, which
 * records per-row column spans in two TRows trackers. drawn_ lets Clear blacken only what was
 * drawn since the previous Clear. damage_ gathers everything changed, whether drawn or cleared,
 * until ResetDamage, and DamageRects merges runs of changed rows into bands for a back-end to
 * present. Image texels pass through Tint, which scales them by the drawing colour, while fills
 * use the colour as it is. Text is taken from the font's cache and alpha-blended, and a listener,
 * when set, hears of each text and each Clear.
 */
#include "canvas.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>

#include "font.h"

namespace {
// Components must already be 0..255, or their high bits spill into the neighbouring channel.
std::uint32_t Pack(int r, int g, int b) {
  return 0xff000000u | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
}
int Clamp255(int v) {
  return std::clamp(v, 0, 255);
}
// An RGBA8 texel as one word with alpha in the top byte.
std::uint32_t Texel(const std::uint8_t* p) {
  // The bytes R, G, B, A load as 0xAABBGGRR here, and the byte-by-byte path builds the same word
  // elsewhere, so texel >= 0x80000000 exactly when alpha >= 128.
  if constexpr (std::endian::native == std::endian::little) {
    std::uint32_t word;
    std::memcpy(&word, p, 4);
    return word;
  }
  return p[0] | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
}  // namespace

// Starts black and wholly damaged, so the first DamageRects covers the full canvas, while drawn_
// stays empty because black needs no clearing.
TCanvas::TCanvas(int width, int height)
    : width_(width), height_(height), pixels_(std::size_t(width) * height, 0xff000000u) {
  drawn_.Reset(height_);
  damage_.Reset(height_);
  for (int y = 0; y < height_; ++y) damage_.Add(y, 0, width_);
}

// Every construction, copies included through TId's copy constructor, takes the next number from
// one process-wide atomic counter, so two canvases never share an id, even across threads.
TCanvas::TId::TId() {
  static std::atomic<std::uint64_t> serial{0};
  value = ++serial;
}

// top = height and bottom = 0 make the row range empty, so Add's min and max can widen it from the
// first row added. A negative height counts as 0.
void TCanvas::TRows::Reset(int height) {
  spans.assign(std::size_t(std::max(0, height)), TSpan{0, 0});
  top = std::max(0, height);
  bottom = 0;
}

// y must lie in [0, height), which is not checked. An empty span is replaced, and otherwise the
// two spans merge into their hull, so {10, 20} plus {30, 40} becomes {10, 40}, gap included.
void TCanvas::TRows::Add(int y, int x0, int x1) {
  TSpan& s = spans[std::size_t(y)];
  if (s.x0 >= s.x1) {
    s = {x0, x1};
  } else {
    s.x0 = std::min(s.x0, x0);
    s.x1 = std::max(s.x1, x1);
  }
  top = std::min(top, y);
  bottom = std::max(bottom, y + 1);
}

// Callers pass a box already clipped to the canvas. Each row goes into both trackers.
void TCanvas::Touch(int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y) {
    drawn_.Add(y, x0, x1);
    damage_.Add(y, x0, x1);
  }
}

// Only what was drawn since the last Clear can be other than black, so a
// frame clears just that rather than the whole canvas.
void TCanvas::Clear() {
  for (int y = drawn_.top; y < drawn_.bottom; ++y) {
    TSpan& s = drawn_.spans[std::size_t(y)];
    if (s.x0 >= s.x1) continue;
    std::uint32_t* row = &pixels_[std::size_t(y) * width_];
    std::fill(row + s.x0, row + s.x1, 0xff000000u);
    // The blackened pixels changed, so they count as damage until the next ResetDamage.
    damage_.Add(y, s.x0, s.x1);
    s = {0, 0};
  }
  // Every span in the old range is now empty, so the range is emptied too.
  drawn_.top = height_;
  drawn_.bottom = 0;
  if (text_listener_) text_listener_->Cleared();
}

void TCanvas::DamageRects(std::vector<TRect>& out) const {
  out.clear();
  // Rows 5, 6 and 7 with spans {10, 20}, {0, 4} and {30, 31}, and row 8 empty, give the single
  // rect {0, 5, 31, 3}.
  for (int y = damage_.top; y < damage_.bottom;) {
    const TSpan& first = damage_.spans[std::size_t(y)];
    if (first.x0 >= first.x1) {
      ++y;
      continue;
    }
    // Consecutive changed rows make one band.
    int x0 = first.x0, x1 = first.x1, end = y + 1;
    for (; end < damage_.bottom; ++end) {
      const TSpan& s = damage_.spans[std::size_t(end)];
      if (s.x0 >= s.x1) break;
      x0 = std::min(x0, s.x0);
      x1 = std::max(x1, s.x1);
    }
    out.push_back({x0, y, x1 - x0, end - y});
    y = end;
  }
}

void TCanvas::ResetDamage() {
  // Only rows in [top, bottom) can hold spans, so only those need emptying.
  for (int y = damage_.top; y < damage_.bottom; ++y) damage_.spans[std::size_t(y)] = {0, 0};
  damage_.top = height_;
  damage_.bottom = 0;
}

void TCanvas::SetColor(int r, int g, int b) {
  color_ = {Clamp255(r), Clamp255(g), Clamp255(b)};
}

std::uint32_t TCanvas::Tint(int r, int g, int b) const {
  // Integer scaling by the drawing colour: a texel of 200 under a colour of 128 gives 200 * 128 /
  // 255 = 100. White leaves texels unchanged.
  return Pack(r * color_.r / 255, g * color_.g / 255, b * color_.b / 255);
}

TRgb TCanvas::Pixel(int x, int y) const {
  // Reads outside the canvas give black rather than failing.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  std::uint32_t p = pixels_[std::size_t(y) * width_ + x];
  return {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
}

void TCanvas::DrawImage(const TImage& image, float x, float y) {
  if (image.width <= 0 || image.height <= 0) return;
  const float left = x - image.handle_x;
  const float top = y - image.handle_y;
  // Wholly off the canvas. Tested in floats, so that far-off positions (a
  // damaged level can put a brick anywhere) never reach the int conversions.
  if (!(left < float(width_) && top < float(height_) && left + float(image.width) > 0 &&
        top + float(image.height) > 0))
    return;
  // Floor and ceil take in every pixel that the image partly covers, which the bilinear path
  // needs.
  const int x0 = std::max(0, int(std::floor(left)));
  const int y0 = std::max(0, int(std::floor(top)));
  const int x1 = std::min(width_, int(std::ceil(left + image.width)));
  const int y1 = std::min(height_, int(std::ceil(top + image.height)));
  if (x0 >= x1 || y0 >= y1) return;
  // The whole clipped box is marked, even where every texel turns out transparent.
  Touch(x0, y0, x1, y1);

  if (left == std::floor(left) && top == std::floor(top)) {
    // On the pixel grid: an exact copy. Images are mostly runs of one texel
    // (a brick's white face), so a tint is reused until the texel changes.
    const int ox = int(left), oy = int(top);
    // last_texel starts at 0, whose alpha is 0 and which is skipped, so the first opaque texel
    // always computes its own tint.
    std::uint32_t last_texel = 0, last_tint = Tint(0, 0, 0);
    for (int py = y0; py < y1; ++py) {
      // Starts at image column x0 - ox, because clipping may have moved x0 right of the image's
      // left edge.
      const std::uint8_t* src = &image.rgba[(std::size_t(py - oy) * image.width + (x0 - ox)) * 4];
      std::uint32_t* dst = &pixels_[std::size_t(py) * width_];
      for (int px = x0; px < x1; ++px, src += 4) {
        const std::uint32_t texel = Texel(src);
        if (texel < 0x80000000u) continue;  // alpha below 128
        if (texel != last_texel) {
          last_texel = texel;
          last_tint = Tint(src[0], src[1], src[2]);
        }
        dst[px] = last_tint;
      }
    }
    return;
  }

  // Off the grid: bilinear samples; texels outside the image are transparent.
  auto texel = [&image](int tx, int ty, int c) -> float {
    if (tx < 0 || ty < 0 || tx >= image.width || ty >= image.height) return 0;
    return image.rgba[(std::size_t(ty) * image.width + tx) * 4 + c];
  };
  for (int py = y0; py < y1; ++py) {
    const float v = py - top;
    const int ty = int(std::floor(v));
    const float fy = v - ty;
    for (int px = x0; px < x1; ++px) {
      // With left = 10.25, pixel 10 gives u = -0.25, tx = -1 and fx = 0.75, so texel column 0 gets
      // weight 0.75 and the transparent column -1 gets 0.25. An opaque texel on the same row
      // yields an alpha of about 191, so the pixel is drawn.
      const float u = px - left;
      const int tx = int(std::floor(u));
      const float fx = u - tx;
      const float w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
      const int sx[4] = {tx, tx + 1, tx, tx + 1};
      const int sy[4] = {ty, ty, ty + 1, ty + 1};
      float alpha = 0, rgb[3] = {0, 0, 0};
      for (int k = 0; k < 4; ++k) {
        // rgb sums colour times weighted alpha, so rgb / alpha below is an alpha-weighted average.
        const float a = texel(sx[k], sy[k], 3) * w[k];
        alpha += a;
        for (int c = 0; c < 3; ++c) rgb[c] += texel(sx[k], sy[k], c) * a;
      }
      // The same 128 threshold as the on-grid path.
      if (alpha < 128) continue;
      // Weighted by alpha, so transparent neighbours leave no dark fringe.
      pixels_[std::size_t(py) * width_ + px] =
          // NOLINTNEXTLINE(bugprone-incorrect-roundings): never negative; lround moves pixels
          Tint(int(rgb[0] / alpha + 0.5f), int(rgb[1] / alpha + 0.5f), int(rgb[2] / alpha + 0.5f));
    }
  }
}

// A pixel is set when its centre lies inside or on the ellipse. With w = h = 2 at (0, 0), each of
// the four centres is 0.5 from the middle on both axes, giving 0.5 <= 1, so all four are set.
void TCanvas::DrawOval(float x, float y, float w, float h) {
  if (w <= 0 || h <= 0) return;
  const float rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
  const int x0 = std::max(0, int(std::floor(x))), x1 = std::min(width_, int(std::ceil(x + w)));
  const int y0 = std::max(0, int(std::floor(y))), y1 = std::min(height_, int(std::ceil(y + h)));
  if (x0 >= x1 || y0 >= y1) return;
  Touch(x0, y0, x1, y1);
  const std::uint32_t colour = Pack(color_.r, color_.g, color_.b);
  for (int py = y0; py < y1; ++py) {
    const float dy = (py + 0.5f - cy) / ry;
    for (int px = x0; px < x1; ++px) {
      const float dx = (px + 0.5f - cx) / rx;
      if (dx * dx + dy * dy <= 1.0f) pixels_[std::size_t(py) * width_ + px] = colour;
    }
  }
}

// 64-bit arguments, so x + w cannot overflow int before clamping. For example, x = -5 and w = 10
// fill columns [0, 5).
void TCanvas::FillRect(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
  if (w <= 0 || h <= 0) return;
  const int x0 = int(std::clamp<std::int64_t>(x, 0, width_));
  const int x1 = int(std::clamp<std::int64_t>(x + w, 0, width_));
  const int y0 = int(std::clamp<std::int64_t>(y, 0, height_));
  const int y1 = int(std::clamp<std::int64_t>(y + h, 0, height_));
  if (x0 >= x1 || y0 >= y1) return;
  Touch(x0, y0, x1, y1);
  const std::uint32_t colour = Pack(color_.r, color_.g, color_.b);
  for (int py = y0; py < y1; ++py)
    std::fill_n(&pixels_[std::size_t(py) * width_ + x0], x1 - x0, colour);
}

// Four one-pixel strips whose corners overlap in the same colour. With w or h of 1, opposite
// strips coincide.
void TCanvas::DrawOutline(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
  FillRect(x, y, w, 1);
  FillRect(x, y + h - 1, w, 1);
  FillRect(x, y, 1, h);
  FillRect(x + w - 1, y, 1, h);
}

void TCanvas::DrawText(const std::string& utf8, float x, float y) {
  // The listener hears the text before the font check, so tests read texts even with no font set.
  if (text_listener_) text_listener_->TextDrawn({utf8, x, y, color_});
  if (!font_) return;
  // The reference points into the font's cache, which a later Render may clear, so it is used only
  // within this call.
  const TTextBitmap& text = font_->Render(utf8);
  const int ox = int(std::floor(x)), oy = int(std::floor(y));
  // 64-bit, so ox + text.width cannot overflow before the box is clipped for Touch.
  const std::int64_t left = std::max<std::int64_t>(0, ox);
  const std::int64_t right = std::min<std::int64_t>(width_, std::int64_t(ox) + text.width);
  const std::int64_t top = std::max<std::int64_t>(0, oy);
  const std::int64_t bottom = std::min<std::int64_t>(height_, std::int64_t(oy) + text.height);
  if (left < right && top < bottom) Touch(int(left), int(top), int(right), int(bottom));
  // The loops start at max(0, -ox) and max(0, -oy) to skip glyph pixels left of or above the
  // canvas.
  for (int ty = std::max(0, -oy); ty < text.height && oy + ty < height_; ++ty) {
    for (int tx = std::max(0, -ox); tx < text.width && ox + tx < width_; ++tx) {
      const int a = text.coverage[std::size_t(ty) * text.width + tx];
      if (a == 0) continue;
      std::uint32_t& dst = pixels_[std::size_t(oy + ty) * width_ + ox + tx];
      auto blend = [a](std::uint32_t under, int over) {
        // An integer blend: a = 255 gives the colour exactly, and a = 128 over black with a
        // component of 255 gives 128.
        return (over * a + int(under) * (255 - a)) / 255;
      };
      dst = Pack(blend((dst >> 16) & 0xff, color_.r), blend((dst >> 8) & 0xff, color_.g),
                 blend(dst & 0xff, color_.b));
    }
  }
}

int TCanvas::TextWidth(const std::string& utf8) {
  // Goes through the same cache as DrawText, so measuring a text and then drawing it renders it
  // once.
  return font_ ? font_->Render(utf8).width : 0;
}

std::vector<std::uint8_t> TCanvas::ToRgba() const {
  std::vector<std::uint8_t> out(pixels_.size() * 4);
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    out[i * 4 + 0] = (pixels_[i] >> 16) & 0xff;
    out[i * 4 + 1] = (pixels_[i] >> 8) & 0xff;
    out[i * 4 + 2] = pixels_[i] & 0xff;
    // Every canvas word carries an alpha of 0xff from Pack, so the copy is always opaque.
    out[i * 4 + 3] = 0xff;
  }
  return out;
}
