/*
 * Tests PNG loading and saving in three groups: a shared corpus of sample files in a
 * build-configured folder, skipped when absent; files built byte by byte by a small writer defined
 * here; and real files on disk for round trips and error messages. Loading gives a TImageResult
 * holding either an image, as row-major RGBA bytes with a handle point, or an error text that
 * names its source. The second argument of the loaders asks for a handle at the image centre
 * instead of 0,0. Several tests capture stderr to prove that failures are reported only through
 * the result and never printed.
 */
#include "png_io.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "image.h"
#include "skip.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Pixel = std::array<int, 4>;  // ints so failures print as numbers

Pixel PixelAt(const TImage& image, int x, int y) {
  // Four bytes per pixel, row by row: pixel (1, 2) of a 4-wide image starts at (2 * 4 + 1) * 4 =
  // 36.
  const std::size_t i = (std::size_t(y) * image.width + x) * 4;
  return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
  // PNG stores its lengths, sizes and CRCs most significant byte first, for example the IHDR width
  // at file offset 16.
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// ---- A minimal PNG writer, so header and sample bytes are exactly as chosen ----

void Put32(Bytes& out, std::uint32_t v) {
  // Emits v in big-endian order, the form PNG needs for chunk lengths, IHDR sizes and CRCs.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
  std::uint32_t crc = 0xffffffffu;
  for (std::size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    // This is the bitwise reflected CRC-32 that PNG uses: (0u - (crc & 1u)) is all ones when the
    // low bit is set and zero otherwise, so the polynomial is XORed in only on a 1 bit.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void AppendChunk(Bytes& png, const char* type, const Bytes& data) {
  Put32(png, std::uint32_t(data.size()));
  const std::size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  // The CRC covers the type and the data but not the length, which is why start is taken after the
  // length was put.
  Put32(png, Crc32(png.data() + start, png.size() - start));
}

// A zlib stream of uncompressed blocks: valid for any decoder, no compressor needed.
Bytes ZlibStored(const Bytes& raw) {
  // 0x78 0x01 is a zlib header for deflate with a 32K window, and 0x7801 = 30721 = 31 * 991 passes
  // zlib's header check.
  Bytes z = {0x78, 0x01};
  std::size_t pos = 0;
  do {
    // A stored block holds at most 65535 bytes; the do-while still writes one empty final block
    // when raw is empty.
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
    // The first header byte sets BFINAL on the last block only; its type bits 00 mark a stored
    // block.
    z.push_back(pos + n == raw.size() ? 1 : 0);
    z.push_back(std::uint8_t(n));
    z.push_back(std::uint8_t(n >> 8));
    // LEN and then NLEN, its one's complement, each little-endian: n = 5 gives 05 00 FA FF.
    z.push_back(std::uint8_t(~n));
    z.push_back(std::uint8_t(~n >> 8));
    z.insert(z.end(), raw.data() + pos, raw.data() + pos + n);
    pos += n;
  } while (pos < raw.size());
  // Adler-32 of the uncompressed bytes, modulo 65521, appended big-endian with b in the high half.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  Put32(z, b << 16 | a);
  return z;
}

struct Chunk {
  const char* type;
  Bytes data;
};

// rows hold packed samples; each gets filter byte 0. Extra chunks go before IDAT.
Bytes MakePng(std::uint32_t width, std::uint32_t height, int depth, int colour,
              const std::vector<Bytes>& rows, const std::vector<Chunk>& extra = {}) {
  Bytes png = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  Bytes ihdr;
  Put32(ihdr, width);
  Put32(ihdr, height);
  // Compression, filter and interlace methods are all 0, so these files are never interlaced.
  ihdr.insert(ihdr.end(), {std::uint8_t(depth), std::uint8_t(colour), 0, 0, 0});
  AppendChunk(png, "IHDR", ihdr);
  // Extra chunks go before IDAT because PNG wants PLTE and tRNS ahead of the image data.
  for (const Chunk& chunk : extra) AppendChunk(png, chunk.type, chunk.data);
  Bytes raw;
  for (const Bytes& row : rows) {
    // Filter type 0 before every row, so the decoder gets the row bytes exactly as given.
    raw.push_back(0);
    raw.insert(raw.end(), row.begin(), row.end());
  }
  AppendChunk(png, "IDAT", ZlibStored(raw));
  AppendChunk(png, "IEND", {});
  return png;
}

// The colour-type values of IHDR; bit depths are passed on their own.
constexpr int kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6;

// ---- The shared PNG corpus ----

class PngSuite : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the corpus the whole test is skipped, not failed.
    if (!fs::is_directory(kDir)) CV_SKIP("PNG test corpus not found at " << kDir);
  }

  // Files whose names start with 'x' are deliberately broken.
  static std::vector<fs::path> Files(bool broken) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kDir)) {
      const std::string name = entry.path().filename().string();
      // Comparing the first letter's test with broken keeps exactly one of the two sets; sorting
      // gives a stable order of files and of failures.
      if (entry.path().extension() == ".png" && (name[0] == 'x') == broken) {
        files.push_back(entry.path());
      }
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  // CV_PNGSUITE_DIR is supplied at build time.
  static inline const fs::path kDir = CV_PNGSUITE_DIR;
};

TEST_F(PngSuite, BrokenFilesAreRefused) {
  const std::vector<fs::path> files = Files(true);
  ASSERT_THAT(files, Not(IsEmpty()));
  // Stderr is captured so that any message the decoder prints on its own fails the final check.
  testing::internal::CaptureStderr();
  for (const fs::path& path : files) {
    SCOPED_TRACE(path.filename().string());
    const TImageResult result = LoadImage(path.string(), false);
    EXPECT_EQ(result.image, nullptr);
    // Each refusal has to name the file it refers to.
    EXPECT_THAT(result.error, HasSubstr(path.string()));
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(PngSuite, EveryOtherFileDecodesToItsHeaderSize) {
  const std::vector<fs::path> files = Files(false);
  ASSERT_THAT(files, Not(IsEmpty()));
  testing::internal::CaptureStderr();
  for (const fs::path& path : files) {
    SCOPED_TRACE(path.filename().string());
    const Bytes bytes = ReadBytes(path);
    // The first chunk's type sits at bytes 12..15, after the 8-byte signature and the 4-byte
    // length, with width and height at 16 and 20; a file not shaped this way is reported instead
    // of read past its end.
    if (bytes.size() < 24 || !std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR")) {
      ADD_FAILURE() << "no IHDR at the start";
      continue;
    }
    const TImageResult result = LoadImage(path.string(), false);
    if (!result.image) {
      ADD_FAILURE() << result.error;
      continue;
    }
    const TImage& image = *result.image;
    EXPECT_EQ(image.width, int(BigEndian32(&bytes[16])));
    EXPECT_EQ(image.height, int(BigEndian32(&bytes[20])));
    EXPECT_EQ(image.rgba.size(), std::size_t(image.width) * image.height * 4);
    // With false as the second argument the handle stays at 0,0.
    EXPECT_EQ(image.handle_x, 0);
    EXPECT_EQ(image.handle_y, 0);
    // Loading the same bytes from memory must give the very same pixels as loading from the file.
    const TImageResult from_memory = LoadImageFromMemory(bytes.data(), bytes.size(), false);
    ASSERT_NE(from_memory.image, nullptr) << from_memory.error;
    EXPECT_EQ(from_memory.image->rgba, image.rgba);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(PngSuite, InterlacedFilesMatchTheirTwins) {
  int pairs = 0;
  for (const fs::path& interlaced : Files(false)) {
    std::string twin_name = interlaced.filename().string();  // basi0g01 <-> basn0g01
    // Corpus names mark interlacing at index 3, 'i' or 'n', so basi0g01 pairs with basn0g01; files
    // without a twin are passed over, but at least one pair must be found.
    if (twin_name[3] != 'i') continue;
    twin_name[3] = 'n';
    const fs::path twin = interlaced.parent_path() / twin_name;
    if (!fs::exists(twin)) continue;
    SCOPED_TRACE(interlaced.filename().string());
    const TImageResult a = LoadImage(interlaced.string(), false);
    const TImageResult b = LoadImage(twin.string(), false);
    ASSERT_NE(a.image, nullptr) << a.error;
    ASSERT_NE(b.image, nullptr) << b.error;
    EXPECT_EQ(a.image->width, b.image->width);
    EXPECT_EQ(a.image->height, b.image->height);
    EXPECT_EQ(a.image->rgba, b.image->rgba);
    ++pairs;
  }
  EXPECT_GT(pairs, 0) << "no interlaced pairs found";
}

TEST_F(PngSuite, SamplesMatchHandWorkedValues) {
  struct Case {
    const char* file;
    int x, y;
    Pixel expected;
  };
  // Images without an alpha channel or tRNS are masked on black, as the 1- and 2-bit grey rows
  // show; in the 16-bit row, taking the high byte would give 34560 >> 8 = 135, while rounding
  // 134.47 gives 134.
  const Case cases[] = {
      // 1-bit grey: 1 is white; 0 is black, which the mask makes transparent.
      {"basn0g01.png", 0, 0, {255, 255, 255, 255}},
      {"basn0g01.png", 31, 0, {0, 0, 0, 0}},
      // 2- and 4-bit grey stretch to 0..255.
      {"basn0g02.png", 0, 0, {0, 0, 0, 0}},
      {"basn0g02.png", 4, 0, {85, 85, 85, 255}},
      {"basn0g02.png", 8, 0, {170, 170, 170, 255}},
      {"basn0g02.png", 12, 0, {255, 255, 255, 255}},
      {"basn0g04.png", 4, 0, {17, 17, 17, 255}},
      {"basn0g04.png", 28, 31, {238, 238, 238, 255}},
      // 16-bit grey rounds v * 255 / 65535: 34560 -> 134 (cutting would give 135).
      {"basn0g16.png", 0, 0, {0, 0, 0, 0}},
      {"basn0g16.png", 1, 0, {9, 9, 9, 255}},
      {"basn0g16.png", 15, 0, {134, 134, 134, 255}},
      {"basn0g16.png", 28, 2, {255, 255, 255, 255}},
      // 16-bit grey + alpha: 50736 -> 197 at alpha 0; RGBA 16 likewise.
      {"basn4a16.png", 12, 0, {197, 197, 197, 0}},
      {"basn6a16.png", 9, 3, {194, 255, 0, 49}},
      // An alpha channel keeps its colour even where fully transparent.
      {"basn6a08.png", 0, 0, {255, 0, 8, 0}},
      {"basn6a08.png", 5, 20, {3, 255, 127, 41}},
      // 2-bit palette, all entries blue, tRNS 0, 0x55, 0xaa; index 3 has no entry.
      {"tm3n3p02.png", 0, 0, {0, 0, 255, 0}},
      {"tm3n3p02.png", 16, 0, {0, 0, 255, 85}},
      {"tm3n3p02.png", 0, 16, {0, 0, 255, 170}},
      {"tm3n3p02.png", 16, 16, {0, 0, 255, 255}},
      // 4-bit grey with tRNS 15: white is see-through, black stays opaque.
      {"tbbn0g04.png", 0, 4, {255, 255, 255, 0}},
      {"tbbn0g04.png", 8, 4, {238, 238, 238, 255}},
      {"tbbn0g04.png", 25, 13, {0, 0, 0, 255}},
      // RGB with tRNS white.
      {"tbrn2c08.png", 0, 4, {255, 255, 255, 0}},
      {"tbrn2c08.png", 8, 4, {238, 238, 238, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
    const TImageResult result = LoadImage((kDir / c.file).string(), false);
    ASSERT_NE(result.image, nullptr) << result.error;
    EXPECT_EQ(PixelAt(*result.image, c.x, c.y), c.expected);
  }
}

// ---- Hand-made files ----

TEST(PngLoad, ConvertsSamplesRawToRgba) {
  struct Case {
    const char* what;
    Bytes png;
    std::vector<Pixel> row;
  };
  // Worked rows: 16-bit 0x0080 = 128 gives 128 * 255 / 65535 = 0.498, rounded to 0 and masked as
  // black, 0x0081 gives 0.502 so 1, and 0x01ff gives 1.99 so 2; tRNS 0x1234 and 0x1235 both round
  // to 18, yet only the exact match turns see-through; the byte 0b00011000 holds 2-bit indices 0,
  // 1, 2, 0.
  const Case cases[] = {
      {"gAMA and sBIT leave samples alone",
       MakePng(3, 1, 8, kGrey, {{0x10, 0x80, 0xc8}}, {{"gAMA", {0, 1, 0x86, 0xa0}}, {"sBIT", {3}}}),
       {{16, 16, 16, 255}, {128, 128, 128, 255}, {200, 200, 200, 255}}},
      {"16-bit samples round to nearest",
       MakePng(4, 1, 16, kGrey, {{0x00, 0x80, 0x00, 0x81, 0x01, 0xff, 0xff, 0xff}}),
       {{0, 0, 0, 0}, {1, 1, 1, 255}, {2, 2, 2, 255}, {255, 255, 255, 255}}},
      {"16-bit tRNS matches the full sample, not the rounded one",
       MakePng(2, 1, 16, kGrey, {{0x12, 0x34, 0x12, 0x35}}, {{"tRNS", {0x12, 0x34}}}),
       {{18, 18, 18, 0}, {18, 18, 18, 255}}},
      {"RGB without alpha: only pure black is masked",
       MakePng(4, 1, 8, kRgb, {{0, 0, 0, 1, 0, 0, 0, 0, 1, 255, 255, 255}}),
       {{0, 0, 0, 0}, {1, 0, 0, 255}, {0, 0, 1, 255}, {255, 255, 255, 255}}},
      {"palette without tRNS is masked by colour",
       MakePng(4, 1, 2, kPalette, {{0b00'01'10'00}}, {{"PLTE", {0, 0, 0, 0, 1, 0, 9, 8, 7}}}),
       {{0, 0, 0, 0}, {0, 1, 0, 255}, {9, 8, 7, 255}, {0, 0, 0, 0}}},
      {"palette with tRNS keeps black opaque",
       MakePng(2, 1, 1, kPalette, {{0b01'000000}},
               {{"PLTE", {0, 0, 0, 5, 5, 5}}, {"tRNS", {255, 0}}}),
       {{0, 0, 0, 255}, {5, 5, 5, 0}}},
      {"grey + alpha keeps its alpha on black",
       MakePng(2, 1, 8, kGreyAlpha, {{0, 200, 7, 0}}),
       {{0, 0, 0, 200}, {7, 7, 7, 0}}},
      {"RGBA 16 scales every channel",
       MakePng(1, 1, 16, kRgba, {{0xff, 0xff, 0, 0, 0x01, 0xff, 0x00, 0x81}}),
       {{255, 0, 2, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case is a single row, so each expected pixel is checked by its x.
    const TImageResult result = LoadImageFromMemory(c.png.data(), c.png.size(), false);
    ASSERT_NE(result.image, nullptr) << result.error;
    ASSERT_EQ(result.image->width, int(c.row.size()));
    ASSERT_EQ(result.image->height, 1);
    for (int x = 0; x < int(c.row.size()); ++x) EXPECT_EQ(PixelAt(*result.image, x, 0), c.row[x]);
  }
}

TEST(PngLoad, RefusesDeclaredSizesOverTheLimit) {
  struct Case {
    std::uint32_t width, height;
    bool with_pixels;  // a complete, valid file, or a bare header claiming a huge image
  };
  // Over 8192 on either side is refused; rows without pixels leave only a header, so the size has
  // to be checked before any image data is read.
  const Case cases[] = {{8193, 1, true},
                        {1, 8193, true},
                        {9000, 10, true},
                        {8192, 8193, false},
                        {1000000, 1000000, false}};
  for (const Case& c : cases) {
    const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
    SCOPED_TRACE(size);
    // A 1-bit row takes (width + 7) / 8 bytes, so 8193 pixels need 1025 bytes.
    const std::vector<Bytes> rows = c.with_pixels
                                        ? std::vector<Bytes>(c.height, Bytes((c.width + 7) / 8))
                                        : std::vector<Bytes>{};
    const Bytes png = MakePng(c.width, c.height, 1, kGrey, rows);
    const TImageResult result = LoadImageFromMemory(png.data(), png.size(), false);
    EXPECT_EQ(result.image, nullptr);
    EXPECT_THAT(result.error, HasSubstr(size));
    // The error must give both the declared size as WxH and the limit.
    EXPECT_THAT(result.error, HasSubstr("8192"));
  }

  // The limit itself is fine.
  const Bytes wide = MakePng(8192, 1, 1, kGrey, {Bytes(1024, 0xff)});
  // 1024 bytes of 0xff are 8192 white 1-bit pixels, which are not masked; asking for a centred
  // handle gives 8192 / 2 = 4096 and 1 / 2 = 0.5.
  const TImageResult result = LoadImageFromMemory(wide.data(), wide.size(), true);
  ASSERT_NE(result.image, nullptr) << result.error;
  EXPECT_EQ(result.image->width, 8192);
  EXPECT_EQ(PixelAt(*result.image, 8191, 0), (Pixel{255, 255, 255, 255}));
  EXPECT_EQ(result.image->handle_x, 4096);
  EXPECT_EQ(result.image->handle_y, 0.5f);
}

TEST(PngLoad, RefusesCutOffAndDamagedData) {
  std::vector<Bytes> rows;
  rows.reserve(8);
  // Rows hold the values 1 to 211, so no byte is zero.
  for (int y = 0; y < 8; ++y) rows.emplace_back(8 * 3, std::uint8_t(y * 30 + 1));
  const Bytes good = MakePng(8, 8, 8, kRgb, rows);
  ASSERT_NE(LoadImageFromMemory(good.data(), good.size(), false).image, nullptr);

  testing::internal::CaptureStderr();
  // Inside the signature, inside IHDR, straight after IHDR, inside IDAT,
  // without IEND, and one byte short of the end.
  const std::size_t cuts[] = {4, 20, 33, good.size() / 2, good.size() - 12, good.size() - 1};
  for (std::size_t cut : cuts) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    const TImageResult result = LoadImageFromMemory(good.data(), cut, false);
    EXPECT_EQ(result.image, nullptr);
    EXPECT_THAT(result.error, HasSubstr("truncated or corrupt"));
  }

  Bytes bad_pixel = good;
  // IDAT's length and type fill 33..40, the zlib header 41..42 and the stored-block header 43..47,
  // so the image bytes begin at 48 and byte 60 lies among them.
  bad_pixel[60] ^= 0x40;  // a byte inside IDAT: zlib's checksum notices first
  const TImageResult data = LoadImageFromMemory(bad_pixel.data(), bad_pixel.size(), false);
  EXPECT_EQ(data.image, nullptr);
  EXPECT_THAT(data.error, HasSubstr("truncated or corrupt"));

  Bytes bad_crc = good;
  // IEND takes the last 12 bytes (length, type and CRC, with no data), so size - 13 is the final
  // byte of IDAT's CRC.
  bad_crc[good.size() - 13] ^= 0x01;  // last byte of the IDAT chunk's CRC
  const TImageResult crc = LoadImageFromMemory(bad_crc.data(), bad_crc.size(), false);
  EXPECT_EQ(crc.image, nullptr);
  EXPECT_THAT(crc.error, HasSubstr("CRC error"));

  const std::string text = "this is not an image at all";
  EXPECT_THAT(LoadImageFromMemory(text.data(), text.size(), false).error,
              HasSubstr("not a PNG file"));
  // A null pointer with size 0 gets the same message as text that is not a PNG.
  EXPECT_THAT(LoadImageFromMemory(nullptr, 0, false).error, HasSubstr("not a PNG file"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// ---- Files on disk ----

class PngFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per process under gtest's temporary directory, removed again in TearDown.
    dir_ = fs::path(testing::TempDir()) / ("png_io_test_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string PathFor(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(PngFile, SaveRoundTripsExactlyWithCentredHandle) {
  constexpr int kWidth = 32, kHeight = 17;
  Bytes rgba;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Black opaque pixels and coloured see-through ones must both survive.
      const bool black = (x + y) % 5 == 0;
      // Alpha runs up to 31 * 7 + 16 = 233, so it fits a byte; because the image has an alpha
      // channel, black pixels with alpha and coloured ones with low alpha must both come back
      // unchanged.
      rgba.insert(rgba.end(), {std::uint8_t(black ? 0 : x * 8), std::uint8_t(black ? 0 : y * 15),
                               std::uint8_t(black ? 0 : x ^ y), std::uint8_t(x * 7 + y)});
    }
  }
  const std::string path = PathFor("round.png");
  std::string error;
  ASSERT_TRUE(SavePng(path, kWidth, kHeight, rgba.data(), &error)) << error;

  const TImageResult centred = LoadImage(path, true);
  ASSERT_NE(centred.image, nullptr) << centred.error;
  EXPECT_EQ(centred.image->width, kWidth);
  EXPECT_EQ(centred.image->height, kHeight);
  EXPECT_EQ(centred.image->rgba, rgba);
  // The centred handle is half the size: 32 / 2 = 16 and 17 / 2 = 8.5.
  EXPECT_EQ(centred.image->handle_x, 16.0f);
  EXPECT_EQ(centred.image->handle_y, 8.5f);

  const TImageResult plain = LoadImage(path, false);
  ASSERT_NE(plain.image, nullptr) << plain.error;
  EXPECT_EQ(plain.image->handle_x, 0.0f);
  EXPECT_EQ(plain.image->handle_y, 0.0f);
}

TEST_F(PngFile, LoadExplainsUnreadableFiles) {
  const std::string missing = PathFor("no/such/Brick.png");
  const TImageResult none = LoadImage(missing, false);
  EXPECT_EQ(none.image, nullptr);
  EXPECT_THAT(none.error, HasSubstr(missing));
  EXPECT_THAT(none.error, HasSubstr("No such file or directory"));

  // A folder cannot be read as an image, and the error still names its path.
  const TImageResult folder = LoadImage(dir_.string(), false);
  EXPECT_EQ(folder.image, nullptr);
  EXPECT_THAT(folder.error, HasSubstr(dir_.string()));

  // A sparse file: refused on its size, without reading 257 MiB.
  const std::string huge = PathFor("huge.png");
  std::ofstream(huge).close();
  // 257 << 20 bytes is 257 MiB; the sparse file takes almost no disk space, so the loader has to
  // refuse it from its size alone.
  fs::resize_file(huge, std::uintmax_t(257) << 20);
  const TImageResult big = LoadImage(huge, false);
  EXPECT_EQ(big.image, nullptr);
  EXPECT_THAT(big.error, HasSubstr("too large"));

  const std::string cut = PathFor("cut.png");
  const Bytes png = MakePng(2, 2, 8, kGrey, {{1, 2}, {3, 4}});
  // Only 40 bytes are written: the 33 bytes up to the end of IHDR, IDAT's length and three bytes
  // of its type.
  std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), 40);
  const TImageResult truncated = LoadImage(cut, false);
  EXPECT_EQ(truncated.image, nullptr);
  // The message is the path, a colon and the reason, in that order.
  EXPECT_THAT(truncated.error, HasSubstr(cut + ": truncated or corrupt"));
}

TEST_F(PngFile, SaveReportsFailures) {
  const std::uint8_t pixel[4] = {1, 2, 3, 4};
  const std::string nowhere = PathFor("no/such/folder/shot.png");
  std::string error;
  EXPECT_FALSE(SavePng(nowhere, 1, 1, pixel, &error));
  EXPECT_THAT(error, HasSubstr(nowhere));
  // The error string is optional, and failing without one must also return false.
  EXPECT_FALSE(SavePng(nowhere, 1, 1, pixel));  // no error string wanted

  error.clear();
  // Zero width is refused, and no file may be left behind.
  EXPECT_FALSE(SavePng(PathFor("empty.png"), 0, 5, pixel, &error));
  EXPECT_THAT(error, Not(IsEmpty()));
  EXPECT_FALSE(fs::exists(PathFor("empty.png")));

  // A device that is always full: the failure shows only when data is written.
  if (fs::is_character_file("/dev/full")) {
    error.clear();
    // Opening /dev/full succeeds and only the writes fail with ENOSPC, so SavePng has to check its
    // writes; afterwards the device must still be a character file, so the save did not put a
    // regular file in its place.
    EXPECT_FALSE(SavePng("/dev/full", 1, 1, pixel, &error));
    EXPECT_THAT(error, HasSubstr("No space left on device"));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
  }
}

}  // namespace
