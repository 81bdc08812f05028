#pragma once
// Fuzzer bytes as a file that code taking a path can open, kept in memory
// (memfd) so a long run never touches the disk.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

class TMemFile {
 public:
  TMemFile() : fd_(memfd_create("cv_fuzz_input", 0)) {
    if (fd_ < 0) std::abort();
  }
  ~TMemFile() { close(fd_); }
  TMemFile(const TMemFile&) = delete;
  TMemFile& operator=(const TMemFile&) = delete;

  // Replaces the contents with the given bytes.
  void Fill(const std::uint8_t* data, std::size_t size) {
    if (ftruncate(fd_, 0) != 0) std::abort();
    for (std::size_t done = 0; done < size;) {
      const ssize_t n = pwrite(fd_, data + done, size - done, off_t(done));
      if (n <= 0) std::abort();
      done += std::size_t(n);
    }
  }
  // Opening this path gives a fresh read position at the start.
  std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
  int fd_;
};
