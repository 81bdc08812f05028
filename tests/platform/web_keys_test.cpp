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
