#pragma once
// Binary file stream with the level format's end rules: the length is taken
// at open, reads never go past it and missing bytes read as zero.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

inline constexpr const char* kStreamReadError = "Error reading from stream";
inline constexpr const char* kStreamWriteError = "Error writing to stream";
// A stream that fails ends the program: the message on the error output, exit status -1.
[[noreturn]] void EndWithStreamError(const char* message);

class TStream {
 public:
  // Both return null when the file cannot be opened (or created).
  static std::unique_ptr<TStream> OpenRead(const std::string& path);
  static std::unique_ptr<TStream> OpenWrite(const std::string& path);
  ~TStream();
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;

  bool Eof() const { return consumed_ >= length_; }
  std::int64_t Length() const { return length_; }
  std::int64_t Remaining() const { return length_ - consumed_; }

  std::int32_t ReadInt();
  std::string ReadString(std::int32_t count);
  void WriteInt(std::int32_t value);
  void WriteString(const std::string& text);
  // Flushes to the file and the disk; false when that fails.
  bool Sync();
  // Closes the file; false when a buffered write could not be completed.
  bool Close();
  // A write stream to a temporary file: should a write fail and end the
  // program, the half-written file is deleted first.
  void DeleteFileOnFailure() { delete_on_failure_ = true; }
  // Opt-in for a program that must carry on: a failed write then ends
  // nothing; the stream keeps its errno and skips every later write.
  void ReportWriteErrors() { report_write_errors_ = true; }
  // The errno of the first failed write; 0 while every write succeeded.
  int WriteError() const { return write_error_; }

 private:
  TStream(std::FILE* file, std::string path, std::int64_t length);
  std::size_t ReadBytes(unsigned char* out, std::size_t count);
  void WriteBytes(const void* data, std::size_t count);
  [[noreturn]] void FailWrite();

  std::FILE* file_;
  std::int64_t length_;
  std::string path_;
  std::int64_t consumed_ = 0;
  bool delete_on_failure_ = false;
  bool report_write_errors_ = false;
  int write_error_ = 0;
};
