#pragma once
// The button digits as a hand-drawn 5 x 7 bitmap font, doubled with the
// Scale2x rule so that diagonals come out as smooth steps instead of blocks.
#include <array>
#include <string>
#include <vector>

namespace art {

constexpr int kGlyphWidth = 5, kGlyphHeight = 7;

using TGlyph = std::array<const char*, kGlyphHeight>;

inline TGlyph Digit(int digit) {
  switch (digit) {
    case 1:
      return {"..#..",  //
              ".##..",  //
              "#.#..",  //
              "..#..",  //
              "..#..",  //
              "..#..",  //
              "#####"};
    case 2:
      return {".###.",  //
              "#...#",  //
              "....#",  //
              "...#.",  //
              "..#..",  //
              ".#...",  //
              "#####"};
    default:
      return {".###.",  //
              "#...#",  //
              "....#",  //
              "..##.",  //
              "....#",  //
              "#...#",  //
              ".###."};
  }
}

// The assists' marks, a row shorter than the button digits so that, doubled,
// they fit inside a brick's flat face: the digit of button 1 to 3, or for 0 a
// cross for a colour no button destroys.
inline std::vector<const char*> MarkGlyph(int mark) {
  switch (mark) {
    case 1:
      return {"..#..",  //
              ".##..",  //
              "..#..",  //
              "..#..",  //
              "..#..",  //
              ".###."};
    case 2:
      return {".###.",  //
              "#...#",  //
              "...#.",  //
              "..#..",  //
              ".#...",  //
              "#####"};
    case 3:
      return {"####.",  //
              "....#",  //
              ".###.",  //
              "....#",  //
              "....#",  //
              "####."};
    default:
      return {"#...#",  //
              ".#.#.",  //
              "..#..",  //
              ".#.#.",  //
              "#...#"};
  }
}

// A set/unset mask, row after row.
struct TMask {
  int width = 0, height = 0;
  std::vector<bool> bits;

  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && bits[y * width + x];
  }
};

inline TMask ToMask(const std::vector<const char*>& rows) {
  TMask mask{kGlyphWidth, int(rows.size()), {}};
  for (const char* row : rows)
    for (int x = 0; x < kGlyphWidth; ++x) mask.bits.push_back(row[x] == '#');
  return mask;
}

inline TMask ToMask(const TGlyph& glyph) {
  return ToMask(std::vector<const char*>(glyph.begin(), glyph.end()));
}

// Scale2x: each pixel becomes four, and a quarter takes the colour of the two
// neighbours it touches when they agree with each other and not with the rest.
inline TMask Scale2x(const TMask& in) {
  TMask out{in.width * 2, in.height * 2, std::vector<bool>(in.width * in.height * 4)};
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x) {
      const bool p = in.At(x, y), a = in.At(x, y - 1), b = in.At(x + 1, y);
      const bool c = in.At(x - 1, y), d = in.At(x, y + 1);
      const bool quarter[4] = {
          c == a && c != d && a != b ? a : p, a == b && a != c && b != d ? b : p,
          d == c && d != b && c != a ? c : p, b == d && b != a && d != c ? d : p};
      for (int k = 0; k < 4; ++k)
        out.bits[(2 * y + k / 2) * out.width + 2 * x + k % 2] = quarter[k];
    }
  return out;
}

}  // namespace art
