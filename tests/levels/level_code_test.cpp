// Level codes give back every file byte for byte, stay short for the shipped
// levels, and refuse whatever they did not make.
#include "level_code.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "level_fixture.h"
#include "shipped_levels.h"

namespace {
// Every shipped level's code must be shorter than this.
constexpr std::size_t kChatLength = 800;

// Fails the test unless encoding succeeds.
std::string Encode(const std::string& file) {
  std::string code;
  EXPECT_EQ(EncodeLevelCode(file, &code), TLevelCodeError::kNone);
  return code;
}

// A code made by hand, so that each part of it can lie on its own.
struct TForged {
  int version = kLevelCodeVersion;
  std::uint32_t size = 0;
  std::uint32_t crc = 0;
  std::string body;

  // Header from the file: its size and its zlib CRC-32. The body is raw deflate (window bits -15,
  // so no zlib header) at best compression. A buffer of deflateBound lets one Z_FINISH call end
  // the stream; it is then cut to total_out.
  static TForged Of(const std::string& file) {
    TForged f;
    f.size = std::uint32_t(file.size());
    f.crc = std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(file.data()), uInt(file.size())));
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    f.body.resize(deflateBound(&z, uLong(file.size())));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(file.data()));
    z.avail_in = uInt(file.size());
    z.next_out = reinterpret_cast<Bytef*>(f.body.data());
    z.avail_out = uInt(f.body.size());
    deflate(&z, Z_FINISH);
    f.body.resize(z.total_out);
    deflateEnd(&z);
    return f;
  }
  // One version byte, then size and CRC as 4 little-endian bytes each, then the body. Each 3-byte
  // group becomes 4 characters of the URL-safe alphabet, and a short last group of n bytes becomes
  // n + 1 characters, with no padding. For example, the 9-byte header alone gives 12 characters.
  std::string Code() const {
    std::string bytes(1, char(version));
    for (std::uint32_t v : {size, crc})
      for (int shift = 0; shift < 32; shift += 8) bytes += char((v >> shift) & 0xFF);
    bytes += body;
    static constexpr const char* kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
      std::uint32_t group = 0;
      const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
      // Missing bytes of a short group count as zero, so the spare bits of its last character are
      // zero.
      for (std::size_t k = 0; k < 3; ++k)
        group = group << 8 | (k < n ? std::uint8_t(bytes[i + k]) : 0);
      for (std::size_t k = 0; k <= n; ++k) text += kAlphabet[(group >> (18 - 6 * k)) & 63];
    }
    return text;
  }
};

TEST(LevelCode, EveryShippedLevelComesBackByteForByteInUnder800Characters) {
  for (const TShippedLevel& level : ShippedLevels()) {
    const std::string file = ReadFile(level.file);
    const std::string code = Encode(file);
    EXPECT_LT(code.size(), kChatLength) << level.file;
    std::string back;
    EXPECT_EQ(DecodeLevelCode(code, &back), TLevelCodeError::kNone) << level.file;
    EXPECT_TRUE(back == file) << level.file;
  }
}

// What the reader takes, however odd, travels unchanged: a code carries the
// file, not what a reader makes of it.
TEST(LevelCode, OddFilesTheReaderAcceptsComeBackByteForByte) {
  // One whole record, cut and padded below to make files the reader still takes.
  const std::string brick = TBytes().Record("New", 512, 100, 248, 48, 48, "Enemy").str();
  const std::string odd[] = {
      "",
      brick.substr(0, 11),                                            // cut after x
      brick + TBytes().Int(-1).str() + "garbage after a bad length",  // reading stops there
      TBytes().Record("new ", 1, 2, 3, 4, 5, "").str() + brick,       // a skipped tag
      std::string("\0\xff\x80\x7f", 4),
  };
  for (const std::string& file : odd) {
    // Prefilled so that a decode that leaves back untouched fails.
    std::string back = "not cleared";
    EXPECT_EQ(DecodeLevelCode(Encode(file), &back), TLevelCodeError::kNone);
    EXPECT_TRUE(back == file) << file.size() << " bytes";
  }
}

TEST(LevelCode, TakesFilesUpToTheLimitAndRefusesLarger) {
  // Prefilled to show that a refused encode empties the output.
  std::string code = "left";
  EXPECT_EQ(EncodeLevelCode(std::string(kMaxLevelCodeFileBytes + 1, 'x'), &code),
            TLevelCodeError::kFileTooLarge);
  EXPECT_EQ(code, "");
  // The largest file that deflate cannot shrink still makes a code the decoder takes.
  std::string noise(kMaxLevelCodeFileBytes, '\0');
  // Linear congruential noise, taking the top byte of each state, so deflate cannot shrink the
  // file.
  std::uint32_t state = 1;
  for (char& c : noise) c = char((state = state * 1664525u + 1013904223u) >> 24);
  std::string back;
  ASSERT_EQ(EncodeLevelCode(noise, &code), TLevelCodeError::kNone);
  EXPECT_EQ(DecodeLevelCode(code, &back), TLevelCodeError::kNone);
  EXPECT_TRUE(back == noise);
}

TEST(LevelCode, HostileCodesAreRefusedAndLeaveNothing) {
  const std::string file = ReadFile(ShippedLevels().front().file);
  const std::string good = Encode(file);
  // Ties the forged cases to the encoder's real format: an unchanged TForged gives the same code.
  ASSERT_EQ(good, TForged::Of(file).Code());  // the forger makes what the encoder does
  auto forged = [&](auto change) {
    TForged f = TForged::Of(file);
    change(f);
    return f.Code();
  };
  const struct {
    const char* what;
    std::string code;
    TLevelCodeError error;
  } cases[] = {
      {"empty", "", TLevelCodeError::kEmpty},
      {"cut in the header", good.substr(0, 8), TLevelCodeError::kCut},
      {"cut to one leftover character", good.substr(0, 13), TLevelCodeError::kCut},
      {"cut in the body", good.substr(0, 12 + 4 * ((good.size() - 12) / 8)),
       TLevelCodeError::kDamaged},
      {"padded with bytes", good + "AAAA", TLevelCodeError::kDamaged},
      {"base64 padding", good + "==", TLevelCodeError::kCharacter},
      {"a blank inside", good.substr(0, 20) + " " + good.substr(20), TLevelCodeError::kCharacter},
      {"standard base64 letters", "+/" + good, TLevelCodeError::kCharacter},
      {"a character beyond ASCII", good + "\xc3\xa4", TLevelCodeError::kCharacter},
      {"the last character's spare bits set", "AAAAAAAAAAAAAB", TLevelCodeError::kCut},
      {"longer than any code", std::string(200000, 'A'), TLevelCodeError::kTooLong},
      {"wrong version", forged([](TForged& f) { f.version = 2; }), TLevelCodeError::kVersion},
      {"version zero", forged([](TForged& f) { f.version = 0; }), TLevelCodeError::kVersion},
      {"wrong checksum", forged([](TForged& f) { f.crc ^= 1; }), TLevelCodeError::kChecksum},
      {"huge count", forged([](TForged& f) { f.size = 0xFFFFFFFF; }), TLevelCodeError::kTooLarge},
      {"count just over the limit", forged([](TForged& f) { f.size = kMaxLevelCodeFileBytes + 1; }),
       TLevelCodeError::kTooLarge},
      {"count one short", forged([](TForged& f) { f.size -= 1; }), TLevelCodeError::kDamaged},
      {"count one long", forged([](TForged& f) { f.size += 1; }), TLevelCodeError::kDamaged},
      {"body not deflate", forged([](TForged& f) { f.body = std::string(40, '\xff'); }),
       TLevelCodeError::kDamaged},
      {"a bomb: small body, count at the limit", forged([](TForged& f) {
         // The body inflates to the full limit of zeros while the count says one byte fewer, so
         // the decoder must notice that the body yields more than the count.
         f = TForged::Of(std::string(kMaxLevelCodeFileBytes, '\0'));
         f.size -= 1;
       }),
       TLevelCodeError::kDamaged},
  };
  for (const auto& c : cases) {
    // Every refusal must empty the output and come with a non-empty error text.
    std::string back = "left over";
    const TLevelCodeError error = DecodeLevelCode(c.code, &back);
    EXPECT_EQ(error, c.error) << c.what;
    EXPECT_EQ(back, "") << c.what;
    EXPECT_FALSE(LevelCodeErrorText(error).empty()) << c.what;
  }
}

// The code is found bare or after "#level=" in a link, through blanks, line ends, words and
// brackets. If a link and a bare code are both present, the two are the same code.
TEST(LevelCode, PastedTextYieldsTheCodeOfALinkOrABareCode) {
  const std::string code = Encode("level");
  const std::string link = LevelLink("https://example.org/cv/", code);
  EXPECT_EQ(link, "https://example.org/cv/#level=" + code);
  for (const std::string& pasted :
       {code, link, "  " + link + "\r\n", "\t" + code + "\n", "try this: " + link + " !",
        "(" + link + ")", link + "\n" + code})
    EXPECT_EQ(CodeInPastedText(pasted), code) << pasted;
  // Text made only of blanks gives an empty code.
  EXPECT_EQ(CodeInPastedText(" \n"), "");
}

// A chat message holding a link or a bare code among its words gives the level;
// a text holding none is refused as the text it is, a damaged code as damaged.
TEST(LevelCode, AChatMessageHoldingACodeGivesItsLevel) {
  // The damaged code carries a flipped CRC. Inside a message it is refused as kCharacter, while
  // bare it reaches the checksum test. In the last case the link's empty code after "#level=" is
  // taken, giving kEmpty, rather than the bare code that follows.
  const std::string file = "a level's bytes";
  const std::string code = Encode(file);
  TForged forged = TForged::Of(file);
  forged.crc ^= 1;
  const std::string damaged = forged.Code();
  struct TCase {
    std::string pasted;
    TLevelCodeError want;
  } const cases[] = {
      {"try this: https://x.org/#level=" + code + " !", TLevelCodeError::kNone},
      {"try this one, " + code + ". Hard!", TLevelCodeError::kNone},
      {"Level-Code:\n" + code + "\n", TLevelCodeError::kNone},
      {"https://x.org/#level=" + code + "\n" + code, TLevelCodeError::kNone},
      {"no code in here at all", TLevelCodeError::kCharacter},
      {"damaged: " + damaged, TLevelCodeError::kCharacter},
      {damaged, TLevelCodeError::kChecksum},
      {"see https://x.org/#level= " + code, TLevelCodeError::kEmpty},  // the link's own code
  };
  for (const TCase& c : cases) {
    std::string bytes = "stale";
    EXPECT_EQ(DecodePastedLevelCode(c.pasted, &bytes), c.want) << c.pasted;
    // Prefilled with "stale": success must replace it with the file, and any refusal must empty
    // it.
    EXPECT_EQ(bytes, c.want == TLevelCodeError::kNone ? file : "") << c.pasted;
  }
}

// Accepted bases are http or https with a host and no blanks, control characters, quotes or
// non-ASCII bytes. A base that already ends in "#level=" is refused.
TEST(LevelCode, AShareBaseIsAnHttpAddressWithoutBlanks) {
  for (const char* base : {"https://example.org/chromavolley/", "http://localhost:8000/",
                           "https://x.org/cv/index.html?from=chat&x=1"})
    EXPECT_TRUE(IsShareBase(base)) << base;
  for (const char* base :
       {"", "example.org/", "ftp://example.org/", "https://", "https:///x", "https://a b.org/",
        "https://x.org/\t", "https://x.org/\x7f", "https://x.org/#level=", "https://x.org/\"",
        "https://x.org/\xc3\xa4", "javascript:alert(1)//http://x"})
    EXPECT_FALSE(IsShareBase(base)) << base;
}
}  // namespace
