#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

#include "platform/files.h"
#include "platform/lock_order.h"

namespace orvane {

/// A file that grows by whole records. A record survives a crash as soon as Append returns, and a power cut about a
/// second later: a thread of its own does the waiting for the disk. The file itself survives a power cut at once.
class RecordFile {
 public:
  /// Null when the file cannot be opened. What it holds already is kept.
  static std::unique_ptr<RecordFile> Create(FileLayer& files, std::string_view path);

  explicit RecordFile(File file);
  /// Waits until everything is on the disk.
  ~RecordFile();

  /// One caller at a time. False when this record, of which nothing is then left, or the last sync has failed.
  bool Append(std::string_view record);

  /// Whether the path still names this file, which goes with its folder when a card is taken out.
  bool IsNamedBy(std::string_view path) const { return file_.IsNamedBy(path); }

 private:
  void SyncLoop();

  File file_;
  std::uint64_t size_;

  PrivateMutex mutex_{"record file", 1};  // The flight log appends under its own lock.
  std::condition_variable_any closed_;
  bool unsynced_ GUARDED_BY(mutex_) = false;
  bool sync_failed_ GUARDED_BY(mutex_) = false;
  bool closing_ GUARDED_BY(mutex_) = false;
  std::thread syncer_;
};

}  // namespace orvane
