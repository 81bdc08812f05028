#pragma once
// The codes by which back-ends report keys: a letter key by the letter the
// keyboard layout gives it, so Ctrl+Z is the key labelled Z on every layout;
// every other key by its physical position, so a digit key is the same digit
// on every layout (AZERTY's top row too).
#include <cstdint>

namespace keys {
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kShift = 16;    // either Shift key
constexpr int kControl = 17;  // either Ctrl key
constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kLeft = 37;  // the arrow keys
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
constexpr int kDigit0 = 48;   // top-row digits 0..9 are 48..57
constexpr int kLetterA = 65;  // letters A..Z are 65..90
constexpr int kKeypad0 = 96;  // keypad digits 0..9 are 96..105
constexpr int kF1 = 112;      // F1..F12 are 112..123
constexpr int kCount = 256;
// Modifiers held at a key's press, as bits.
constexpr int kModControl = 1, kModShift = 2;

// The code of a key from its code by position (-1 for none) and the character the
// layout gives it, in either case (0 when unknown). A Latin letter wins wherever it lies;
// a letter position giving another ASCII character gives nothing, as its letter is
// elsewhere (AZERTY's M); a layout without Latin letters keeps the position's.
constexpr int LayoutKeyCode(int by_position, std::uint32_t layout_char) {
  const bool digit = (by_position >= kDigit0 && by_position <= kDigit0 + 9) ||
                     (by_position >= kKeypad0 && by_position <= kKeypad0 + 9);
  if (digit) return by_position;
  if (layout_char >= 'a' && layout_char <= 'z') layout_char -= 'a' - 'A';
  if (layout_char >= 'A' && layout_char <= 'Z') return kLetterA + int(layout_char - 'A');
  const bool letter = by_position >= kLetterA && by_position < kLetterA + 26;
  if (letter && layout_char > 0 && layout_char < 0x80) return -1;
  return by_position;
}
}  // namespace keys
