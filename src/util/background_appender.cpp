/*
 * Passes bytes from callers to one writer thread through a buffer under a mutex. The writer takes
 * the whole buffer at once and writes it with the mutex released, so Append does not wait for the
 * disk. One condition variable serves both the writer and Flush.
 */
#include "util/background_appender.h"

#include <utility>

namespace orvane {

BackgroundAppender::BackgroundAppender(std::string path, std::string folder)
    : path_(std::move(path)), folder_(std::move(folder)) {}

BackgroundAppender::~BackgroundAppender() {
  {
    const ScopedLock lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  if (writer_.joinable()) writer_.join();
}

void BackgroundAppender::Append(std::string_view bytes) {
  {
    const ScopedLock lock(mutex_);
    if (waiting_.size() + bytes.size() > kMostWaiting) return;
    waiting_.append(bytes);
    if (!writer_.joinable()) writer_ = std::thread(&BackgroundAppender::WriteLoop, this);
  }
  changed_.notify_all();
}

void BackgroundAppender::Flush() {
  UniqueLock lock(mutex_);
  changed_.wait(lock, [this]() REQUIRES(mutex_) { return waiting_.empty() && !writing_; });
}

void BackgroundAppender::WriteLoop() {
  UniqueLock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this]() REQUIRES(mutex_) { return closing_ || !waiting_.empty(); });
    // Closing ends the loop only once the buffer is empty, so bytes still waiting are written
    // first.
    if (waiting_.empty()) return;
    const std::string bytes = std::exchange(waiting_, {});
    // Set before unlocking: otherwise Flush would take the emptied buffer for finished work.
    writing_ = true;
    lock.unlock();
    Write(bytes);
    lock.lock();
    writing_ = false;
    changed_.notify_all();
  }
}

void BackgroundAppender::Write(std::string_view bytes) {
  if (!file_) {
    const auto path = folder_.empty() ? std::optional(path_) : ResolveInside(folder_, path_);
    if (path) file_ = File::Open(*path, File::Mode::Append);
  }
  if (file_ && !file_->Write(bytes)) file_.reset();
}

}  // namespace orvane
