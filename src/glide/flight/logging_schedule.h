#pragma once

#include <optional>

namespace orvane {

struct DerivedData;
struct SensorData;
struct Settings;

/// Decides which of the flight's records each fix goes into.
class LoggingSchedule {
 public:
  struct Due {
    bool LoggerFix = false;
    bool TrailPoint = false;
    bool Altitude = false;
    bool ContestPoint = false;
  };

  Due Update(const SensorData& sensor, const DerivedData& derived, const Settings& settings);

  /// Logs the next few fixes a second apart, as evidence of a start, a turn or a finish.
  void LogFast() { fast_log_count_ = kFastFixes; }

 private:
  static constexpr int kFastFixes = 5;

  /// Keeps a steady pace when fixes come a little early or late, without catching up after a gap.
  class Timer {
   public:
    bool IsDue(double time, double interval);

   private:
    double last_ = 0;
  };

  Timer logger_;
  /// Of the last fix that went into the flight log.
  std::optional<double> logged_second_;
  Timer trail_;
  Timer altitude_;
  Timer contest_;
  int fast_log_count_ = 0;
};

}  // namespace orvane
