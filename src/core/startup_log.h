#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "platform/lock_order.h"

namespace orvane {

/// The record of one run's start-up and shutdown steps. Thread-safe, and may be written under any lock.
class StartupLog {
 public:
  static constexpr std::string_view kFileName = "orvane-startup.log";

  explicit StartupLog(std::string path);

  /// Adds the line end itself. The first line of a run empties the file. A line that cannot be written is dropped.
  void WriteStartupLog(std::string_view line);

 private:
  const std::string path_;
  PrivateMutex mutex_{"start-up log"};
  bool started_ = false;
};

}  // namespace orvane
