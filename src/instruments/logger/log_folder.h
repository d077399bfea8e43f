#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace orvane {

struct DateTime;

/// The folder of the flight logs: their names, and the room for another. On the main thread; while a log is open,
/// also on the thread that writes it, which only ever deletes the old logs.
class LogFolder {
 public:
  /// Written through `files`.
  LogFolder(std::string path, FileLayer& files) : path_(std::move(path)), files_(files) {}

  /// Tests put a fuller disk here.
  std::function<std::optional<std::uint64_t>(std::string_view path)> MeasureFreeSpaceKb = GetFreeDiskSpaceKb;

  /// Where a log is while it is being written.
  std::string WorkingFile() const;
  /// The same by its real path, for writing; nothing while the folder is missing. A link in the working file's place,
  /// which would lead the log into another file inside the folder or out of it, is taken away: only the link goes.
  std::optional<std::string> WritableWorkingFile() const;
  /// Cuts the working file back to its last whole record.
  void DropTornRecord() const;
  /// Renames the working file to the first free flight number of the day.
  bool NameFlightLog(const DateTime& date) const;
  /// Names a working file that a crash or a power cut has left behind. True when there is none afterwards.
  bool RecoverFlightLog() const;

  /// Deletes the oldest logs that this program named, one at a time, while less than `wanted_kb` are free; never the
  /// working file, nor a file that the pilot put here. The free space afterwards, which may still be short; nothing
  /// when the disk cannot be measured, which then loses nothing.
  std::optional<std::uint64_t> FreeFlightLogSpace(std::uint64_t wanted_kb) const;
  /// The free space, and what deleting every old log would add to it; nothing when the disk cannot be measured.
  std::optional<std::uint64_t> MostFreeSpaceKb() const;

 private:
  bool DeleteOldestFlightLog() const;

  const std::string path_;
  FileLayer& files_;
};

}  // namespace orvane
