#pragma once

#include <condition_variable>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/files.h"
#include "platform/lock_order.h"

namespace orvane {

/// Appends to a file from a thread of its own, so that whoever hands it bytes, under whatever lock, never waits for
/// the disk. The file is opened when the first bytes reach it, and again after it could not be opened or written; what
/// could not be written is lost. Thread-safe.
class BackgroundAppender {
 public:
  /// Bytes beyond this much waiting are dropped: a disk that stalls must not take the memory that the program flies
  /// with.
  static constexpr std::size_t kMostWaiting = 1 << 20;

  /// With a folder, a link that leads out of it is not followed, and nothing is written while it does.
  explicit BackgroundAppender(std::string path, std::string folder = {});
  BackgroundAppender(const BackgroundAppender&) = delete;
  BackgroundAppender& operator=(const BackgroundAppender&) = delete;
  /// Writes what is waiting, then ends its thread.
  ~BackgroundAppender();

  void Append(std::string_view bytes);
  /// Waits until everything handed in before has been written, or found impossible to write.
  void Flush();

 private:
  void WriteLoop();
  void Write(std::string_view bytes);

  const std::string path_;
  const std::string folder_;

  PrivateMutex mutex_{"background appender"};
  std::condition_variable_any changed_;
  std::string waiting_ GUARDED_BY(mutex_);
  bool writing_ GUARDED_BY(mutex_) = false;
  bool closing_ GUARDED_BY(mutex_) = false;
  /// Started by the first bytes, so that a log that is never switched on costs no thread.
  std::thread writer_ GUARDED_BY(mutex_);

  /// The writer's own.
  std::optional<File> file_;
};

}  // namespace orvane
