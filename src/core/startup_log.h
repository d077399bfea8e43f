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

  /// With a folder, a link in it that leads out of it is neither followed nor emptied.
  explicit StartupLog(std::string path, std::string folder = {});

  /// Adds the line end itself. The first line of a run empties the file. A line that cannot be written is dropped.
  void WriteStartupLog(std::string_view line);

 private:
  const std::string path_;
  const std::string folder_;
  PrivateMutex mutex_{"start-up log"};
  bool started_ GUARDED_BY(mutex_) = false;
};

}  // namespace orvane
