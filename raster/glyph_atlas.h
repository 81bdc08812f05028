#pragma once
// Every Latin-1 character of a monospaced font, and the en dash, rendered alone
// once, so a platform without a font renderer (the browser) draws the desktop's texts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "font.h"

struct TGlyphAtlas {
  // From one character's start to the next, in 64ths of a pixel: the renderer
  // places each character at the whole pixel below its exact start.
  int advance64 = 0;
  int height = 0;                       // of every rendered text
  std::array<TTextBitmap, 256> glyphs;  // by Latin-1 code; empty where nothing shows

  // Lays the characters of a UTF-8 text side by side, as the font renderer
  // would; characters beyond Latin-1 (but the en dash) and malformed bytes take no room.
  TTextBitmap Compose(const std::string& utf8) const;

  std::vector<std::uint8_t> Serialize() const;
  // False on a truncated or foreign file; out then holds what was read before.
  static bool Parse(const std::uint8_t* data, std::size_t size, TGlyphAtlas* out);
};

// Renders each character with font; the advance is found from the widths of runs of one character.
TGlyphAtlas MakeGlyphAtlas(TFont& font);
