#pragma once

#include "util/geo_point.h"

namespace orvane {

struct SensorData;

/// The sunset on the day of the fix, in hours of local time from 0 to 24. `utc_offset` is in seconds.
/// Where the sun does not set that day it is the sun's midnight, and where it does not rise, the sun's noon.
double ComputeSunTimes(GeoPoint position, const SensorData& sensor, int utc_offset);

}  // namespace orvane
