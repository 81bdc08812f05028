/*
 * Maps KeyboardEvent.code names to the codes of keys.h. It tries, in turn, the digit, numpad and
 * letter families by their prefix, then F1 to F12, then a short table of named keys, and returns
 * -1 when none of them matches.
 */
#include "web_keys.h"

#include "keys.h"

namespace {
// The digit or letter after prefix, as an offset from base; -1 when code is not one.
int Suffixed(std::string_view code, std::string_view prefix, char first, char last, int base) {
  // Exactly one character must follow the prefix, so "Digit10" or "Key" fail; for example "KeyC"
  // gives kLetterA + 2.
  if (code.size() != prefix.size() + 1 || code.substr(0, prefix.size()) != prefix) return -1;
  const char c = code.back();
  return c >= first && c <= last ? base + (c - first) : -1;
}
}  // namespace

int KeyCodeForDomCode(std::string_view code) {
  if (int k = Suffixed(code, "Digit", '0', '9', keys::kDigit0); k >= 0) return k;
  if (int k = Suffixed(code, "Numpad", '0', '9', keys::kKeypad0); k >= 0) return k;
  if (int k = Suffixed(code, "Key", 'A', 'Z', keys::kLetterA); k >= 0) return k;
  if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
    int n = 0;
    // Any non-digit pushes n to -1000 or below, so "Fx" and "F1a" fail the 1 to 12 test, while
    // "F10" parses to 10 and gives kF1 + 9.
    for (char c : code.substr(1)) n = c >= '0' && c <= '9' ? n * 10 + (c - '0') : -1000;
    if (n >= 1 && n <= 12) return keys::kF1 + n - 1;
  }
  struct TNamed {
    std::string_view name;
    int code;
  };
  static constexpr TNamed kNamed[] = {
      {"Enter", keys::kEnter},         {"NumpadEnter", keys::kEnter},
      {"Escape", keys::kEscape},       {"Space", keys::kSpace},
      {"Backspace", keys::kBackspace}, {"Tab", keys::kTab},
      {"ShiftLeft", keys::kShift},     {"ShiftRight", keys::kShift},
      {"ControlLeft", keys::kControl}, {"ControlRight", keys::kControl},
      {"ArrowLeft", keys::kLeft},      {"ArrowUp", keys::kUp},
      {"ArrowRight", keys::kRight},    {"ArrowDown", keys::kDown},
  };
  for (const TNamed& named : kNamed)
    if (named.name == code) return named.code;
  return -1;
}

int KeyCodeForDomKey(std::string_view code, std::uint32_t key) {
  return keys::LayoutKeyCode(KeyCodeForDomCode(code), key);
}
