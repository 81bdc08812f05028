/*
 * Writes each file through WriteFileAtomically, either before Write returns or on one worker
 * thread that the first background Write starts. The worker and callers share queue_, busy_, stop_
 * and failures_ under mutex_, and changed_ is signalled whenever any of them changes.
 */
#include "file_writer.h"

#include <algorithm>

#include "player_data.h"

TFileWriter::~TFileWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void TFileWriter::Write(const std::string& path, std::string bytes) {
  if (!in_background_) {
    if (const int error = WriteFileAtomically(path, bytes)) failures_.push_back({path, error});
    return;
  }
  {
    std::lock_guard lock(mutex_);
    const auto same = std::find_if(queue_.begin(), queue_.end(),
                                   [&path](const auto& job) { return job.first == path; });
    // A queued job for the same path takes the new bytes in place, so two saves before the worker
    // reaches it write once, with the newest bytes.
    if (same != queue_.end())
      same->second = std::move(bytes);
    else
      queue_.emplace_back(path, std::move(bytes));
    if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
  }
  changed_.notify_all();
}

void TFileWriter::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    // The wait ends only on stop or work, so an empty queue here means stop; queued jobs are all
    // written first, which is how the destructor finishes them.
    if (queue_.empty()) return;  // stopping, with nothing left to write
    auto [path, bytes] = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    // Unlocked during the write so Write can queue more; busy_ tells Finish that a popped job is
    // still running.
    lock.unlock();
    const int error = WriteFileAtomically(path, bytes);
    lock.lock();
    busy_ = false;
    if (error) failures_.push_back({path, error});
    changed_.notify_all();
  }
}

void TFileWriter::Finish() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

std::vector<TFileWriter::TFailure> TFileWriter::TakeFailures() {
  std::lock_guard lock(mutex_);
  return std::exchange(failures_, {});
}
