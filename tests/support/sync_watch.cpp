/*
 * Replaces fsync for the linked program. While a TSyncWatch is registered in the file-level
 * pointer, each call records the descriptor's path and bytes and the watched path's bytes, then
 * makes the real fsync system call. The newest watch takes over, and destroying any watch clears
 * it.
 */
#include "sync_watch.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {
TSyncWatch* watch = nullptr;

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

void NoteSync(int fd) {
  TSyncWatch::TSync sync;
  char link[4096];
  const ssize_t n =
      readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), link, sizeof link - 1);
  // If readlink fails, file stays empty, and Bytes of an unopenable path is empty.
  if (n > 0) sync.file.assign(link, std::size_t(n));
  sync.bytes = Bytes(sync.file);
  sync.at_path = Bytes(watch->path_);
  watch->syncs_.push_back(sync);
}

extern "C" int fsync(int fd) {
  if (watch) NoteSync(fd);
  return int(syscall(SYS_fsync, fd));
}

TSyncWatch::TSyncWatch(std::string path) : path_(std::move(path)) {
  watch = this;
}

TSyncWatch::~TSyncWatch() {
  watch = nullptr;
}

bool TSyncWatch::FlushedBeforeReplacing(const std::string& bytes, const std::string& before) const {
  namespace fs = std::filesystem;
  // canonical makes the folder absolute and resolved, to compare with the absolute paths that
  // readlink gives.
  const fs::path folder = fs::canonical(fs::path(path_).parent_path());
  for (const TSync& s : syncs_)
    if (fs::path(s.file).parent_path() == folder && s.bytes == bytes && s.at_path == before)
      return true;
  return false;
}
