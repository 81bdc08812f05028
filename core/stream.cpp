/*
 * Implements TStream over a stdio FILE. OpenRead measures the file's length once, and reads are
 * clamped to it and zero-padded past it. Writes advance consumed_ and keep length_ equal to it. A
 * failed read, or a failed write unless ReportWriteErrors was called, ends the process through
 * EndWithStreamError.
 */
#include "stream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

void EndWithStreamError(const char* message) {
  std::fputs(message, stderr);
  std::fputc('\n', stderr);
  // On POSIX the parent sees exit(-1) as status 255.
  std::exit(-1);
}

TStream::TStream(std::FILE* file, std::string path, std::int64_t length)
    : file_(file), length_(length), path_(std::move(path)) {}

TStream::~TStream() {
  Close();
}

std::unique_ptr<TStream> TStream::OpenRead(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return nullptr;
  // A folder or a device has no length to read up to: it counts as unreadable.
  struct stat info;
  if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
    std::fclose(file);
    return nullptr;
  }
  if (std::fseek(file, 0, SEEK_END) != 0) {
    std::fclose(file);
    return nullptr;
  }
  // The offset at the end is the length; seeking back to 0 leaves the stream at the start for
  // reading.
  long length = std::ftell(file);
  if (length < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
    std::fclose(file);
    return nullptr;
  }
  return std::unique_ptr<TStream>(new TStream(file, path, length));
}

std::unique_ptr<TStream> TStream::OpenWrite(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return nullptr;
  return std::unique_ptr<TStream>(new TStream(file, path, 0));
}

std::size_t TStream::ReadBytes(unsigned char* out, std::size_t count) {
  std::int64_t left = Remaining();
  // Example: with 2 bytes left, ReadInt asks for 4. want is 2, the last two bytes of b are set to
  // 0, and consumed_ reaches length_, so Eof holds.
  std::size_t want = left <= 0 ? 0 : (static_cast<std::int64_t>(count) < left ? count : left);
  std::size_t got = want == 0 ? 0 : std::fread(out, 1, want, file_);
  // Fewer bytes than the length promised: the file shrank or the medium failed.
  if (got != want) EndWithStreamError(kStreamReadError);
  consumed_ += static_cast<std::int64_t>(got);
  for (std::size_t i = got; i < count; ++i) out[i] = 0;
  return got;
}

std::int32_t TStream::ReadInt() {
  unsigned char b[4];
  ReadBytes(b, 4);
  // b[3] is widened first: promoted to int, a byte of 0x80 or more shifted by 24 would overflow.
  std::uint32_t v = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  return static_cast<std::int32_t>(v);
}

std::string TStream::ReadString(std::int32_t count) {
  // A count of zero or less reads nothing and leaves the position unchanged.
  if (count <= 0) return {};
  std::string text(static_cast<std::size_t>(count), '\0');
  ReadBytes(reinterpret_cast<unsigned char*>(text.data()), text.size());
  return text;
}

void TStream::WriteBytes(const void* data, std::size_t count) {
  if (write_error_ != 0) return;
  // errno is cleared so that a failure which leaves it at 0 is recorded as EIO rather than as a
  // stale value.
  errno = 0;
  if (std::fwrite(data, 1, count, file_) != count) {
    // Without ReportWriteErrors this ends the program, so the line below runs only for a reporting
    // stream.
    if (!report_write_errors_) FailWrite();
    write_error_ = errno != 0 ? errno : EIO;
    return;
  }
  consumed_ += static_cast<std::int64_t>(count);
  // For a write stream, length_ follows the bytes written, so Remaining stays 0 and Eof stays
  // true.
  length_ = consumed_;
}

void TStream::FailWrite() {
  if (delete_on_failure_) {
    // The file is closed and nulled before removal, so no later Close touches the closed FILE.
    std::fclose(file_);
    file_ = nullptr;
    std::remove(path_.c_str());
  }
  EndWithStreamError(kStreamWriteError);
}

void TStream::WriteInt(std::int32_t value) {
  std::uint32_t v = static_cast<std::uint32_t>(value);
  // Little-endian, the order ReadInt expects.
  unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                        static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  WriteBytes(b, 4);
}

void TStream::WriteString(const std::string& text) {
  WriteBytes(text.data(), text.size());
}

bool TStream::Sync() {
  if (!file_) return false;
  // fflush hands stdio's buffer to the system and fsync then pushes it to disk; both must succeed.
  return std::fflush(file_) == 0 && fsync(fileno(file_)) == 0;
}

bool TStream::Close() {
  // A second Close, or the destructor after a Close, does nothing and reports true.
  if (!file_) return true;
  bool ok = std::fclose(file_) == 0;
  file_ = nullptr;
  return ok;
}
