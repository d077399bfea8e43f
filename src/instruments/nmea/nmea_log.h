#pragma once

#include <string_view>

#include "core/shared.h"
#include "util/background_appender.h"

namespace orvane {

class DataFolder;

/// A record of the sentences received, in UTF-16 without a byte-order mark. Each run appends to it.
class NmeaLog {
 public:
  static constexpr std::string_view kFileName = "orvane-nmea.log";

  explicit NmeaLog(const DataFolder& folder);

  Shared<bool> NmeaLogEnabled;

  /// Does nothing while the log is off. It never waits for the disk, so the line assembly calls it under the
  /// flight-data lock.
  void WriteNMEALog(std::string_view line);
  /// Waits until every line handed in has been written.
  void Flush() { file_.Flush(); }

 private:
  BackgroundAppender file_;
};

}  // namespace orvane
