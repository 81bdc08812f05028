#pragma once
// The codes by which back-ends report keys: the physical key's position, so a
// digit key is the same digit on every keyboard layout.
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
}  // namespace keys
