#include "glide/flight/logging_schedule.h"

#include <algorithm>
#include <cmath>

#include "core/derived_data.h"
#include "core/sensor_data.h"
#include "core/settings.h"

namespace orvane {
namespace {

constexpr double kFastInterval = 1;
constexpr double kCirclingTrailInterval = 1;
constexpr double kCruiseTrailInterval = 5;
constexpr double kAltitudeInterval = 60;
constexpr double kContestInterval = 5;

}  // namespace

bool LoggingSchedule::Timer::IsDue(double time, double interval) {
  last_ = std::min(last_, time);
  if (time - last_ < interval) return false;
  // After a gap the pace starts again from this fix. From an interval before it, the very next fix of a fast receiver
  // would be due as well.
  last_ = time - last_ < 2 * interval ? last_ + interval : time;
  return true;
}

LoggingSchedule::Due LoggingSchedule::Update(const SensorData& sensor, const DerivedData& derived,
                                             const Settings& settings) {
  const double time = sensor.FixTime;
  const double logger_interval = derived.Circling ? settings.LoggerTimeStepCircling : settings.LoggerTimeStepCruise;
  const double trail_interval = derived.Circling ? kCirclingTrailInterval : kCruiseTrailInterval;

  Due due;
  // The flight log counts whole seconds, and has one fix for each at most.
  const double second = std::floor(time);
  due.LoggerFix =
      second != logged_second_ && logger_.IsDue(time, fast_log_count_ > 0 ? kFastInterval : logger_interval);
  if (due.LoggerFix) logged_second_ = second;
  if (due.LoggerFix && fast_log_count_ > 0) --fast_log_count_;
  due.TrailPoint = trail_.IsDue(time, trail_interval) && derived.Flying;
  due.Altitude = derived.Flying && altitude_.IsDue(time, kAltitudeInterval);
  due.ContestPoint = derived.Flying && contest_.IsDue(time, kContestInterval);
  return due;
}

}  // namespace orvane
