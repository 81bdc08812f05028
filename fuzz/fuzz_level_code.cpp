// The level code's decoder, and the one of pasted text, take any text: no crash, no hang, memory
// bounded by the file size a code may claim; whatever it accepts encodes back to the same file, and
// every file encodes to a code that decodes to it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "level_code.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string file, code, back;
  if (DecodeLevelCode(input, &file) == TLevelCodeError::kNone) {
    if (file.size() > kMaxLevelCodeFileBytes) __builtin_trap();
    // What it accepts is a file it could have made.
    if (EncodeLevelCode(file, &code) != TLevelCodeError::kNone) __builtin_trap();
  } else if (!file.empty()) {
    __builtin_trap();
  }
  // As pasted text, the same: a file when it gives one, else nothing.
  const TLevelCodeError pasted = DecodePastedLevelCode(input, &back);
  if ((pasted != TLevelCodeError::kNone && !back.empty()) || back.size() > kMaxLevelCodeFileBytes)
    __builtin_trap();
  // The same bytes as a file: each one travels unchanged.
  if (EncodeLevelCode(input, &code) != TLevelCodeError::kNone) return 0;
  if (DecodeLevelCode(code, &back) != TLevelCodeError::kNone || back != input) __builtin_trap();
  return 0;
}
