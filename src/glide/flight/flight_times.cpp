/*
 * Turns fix times into whole seconds of flight and of the local day.
 */
#include "glide/flight/flight_times.h"

#include <algorithm>

#include "core/derived_data.h"
#include "core/sensor_data.h"
#include "util/geometry.h"

namespace orvane {

int GetFlightDuration(const SensorData& sensor, const DerivedData& derived) {
  return std::max(0, TruncateToInt(derived.Flying ? sensor.FixTime - derived.TakeoffTime : derived.FlightTime));
}

int ToLocalTime(int seconds, int utc_offset) {
  constexpr int kDay = 86400;
  // Each remainder lies above minus one day, so adding two days keeps the sum positive: 3600 with
  // an offset of -7200 gives 82800, the evening before.
  return (seconds % kDay + utc_offset % kDay + 2 * kDay) % kDay;
}

int LocalTimeOfLastFix(const SensorData& sensor, int utc_offset) {
  return ToLocalTime(TruncateToInt(sensor.FixTime), utc_offset);
}

}  // namespace orvane
