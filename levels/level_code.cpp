/*
 * Turns a level file into a shareable text code and back, and finds such a code in pasted text.
 * Encoding writes a nine-byte header (a version byte, then the file length and the CRC-32 of the
 * file, each as four little-endian bytes). It appends a raw deflate stream of the file and renders
 * the whole in unpadded base64url. Decoding undoes each step and checks the cheap things first, so
 * a bad code is turned away before anything large is allocated or inflated. The pasted-text
 * functions sit on top of DecodeLevelCode and share its alphabet table.
 */
#include "level_code.h"

#include <zlib.h>

#include <array>

namespace {
// version, file length, CRC-32 of the file; then the raw deflate stream.
constexpr std::size_t kHeaderBytes = 9;
// The file limit plus a margin for deflate's own framing; it is used only to bound how long a code
// may be.
constexpr std::size_t kMaxBodyBytes = kMaxLevelCodeFileBytes + kMaxLevelCodeFileBytes / 64 + 64;
// Bytes rounded up to whole groups of three, at four characters per group, so an unpadded code is
// never longer. For 10 bytes: (10 + 2) / 3 * 4 = 16, while the actual code has 14 characters.
constexpr std::size_t kMaxCodeChars = (kHeaderBytes + kMaxBodyBytes + 2) / 3 * 4;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int kRawDeflate = -15;  // window bits: no zlib header, the code has its own

constexpr std::uint8_t kNoSextet = 0xFF;
// The reverse of kAlphabet, built at compile time: each alphabet byte maps to its sextet and every
// other byte to kNoSextet, so one lookup both decodes and validates a character.
constexpr std::array<std::uint8_t, 256> Sextets() {
  std::array<std::uint8_t, 256> table{};
  table.fill(kNoSextet);
  for (int i = 0; i < 64; ++i) table[std::uint8_t(kAlphabet[i])] = std::uint8_t(i);
  return table;
}
constexpr std::array<std::uint8_t, 256> kSextets = Sextets();

// Packs bytes into a bit accumulator and emits a character whenever six bits are waiting. High
// bits shifted out of the 32-bit accumulator are never read again, since each read masks the low
// bits. A trailing partial sextet is padded with zero bits: the single byte 0xFF gives '_' (63),
// then 'w' (0b110000 = 48).
std::string Base64Url(const std::string& bytes) {
  std::string text;
  std::uint32_t bits = 0;
  int count = 0;
  for (unsigned char byte : bytes) {
    bits = (bits << 8) | byte;
    for (count += 8; count >= 6; count -= 6) text += kAlphabet[(bits >> (count - 6)) & 63];
  }
  if (count > 0) text += kAlphabet[(bits << (6 - count)) & 63];
  return text;
}

// Strict: the unused low bits of the last character must be zero, so every
// byte string has exactly one code.
TLevelCodeError FromBase64Url(std::string_view text, std::string* bytes) {
  // Appends to *bytes, which the caller passes empty; each character adds six bits, and each full
  // eight become a byte.
  std::uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    const std::uint8_t sextet = kSextets[std::uint8_t(c)];
    if (sextet == kNoSextet) return TLevelCodeError::kCharacter;
    bits = (bits << 6) | sextet;
    count += 6;
    if (count >= 8) {
      count -= 8;
      *bytes += char((bits >> count) & 0xFF);
    }
  }
  // Bits left over: 6 after 4k + 1 characters, which cannot make a byte; 4 after 4k + 2; 2 after
  // 4k + 3; none after 4k. Any set bit among them means a code Base64Url would not have written.
  if (count >= 6 || (bits & ((1u << count) - 1)) != 0) return TLevelCodeError::kCut;
  return TLevelCodeError::kNone;
}

// Little-endian, the low byte first, as GetUint32 reads it back.
void PutUint32(std::string* out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) *out += char((v >> shift) & 0xFF);
}

// Reads the four bytes from at; the caller needs at + 4 <= in.size(), which DecodeLevelCode's
// header length check gives for offsets 1 and 5.
std::uint32_t GetUint32(const std::string& in, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | std::uint8_t(in[at + std::size_t(i)]);
  return v;
}

std::uint32_t Crc32(std::string_view bytes) {
  // zlib's CRC-32 from a zero start; the uInt cast holds because both callers keep sizes at or
  // below kMaxLevelCodeFileBytes.
  return std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

bool Deflate(std::string_view file, std::string* out) {
  z_stream z{};
  // Best compression, raw framing and memory level 9; the stream needs no zlib header because the
  // code's own header carries the length and CRC.
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, kRawDeflate, 9, Z_DEFAULT_STRATEGY) != Z_OK)
    return false;
  // deflateBound sizes the buffer so that a single Z_FINISH call can complete the stream; anything
  // short of Z_STREAM_END counts as failure.
  std::string body(deflateBound(&z, uLong(file.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(file.data()));
  z.avail_in = uInt(file.size());
  z.next_out = reinterpret_cast<Bytef*>(body.data());
  z.avail_out = uInt(body.size());
  const bool ok = deflate(&z, Z_FINISH) == Z_STREAM_END;
  // Trims to the bytes actually produced; the body is appended even on failure, but
  // EncodeLevelCode then returns without using it.
  body.resize(z.total_out);
  deflateEnd(&z);
  *out += body;
  return ok;
}

// Exactly size bytes from exactly the whole body, or false.
bool Inflate(std::string_view body, std::size_t size, std::string* file) {
  z_stream z{};
  if (inflateInit2(&z, kRawDeflate) != Z_OK) return false;
  // The output buffer is exactly the claimed size, so nothing lands beyond it; DecodeLevelCode
  // checks that size against the limit before this allocation.
  file->assign(size, '\0');
  // One spare byte, so a stream that would give more than size shows it.
  std::string spare(1, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
  z.avail_in = uInt(body.size());
  z.next_out = reinterpret_cast<Bytef*>(file->data());
  z.avail_out = uInt(size);
  int status = inflate(&z, Z_FINISH);
  // A full buffer without a stream end means the stream either has more to give or has yet to mark
  // its end; one spare byte tells which. Claimed size 10 for an 11-byte stream: the spare takes
  // the eleventh byte, total_out is 11 and the check below fails.
  if (status != Z_STREAM_END && z.avail_out == 0) {
    z.next_out = reinterpret_cast<Bytef*>(spare.data());
    z.avail_out = 1;
    status = inflate(&z, Z_FINISH);
  }
  // The stream must have ended, given exactly size bytes and left no input behind, so bytes
  // trailing a valid stream are refused. On failure *file holds partial output, which the caller
  // clears.
  const bool ok = status == Z_STREAM_END && z.total_out == size && z.avail_in == 0;
  inflateEnd(&z);
  return ok;
}
}  // namespace

TLevelCodeError EncodeLevelCode(std::string_view file, std::string* code) {
  // Cleared first, so every error return leaves *code empty.
  code->clear();
  if (file.size() > kMaxLevelCodeFileBytes) return TLevelCodeError::kFileTooLarge;
  std::string bytes(1, char(kLevelCodeVersion));
  PutUint32(&bytes, std::uint32_t(file.size()));
  PutUint32(&bytes, Crc32(file));
  // A deflate failure is reported with the same error as an oversized file.
  if (!Deflate(file, &bytes)) return TLevelCodeError::kFileTooLarge;
  *code = Base64Url(bytes);
  return TLevelCodeError::kNone;
}

TLevelCodeError DecodeLevelCode(std::string_view code, std::string* file) {
  file->clear();
  if (code.empty()) return TLevelCodeError::kEmpty;
  // The length cap comes before decoding and bounds the work done on any input.
  if (code.size() > kMaxCodeChars) return TLevelCodeError::kTooLong;
  std::string bytes;
  if (const TLevelCodeError e = FromBase64Url(code, &bytes); e != TLevelCodeError::kNone) return e;
  // Nine bytes are needed before GetUint32 may read offsets 1 and 5.
  if (bytes.size() < kHeaderBytes) return TLevelCodeError::kCut;
  if (std::uint8_t(bytes[0]) != kLevelCodeVersion) return TLevelCodeError::kVersion;
  const std::uint32_t size = GetUint32(bytes, 1);
  // Refused before Inflate allocates the claimed size, so no code can make the decoder allocate
  // more than the limit.
  if (size > kMaxLevelCodeFileBytes) return TLevelCodeError::kTooLarge;
  if (!Inflate(std::string_view(bytes).substr(kHeaderBytes), size, file)) {
    file->clear();
    return TLevelCodeError::kDamaged;
  }
  // Checked last: a body that inflates to the right length can still hold bytes other than the
  // file that was encoded.
  if (Crc32(*file) != GetUint32(bytes, 5)) {
    file->clear();
    return TLevelCodeError::kChecksum;
  }
  return TLevelCodeError::kNone;
}

namespace {
// Uses the same table as the decoder, so a run of these characters is exactly what FromBase64Url
// accepts character by character.
bool IsCodeCharacter(char c) {
  return kSextets[std::uint8_t(c)] != kNoSextet;
}
// The shortest code there is: a header and an empty body.
constexpr std::size_t kMinCodeChars = (kHeaderBytes * 4 + 2) / 3;
}  // namespace

std::string_view CodeInPastedText(std::string_view text) {
  // When the text holds several link marks, the last one wins.
  const std::size_t mark = text.rfind(kLevelLinkMark);
  if (mark != std::string_view::npos) {
    // A link ends where a code's letters end: at a blank, a quote, a full stop.
    text.remove_prefix(mark + std::string_view(kLevelLinkMark).size());
    std::size_t end = 0;
    while (end < text.size() && IsCodeCharacter(text[end])) ++end;
    return text.substr(0, end);
  }
  constexpr std::string_view kBlanks = " \t\r\n";
  // Without a link, only the spaces, tabs and line breaks around the text are cut. A code with
  // words around it fails with kCharacter, which DecodePastedLevelCode then handles.
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  // find_last_not_of cannot be npos here, because a non-blank character was found.
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

TLevelCodeError DecodePastedLevelCode(std::string_view text, std::string* file) {
  const TLevelCodeError error = DecodeLevelCode(CodeInPastedText(text), file);
  // The word scan runs only when the text held a foreign character and no link mark; a link that
  // fails keeps its own error.
  if (error != TLevelCodeError::kCharacter || text.find(kLevelLinkMark) != std::string_view::npos)
    return error;
  // Words around it: the first run of a code's letters that is a code.
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = at;
    while (end < text.size() && IsCodeCharacter(text[end])) ++end;
    // Runs shorter than a bare header's twelve characters (9 bytes * 4 / 3) are skipped without
    // decoding; the first run that decodes fully wins.
    if (end - at >= kMinCodeChars &&
        DecodeLevelCode(text.substr(at, end - at), file) == TLevelCodeError::kNone)
      return TLevelCodeError::kNone;
    // Steps over the one separating character, which is not a code character. '-' and '_' are code
    // characters, so hyphenated words join into one run.
    at = end + 1;
  }
  // DecodeLevelCode clears *file on its own errors; this also covers a text where no run was long
  // enough to try.
  file->clear();
  return error;
}

std::string LevelLink(const std::string& base, const std::string& code) {
  return base + kLevelLinkMark + code;
}

bool IsShareBase(std::string_view base) {
  // host stays 0 unless the text starts with one of the two schemes; it then indexes the first
  // character after "//".
  std::size_t host = 0;
  for (std::string_view scheme : {"https://", "http://"})
    if (base.substr(0, scheme.size()) == scheme) host = scheme.size();
  if (host == 0 || host >= base.size() || base[host] == '/') return false;
  for (char c : base)
    if (c <= ' ' || c > '~' || c == '"' || c == '\\' || c == '#') return false;
  return true;
}

std::string BuiltShareBase() {
  // CV_SHARE_BASE is a string the build defines; an address that fails IsShareBase is treated as
  // none.
  const char* built = CV_SHARE_BASE;
  return IsShareBase(built) ? std::string(built) : std::string();
}

std::string LevelCodeErrorText(TLevelCodeError error) {
  switch (error) {
    case TLevelCodeError::kNone:
      return "no error";
    case TLevelCodeError::kEmpty:
      return "the code is empty";
    case TLevelCodeError::kTooLong:
      return "the code is longer than any level's";
    case TLevelCodeError::kCharacter:
      return "the code holds a character no level code has";
    case TLevelCodeError::kCut:
      return "the code is cut short";
    case TLevelCodeError::kVersion:
      return "the code was made by another version of the game";
    case TLevelCodeError::kTooLarge:
      return "the code claims a level file larger than " + std::to_string(kMaxLevelCodeFileBytes) +
             " bytes";
    case TLevelCodeError::kDamaged:
      return "the code is damaged: its level does not unpack";
    case TLevelCodeError::kChecksum:
      return "the code is damaged: its checksum does not match";
    case TLevelCodeError::kFileTooLarge:
      return "the level file is larger than " + std::to_string(kMaxLevelCodeFileBytes) + " bytes";
  }
  // Reached only for a value outside the enumerators, such as an integer cast to the enum.
  return "unknown error";
}
