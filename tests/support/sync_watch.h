#pragma once
// A test program that links this has its own fsync, in front of the C
// library's: it flushes as ever, and while a TSyncWatch lives it also notes
// what each call flushed, so that a test can tell whether a write reached the
// disk before it took a file's place.
#include <string>
#include <vector>

class TSyncWatch {
 public:
  struct TSync {
    std::string file;     // what the flushed descriptor names
    std::string bytes;    // that file's bytes then
    std::string at_path;  // the watched path's bytes then
  };

  explicit TSyncWatch(std::string path);
  ~TSyncWatch();
  TSyncWatch(const TSyncWatch&) = delete;
  TSyncWatch& operator=(const TSyncWatch&) = delete;

  const std::vector<TSync>& Syncs() const { return syncs_; }
  // Whether a file beside the watched path was flushed holding bytes while
  // the path itself still held before.
  bool FlushedBeforeReplacing(const std::string& bytes, const std::string& before) const;

 private:
  friend void NoteSync(int fd);
  std::string path_;
  std::vector<TSync> syncs_;
};
