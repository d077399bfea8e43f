#pragma once

#include <cstdint>
#include <optional>

#include "platform/clock.h"

namespace orvane {

struct SensorData;

/// Seconds since midnight, from hhmmss.ss. Nothing for a time that no day has.
std::optional<double> ConvertNMEATime(double hhmmss);
/// The midnight that begins the day ddmmyy of this century. Nothing for a day that the calendar lacks.
std::optional<DateTime> ConvertNMEADate(double ddmmyy);

/// Turns the times of day in the GPS's sentences into a fix time that keeps rising over midnight.
class FixClock {
 public:
  /// Stores the fix time, the time of day and the date. A time before the last one is refused; unless the sentence is
  /// merely late, the next time then starts a new count of days.
  bool AcceptFixTime(double time_of_day, std::optional<DateTime> date, SensorData& sensor);

 private:
  int DaysSinceLastFix(double time_of_day, std::optional<std::int64_t> calendar_day) const;

  /// Of the last fix: its time, the days since the first fix, and its date in days since 1970.
  std::optional<double> time_of_day_;
  int day_ = 0;
  std::optional<std::int64_t> calendar_day_;
};

}  // namespace orvane
