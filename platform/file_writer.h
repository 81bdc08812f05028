#pragma once
// Writes files of the player's data atomically (WriteFileAtomically), either
// at once or on a thread of its own, so that a slow disk's flush never holds
// up a frame. Queued writes of one path keep only the newest bytes.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class TFileWriter {
 public:
  // in_background: a thread does the writes (the desktop); else Write writes
  // before it returns (the browser, which has no threads, and the tests).
  explicit TFileWriter(bool in_background = false) : in_background_(in_background) {}
  // Finishes every queued write.
  ~TFileWriter();
  TFileWriter(const TFileWriter&) = delete;
  TFileWriter& operator=(const TFileWriter&) = delete;

  void Write(const std::string& path, std::string bytes);
  // Returns once every write asked for so far is done.
  void Finish();
  struct TFailure {
    std::string path;
    int error;  // errno
  };
  // The writes that failed since the last call.
  std::vector<TFailure> TakeFailures();

 private:
  void Work();

  bool in_background_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::pair<std::string, std::string>> queue_;
  std::vector<TFailure> failures_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
};
