#pragma once
// A level file as a short URL-safe text, to pass on in a chat or a link: the
// file's bytes deflated, behind a version, the file's length and its CRC-32,
// in unpadded base64url. Decoding gives back the very bytes, odd files too,
// and refuses anything it did not make.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::uint8_t kLevelCodeVersion = 1;
// Far above any level that fits the playfield: a longer file is no level
// worth passing on, and a code claiming more is hostile.
inline constexpr std::size_t kMaxLevelCodeFileBytes = std::size_t(1) << 16;
// What the page is opened with: BASE + kLevelLinkMark + code.
inline constexpr const char* kLevelLinkMark = "#level=";
// Where `make web-serve` serves the page, for a link without a base of its own.
inline constexpr const char* kDefaultLinkBase = "http://127.0.0.1:8000/";

enum class TLevelCodeError {
  kNone,
  kEmpty,
  kTooLong,       // longer than the code of the largest file allowed
  kCharacter,     // a character outside base64url
  kCut,           // too short for its header, or its last characters incomplete
  kVersion,       // made by another version of the code
  kTooLarge,      // claims a file over kMaxLevelCodeFileBytes
  kDamaged,       // the compressed bytes do not inflate to the length claimed, or more follow
  kChecksum,      // inflates, but not to the bytes it was made from
  kFileTooLarge,  // encoding: the file is over kMaxLevelCodeFileBytes
};

// The code of a level file's bytes; kFileTooLarge leaves *code empty.
TLevelCodeError EncodeLevelCode(std::string_view file, std::string* code);
// The level file's bytes back; on any error *file is left empty.
TLevelCodeError DecodeLevelCode(std::string_view code, std::string* file);
// The code in pasted text: a bare code or a link, blanks around it dropped.
std::string_view CodeInPastedText(std::string_view text);
std::string LevelLink(const std::string& base, const std::string& code);
// An English sentence for the level tool.
std::string LevelCodeErrorText(TLevelCodeError error);
