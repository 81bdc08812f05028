#include "web_keys.h"

#include <gtest/gtest.h>

#include "keys.h"

TEST(WebKeysTest, PhysicalNamesMapToTheDesktopsCodes) {
  struct TCase {
    const char* code;
    int want;
  };
  for (const TCase& c : std::initializer_list<TCase>{
           {"Digit0", keys::kDigit0},
           {"Digit1", keys::kDigit0 + 1},
           {"Digit9", keys::kDigit0 + 9},
           {"Numpad1", keys::kKeypad0 + 1},  // keypad digits are their own keys
           {"KeyA", keys::kLetterA},
           {"KeyZ", keys::kLetterA + 25},
           {"Enter", keys::kEnter},
           {"NumpadEnter", keys::kEnter},
           {"Escape", keys::kEscape},
           {"F1", keys::kF1},
           {"F12", keys::kF1 + 11},
           {"ShiftRight", keys::kShift},
           {"ControlLeft", keys::kControl},
           {"F13", -1},
           {"F0", -1},
           {"Digit", -1},
           {"Digit10", -1},
           {"Keya", -1},
           {"IntlBackslash", -1},
           {"", -1},
       }) {
    EXPECT_EQ(KeyCodeForDomCode(c.code), c.want) << c.code;
  }
}

// A letter goes by the layout's character, whichever key gives it; everything else by
// position: German QWERTZ swaps Y and Z, AZERTY moves A, Q, W, Z and M and shifts its
// digits, Dvorak moves nearly every letter, and Russian gives no Latin letter at all.
TEST(WebKeysTest, LettersGoByTheLayoutAndTheRestByPosition) {
  struct TCase {
    const char* layout;
    const char* code;
    std::uint32_t key;
    int want;
  };
  constexpr int kNone = -1;
  const auto letter = [](char c) { return keys::kLetterA + (c - 'A'); };
  for (const TCase& c : std::initializer_list<TCase>{
           {"de", "KeyY", 'z', letter('Z')},
           {"de", "KeyZ", 'y', letter('Y')},
           {"de", "KeyZ", 'Y', letter('Y')},  // with Shift
           {"de", "KeyS", 's', letter('S')},
           {"de", "Semicolon", 0xF6, kNone},  // ö
           {"de", "Digit1", '1', keys::kDigit0 + 1},
           {"fr", "KeyQ", 'a', letter('A')},
           {"fr", "Semicolon", 'm', letter('M')},
           {"fr", "KeyM", ',', kNone},
           {"fr", "Digit1", '&', keys::kDigit0 + 1},
           {"fr", "Digit2", 0xE9, keys::kDigit0 + 2},  // é
           {"dvorak", "KeyO", 'r', letter('R')},
           {"dvorak", "KeyZ", ';', kNone},
           {"ru", "KeyZ", 0x44F, letter('Z')},  // я: the position's letter
           {"any", "KeyV", 0, letter('V')},     // the touch bar sends no character
           {"any", "Numpad1", '1', keys::kKeypad0 + 1},
           {"any", "Enter", 0, keys::kEnter},
           {"any", "Space", ' ', keys::kSpace},
       }) {
    EXPECT_EQ(KeyCodeForDomKey(c.code, c.key), c.want) << c.layout << " " << c.code;
  }
}
