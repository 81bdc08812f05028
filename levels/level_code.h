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
// The code in pasted text: a bare code with the blanks around it dropped, or
// the code's letters after a link's #level=.
std::string_view CodeInPastedText(std::string_view text);
// The level file's bytes of a code in pasted text: a link or a bare code, or,
// in a text holding other words (a chat message), the first word that is a code.
// A text holding none gives the bare code's error.
TLevelCodeError DecodePastedLevelCode(std::string_view text, std::string* file);
std::string LevelLink(const std::string& base, const std::string& code);
// An address a link may start with: http:// or https://, a host, and only
// printable ASCII without blanks, quotes, backslashes or '#'.
bool IsShareBase(std::string_view base);
// The public address of the game's page built in (cmake -DCV_SHARE_BASE=...),
// empty when none was.
std::string BuiltShareBase();
// An English sentence for the level tool.
std::string LevelCodeErrorText(TLevelCodeError error);
