#pragma once

#include <optional>
#include <string_view>

#include "core/shared.h"
#include "platform/files.h"

namespace orvane {

class DataFolder;

/// A record of the sentences received, in UTF-16 without a byte-order mark. Each run appends to it.
class NmeaLog {
 public:
  static constexpr std::string_view kFileName = "orvane-nmea.log";

  explicit NmeaLog(const DataFolder& folder) : folder_(folder) {}

  Shared<bool> NmeaLogEnabled;

  /// Does nothing while the log is off. Called under the flight-data lock.
  void WriteNMEALog(std::string_view line);

 private:
  const DataFolder& folder_;
  std::optional<File> file_;
};

}  // namespace orvane
