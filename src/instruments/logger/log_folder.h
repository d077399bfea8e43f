#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace orvane {

struct DateTime;

/// The folder of the flight logs: their names, and the room for another. Main thread only.
class LogFolder {
 public:
  explicit LogFolder(std::string path) : path_(std::move(path)) {}

  /// Tests put a fuller disk here.
  std::function<std::optional<std::uint64_t>(std::string_view path)> MeasureFreeSpaceKb = GetFreeDiskSpaceKb;

  /// Where a log is while it is being written.
  std::string WorkingFile() const;
  /// Renames the working file to the first free flight number of the day.
  bool NameFlightLog(const DateTime& date) const;
  /// Names a working file that a crash or a power cut has left behind. True when there is none afterwards.
  bool RecoverFlightLog() const;

  /// Deletes the oldest logs, but never the working file nor one whose name does not carry its date, while less than
  /// 750 KB are free. False when the space stays short. A disk that cannot be measured loses nothing and is taken to
  /// have room.
  bool FreeFlightLogSpace() const;

 private:
  bool DeleteOldestFlightLog() const;

  const std::string path_;
};

}  // namespace orvane
