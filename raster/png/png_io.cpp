// PNG reading and writing with libpng's classic API. libpng reports errors by
// longjmp, so every function that calls setjmp holds only plain data; the C++
// objects (strings, vectors, the libpng struct guards) live in its callers.
#include "png_io.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <system_error>

namespace {

constexpr std::uint64_t kMaxFileBytes = std::uint64_t(256) << 20;
// Only PLTE and tRNS are ever kept, and those are tiny; this bounds what
// libpng may allocate for any one chunk however it was configured.
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;
// Ancillary chunks that cannot change what we draw are skipped unread. That
// spares the memory and guarantees gAMA, sBIT and friends never touch samples.
constexpr png_byte kSkippedChunks[] =
    "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sCAL\0sBIT\0sPLT\0sRGB\0"
    "tEXt\0tIME\0zTXt";
constexpr int kSkippedChunkCount = sizeof(kSkippedChunks) / 5;

std::string ErrnoText(int error) {
  return std::generic_category().message(error);
}

// What libpng had to say, kept in fixed buffers so the error callback needs
// no allocation.
struct PngReport {
  char error[256];
  char warning[256];
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* report = static_cast<PngReport*>(png_get_error_ptr(png));
  std::snprintf(report->error, sizeof report->error, "%s", message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp png, png_const_charp message) {
  auto* report = static_cast<PngReport*>(png_get_error_ptr(png));
  std::snprintf(report->warning, sizeof report->warning, "%s", message);
}

std::string Describe(const PngReport& report) {
  std::string text = report.error[0] ? report.error : "unknown libpng error";
  // libpng states the actual fault of a bad header only as a warning.
  if (report.warning[0] && std::strcmp(report.warning, report.error) != 0) {
    text += "; ";
    text += report.warning;
  }
  return text;
}

// ---- Reading ----

struct ReadSession {
  PngReport report;
  const png_byte* data;
  std::size_t size;
  std::size_t pos;
  png_uint_32 width;
  png_uint_32 height;
  int passes;
  bool has_alpha;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* session = static_cast<ReadSession*>(png_get_io_ptr(png));
  if (session->size - session->pos < length) png_error(png, "unexpected end of data");
  std::memcpy(out, session->data + session->pos, length);
  session->pos += length;
}

void ReadHeaderAndSetUp(png_structp png, png_infop info, ReadSession* session) {
  png_set_read_fn(png, session, ReadFromMemory);
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, kSkippedChunkCount);
  png_read_info(png, info);

  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int depth = 0;
  int colour = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colour, nullptr, nullptr, nullptr);
  const bool has_trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  session->has_alpha = (colour & PNG_COLOR_MASK_ALPHA) != 0 || has_trns;

  // Everything becomes 8-bit RGBA with the samples exactly as stored.
  if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (has_trns) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_scale_16(png);
  if ((colour & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  if (!session->has_alpha) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  session->passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);

  if (png_get_bit_depth(png, info) != 8 || png_get_channels(png, info) != 4 ||
      png_get_rowbytes(png, info) != png_size_t(width) * 4) {
    png_error(png, "unsupported pixel layout after conversion");
  }
  session->width = width;
  session->height = height;
}

void ReadRows(png_structp png, const ReadSession* session, png_bytep pixels) {
  const std::size_t stride = std::size_t(session->width) * 4;
  // Each interlace pass fills in its own pixels of the same rows.
  for (int pass = 0; pass < session->passes; ++pass) {
    for (png_uint_32 y = 0; y < session->height; ++y) {
      png_read_row(png, pixels + y * stride, nullptr);
    }
  }
  // Checks the rest of the file up to IEND, so a cut-off file is refused.
  png_read_end(png, nullptr);
}

// The only functions that call setjmp: no locals, only pointers to plain data.
bool GuardedReadHeader(png_structp png, png_infop info, ReadSession* session) {
  if (setjmp(png_jmpbuf(png))) return false;
  ReadHeaderAndSetUp(png, info, session);
  return true;
}

bool GuardedReadRows(png_structp png, const ReadSession* session, png_bytep pixels) {
  if (setjmp(png_jmpbuf(png))) return false;
  ReadRows(png, session, pixels);
  return true;
}

class ReadStructs {
 public:
  explicit ReadStructs(ReadSession* session)
      : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, &session->report, OnPngError,
                                    OnPngWarning)),
        info_(png_ ? png_create_info_struct(png_) : nullptr) {}
  ~ReadStructs() { png_destroy_read_struct(&png_, &info_, nullptr); }
  ReadStructs(const ReadStructs&) = delete;
  ReadStructs& operator=(const ReadStructs&) = delete;

  png_structp Png() const { return png_; }
  png_infop Info() const { return info_; }

 private:
  png_structp png_;
  png_infop info_;
};

TImageResult Fail(std::string error) {
  return TImageResult{nullptr, std::move(error)};
}

std::uint32_t BigEndian32(const png_byte* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

TImageResult Decode(const png_byte* data, std::size_t size, const std::string& name,
                    bool centre_handle) {
  const std::size_t signature_bytes = size < 8 ? size : 8;
  if (size == 0 || png_sig_cmp(data, 0, signature_bytes) != 0) {
    return Fail(name + ": not a PNG file");
  }
  if (size < 8) return Fail(name + ": truncated or corrupt (file ends inside the signature)");
  // Refuse oversized images on the header bytes, before libpng (or we)
  // allocate anything for them; libpng's user limits back this up.
  if (size >= 24 && std::memcmp(data + 12, "IHDR", 4) == 0) {
    const std::uint32_t width = BigEndian32(data + 16);
    const std::uint32_t height = BigEndian32(data + 20);
    if (width > std::uint32_t(kMaxImageSide) || height > std::uint32_t(kMaxImageSide)) {
      return Fail(name + ": image is " + std::to_string(width) + "x" + std::to_string(height) +
                  " pixels, larger than the limit of " + std::to_string(kMaxImageSide) +
                  " per side");
    }
  }

  ReadSession session{};
  session.data = data;
  session.size = size;
  ReadStructs structs(&session);
  if (!structs.Info()) return Fail(name + ": out of memory starting the PNG decoder");
  if (!GuardedReadHeader(structs.Png(), structs.Info(), &session)) {
    return Fail(name + ": truncated or corrupt (" + Describe(session.report) + ")");
  }

  const std::uint64_t bytes = std::uint64_t(session.width) * session.height * 4;
  if (session.width == 0 || session.height == 0 || session.width > std::uint32_t(kMaxImageSide) ||
      session.height > std::uint32_t(kMaxImageSide)) {
    return Fail(name + ": image size out of range");
  }
  auto image = std::make_shared<TImage>();
  try {
    image->rgba.resize(bytes);
  } catch (const std::bad_alloc&) {
    return Fail(name + ": out of memory for " + std::to_string(session.width) + "x" +
                std::to_string(session.height) + " pixels");
  }
  if (!GuardedReadRows(structs.Png(), &session, image->rgba.data())) {
    return Fail(name + ": truncated or corrupt (" + Describe(session.report) + ")");
  }

  if (!session.has_alpha) {
    // Images without alpha use pure black as their transparent colour.
    for (std::size_t i = 0; i < image->rgba.size(); i += 4) {
      const bool black = (image->rgba[i] | image->rgba[i + 1] | image->rgba[i + 2]) == 0;
      image->rgba[i + 3] = black ? 0 : 255;
    }
  }
  image->width = int(session.width);
  image->height = int(session.height);
  if (centre_handle) {
    image->handle_x = float(image->width) * 0.5f;
    image->handle_y = float(image->height) * 0.5f;
  }
  return TImageResult{std::move(image), std::string()};
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string TooLarge(const std::string& path, std::uint64_t bytes) {
  return path + ": file is too large (" + std::to_string(bytes) + " bytes, the limit is " +
         std::to_string(kMaxFileBytes >> 20) + " MiB)";
}

// ---- Writing ----

struct WriteSession {
  PngReport report;
  std::FILE* file;
  int write_errno;
};

void WriteToFile(png_structp png, png_bytep data, png_size_t length) {
  auto* session = static_cast<WriteSession*>(png_get_io_ptr(png));
  if (std::fwrite(data, 1, length, session->file) != length) {
    session->write_errno = errno;
    png_error(png, "write failed");
  }
}

void FlushFile(png_structp png) {
  auto* session = static_cast<WriteSession*>(png_get_io_ptr(png));
  if (std::fflush(session->file) != 0) {
    session->write_errno = errno;
    png_error(png, "write failed");
  }
}

void WriteImage(png_structp png, png_infop info, WriteSession* session, png_uint_32 width,
                png_uint_32 height, const std::uint8_t* rgba) {
  png_set_write_fn(png, session, WriteToFile, FlushFile);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const std::size_t stride = std::size_t(width) * 4;
  for (png_uint_32 y = 0; y < height; ++y) png_write_row(png, rgba + y * stride);
  png_write_end(png, nullptr);
}

bool GuardedWriteImage(png_structp png, png_infop info, WriteSession* session, png_uint_32 width,
                       png_uint_32 height, const std::uint8_t* rgba) {
  if (setjmp(png_jmpbuf(png))) return false;
  WriteImage(png, info, session, width, height, rgba);
  return true;
}

class WriteStructs {
 public:
  explicit WriteStructs(WriteSession* session)
      : png_(png_create_write_struct(PNG_LIBPNG_VER_STRING, &session->report, OnPngError,
                                     OnPngWarning)),
        info_(png_ ? png_create_info_struct(png_) : nullptr) {}
  ~WriteStructs() { png_destroy_write_struct(&png_, &info_); }
  WriteStructs(const WriteStructs&) = delete;
  WriteStructs& operator=(const WriteStructs&) = delete;

  png_structp Png() const { return png_; }
  png_infop Info() const { return info_; }

 private:
  png_structp png_;
  png_infop info_;
};

}  // namespace

TImageResult LoadImageFromMemory(const void* data, std::size_t size, bool centre_handle) {
  return Decode(static_cast<const png_byte*>(data), data ? size : 0, "image data", centre_handle);
}

TImageResult LoadImage(const std::string& path, bool centre_handle) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return Fail("cannot open " + path + ": " + ErrnoText(errno));

  std::vector<png_byte> bytes;
  struct stat info {};
  if (fstat(fileno(file.get()), &info) == 0 && S_ISREG(info.st_mode)) {
    if (std::uint64_t(info.st_size) > kMaxFileBytes) return Fail(TooLarge(path, info.st_size));
    bytes.reserve(std::size_t(info.st_size));
  }
  // Read to the end rather than trusting the size: the file may be growing,
  // or not a regular file at all.
  constexpr std::size_t kChunk = 64 * 1024;
  for (;;) {
    const std::size_t old_size = bytes.size();
    if (old_size > kMaxFileBytes) return Fail(TooLarge(path, old_size));
    bytes.resize(old_size + kChunk);
    const std::size_t got = std::fread(bytes.data() + old_size, 1, kChunk, file.get());
    bytes.resize(old_size + got);
    if (got < kChunk) break;
  }
  if (std::ferror(file.get())) return Fail("cannot read " + path + ": " + ErrnoText(errno));
  file.reset();
  return Decode(bytes.data(), bytes.size(), path, centre_handle);
}

bool SavePng(const std::string& path, int width, int height, const std::uint8_t* rgba,
             std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (width <= 0 || height <= 0 || !rgba) {
    return fail("cannot save " + path + ": no pixels (" + std::to_string(width) + "x" +
                std::to_string(height) + ")");
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return fail("cannot create " + path + ": " + ErrnoText(errno));
  // Only a regular file is deleted after a failed write; never a device.
  struct stat info {};
  const bool regular = fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);

  WriteSession session{};
  session.file = file;
  bool written = false;
  {
    WriteStructs structs(&session);
    if (structs.Info()) {
      written = GuardedWriteImage(structs.Png(), structs.Info(), &session, png_uint_32(width),
                                  png_uint_32(height), rgba);
    } else {
      std::snprintf(session.report.error, sizeof session.report.error, "out of memory");
    }
  }
  std::string why;
  if (!written) {
    why = session.write_errno ? ErrnoText(session.write_errno) : Describe(session.report);
  }
  // A full disk may only show when the buffered tail is written out.
  if (std::fclose(file) != 0 && written) {
    written = false;
    why = ErrnoText(errno);
  }
  if (!written) {
    if (regular) std::remove(path.c_str());
    return fail("cannot write " + path + ": " + why);
  }
  return true;
}
