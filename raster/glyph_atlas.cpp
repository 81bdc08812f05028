/*
 * Converts between UTF-8 texts and a 256-slot table of per-character coverage bitmaps.
 * MakeGlyphAtlas renders each Latin-1 character, plus the en dash in slot 0x96, with a real font
 * and recovers the fractional advance from run widths. Serialize and Parse store the result as the
 * magic tag and two little-endian 32-bit header words, followed by each slot's width, height and
 * coverage bytes in slot order. Compose decodes a text into slot numbers and lays glyphs at pen
 * positions floor(i * advance64 / 64).
 */
#include "glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr char kMagic[8] = {'C', 'V', 'G', 'L', 'Y', 'P', 'H', '1'};
// The pause text's en dash, beyond Latin-1, kept in the unused control slot
// where Windows-1252 has it.
constexpr int kEnDashSlot = 0x96;
constexpr std::uint32_t kEnDash = 0x2013;

// ASCII stays one byte, slot 0x96 becomes the en dash, and other slots become two bytes: 0xe9
// gives 0xc3 0xa9.
std::string Utf8(int latin1) {
  if (latin1 < 0x80) return std::string(1, char(latin1));
  if (latin1 == kEnDashSlot) return "\u2013";
  return {char(0xc0 | (latin1 >> 6)), char(0x80 | (latin1 & 0x3f))};
}

// Latin-1 code points of a UTF-8 text, the en dash in its slot; everything else dropped.
std::vector<int> Latin1(const std::string& utf8) {
  std::vector<int> out;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* end = p + utf8.size();
  while (p < end) {
    const unsigned char lead = *p++;
    if (lead < 0x80) {
      out.push_back(lead);
      continue;
    }
    // Stray continuation bytes (0x80 to 0xbf) and leads of 0xf8 and above get -1 and are skipped
    // one byte at a time.
    int extra = (lead & 0xe0) == 0xc0   ? 1
                : (lead & 0xf0) == 0xe0 ? 2
                : (lead & 0xf8) == 0xf0 ? 3
                                        : -1;
    if (extra < 0) continue;
    // 0x3f >> extra keeps the lead's payload bits: 0x1f, 0x0f or 0x07 for one, two or three
    // continuation bytes.
    std::uint32_t cp = lead & (0x3f >> extra);
    bool ok = true;
    for (int i = 0; i < extra; ++i, ++p) {
      // A missing or wrong continuation byte ends the character without consuming that byte, so it
      // is read again as a lead.
      if (p >= end || (*p & 0xc0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (*p & 0x3f);
    }
    // Overlong forms such as 0xc1 0x81 decode below 0x80 and are dropped. U+0096 itself lands in
    // the en dash slot.
    if (ok && cp >= 0x80 && cp < 0x100) out.push_back(int(cp));
    if (ok && cp == kEnDash) out.push_back(kEnDashSlot);
  }
  return out;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

// p advances only when four bytes are there.
bool Get32(const std::uint8_t*& p, const std::uint8_t* end, std::uint32_t* v) {
  if (end - p < 4) return false;
  *v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
       std::uint32_t(p[3]) << 24;
  p += 4;
  return true;
}
}  // namespace

TTextBitmap TGlyphAtlas::Compose(const std::string& utf8) const {
  const std::vector<int> chars = Latin1(utf8);
  TTextBitmap out;
  if (chars.empty()) return out;
  // The pen start is floored by integer division: with advance64 = 500, the fourth character (i =
  // 3) starts at 1500 / 64 = 23.
  auto start = [this](std::size_t i) { return int(std::int64_t(i) * advance64 / 64); };
  // As wide as the pen's last position, or the last ink beyond it.
  out.width = start(chars.size());
  for (std::size_t i = 0; i < chars.size(); ++i)
    out.width = std::max(out.width, start(i) + glyphs[chars[i]].width);
  out.height = height;
  out.coverage.assign(std::size_t(out.width) * height, 0);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const TTextBitmap& g = glyphs[chars[i]];
    const int x0 = start(i);
    // Rows beyond the atlas height are cut off. The max keeps the stronger coverage where
    // neighbouring glyphs' ink overlaps.
    for (int y = 0; y < std::min(g.height, height); ++y)
      for (int x = 0; x < g.width; ++x) {
        std::uint8_t& dst = out.coverage[std::size_t(y) * out.width + x0 + x];
        dst = std::max(dst, g.coverage[std::size_t(y) * g.width + x]);
      }
  }
  return out;
}

std::vector<std::uint8_t> TGlyphAtlas::Serialize() const {
  std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
  Put32(out, std::uint32_t(advance64));
  Put32(out, std::uint32_t(height));
  for (const TTextBitmap& g : glyphs) {
    Put32(out, std::uint32_t(g.width));
    Put32(out, std::uint32_t(g.height));
    out.insert(out.end(), g.coverage.begin(), g.coverage.end());
  }
  return out;
}

bool TGlyphAtlas::Parse(const std::uint8_t* data, std::size_t size, TGlyphAtlas* out) {
  const std::uint8_t* p = data;
  const std::uint8_t* end = data + size;
  if (size < sizeof kMagic || std::memcmp(data, kMagic, sizeof kMagic) != 0) return false;
  p += sizeof kMagic;
  std::uint32_t advance64, height;
  // Bounding the advance to 256 px and each side to 256 keeps w * h and all later offsets small.
  if (!Get32(p, end, &advance64) || !Get32(p, end, &height) || advance64 > 256 * 64 || height > 256)
    return false;
  out->advance64 = int(advance64);
  out->height = int(height);
  // Slots fill in order, so a failure leaves the earlier slots filled.
  for (TTextBitmap& g : out->glyphs) {
    std::uint32_t w, h;
    if (!Get32(p, end, &w) || !Get32(p, end, &h) || w > 256 || h > 256) return false;
    const std::size_t n = std::size_t(w) * h;
    if (std::size_t(end - p) < n) return false;
    g.width = int(w);
    g.height = int(h);
    g.coverage.assign(p, p + n);
    p += n;
  }
  // Trailing bytes also make the data count as foreign.
  return p == end;
}

TGlyphAtlas MakeGlyphAtlas(TFont& font) {
  TGlyphAtlas atlas;
  // The last of n characters starts at its width less its own: the whole
  // pixel below (n - 1) advances. One run long enough pins the advance down;
  // shorter ones pick between the few candidates left.
  const int single = font.Render("M").width;
  auto last_start = [&](int n) { return font.Render(std::string(n, 'M')).width - single; };
  const int long_run = 300;
  // The guess floors. If 300 Ms put the last start at 2335 px, it is 2335 * 64 / 299 = 499, but
  // only 500 fits: 299 * 500 / 64 = 2335, while 499 gives 2331 and 501 gives 2340.
  const int guess = last_start(long_run) * 64 / (long_run - 1);
  atlas.advance64 = guess;
  for (int candidate = guess - 2; candidate <= guess + 2; ++candidate) {
    bool fits = candidate > 0;
    for (int n : {2, 3, 5, 8, 13, 21, 34, long_run})
      fits = fits && std::int64_t(n - 1) * candidate / 64 == last_start(n);
    // Candidates ascend, so the largest that fits wins. When none fits, the guess stays.
    if (fits) atlas.advance64 = candidate;
  }
  atlas.height = font.Render("M").height;
  // Slots below 32 stay empty.
  for (int c = 32; c < 256; ++c) {
    if (c >= 0x7f && c < 0xa0 && c != kEnDashSlot) continue;  // control characters show nothing
    atlas.glyphs[c] = font.Render(Utf8(c));
  }
  return atlas;
}
