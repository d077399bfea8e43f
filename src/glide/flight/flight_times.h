#pragma once

namespace orvane {

struct DerivedData;
struct SensorData;

/// Whole seconds since take-off; after landing, the length of that flight.
int GetFlightDuration(const SensorData& sensor, const DerivedData& derived);

/// A fix time as seconds since local midnight, given the "UTCOffset" setting.
int ToLocalTime(int seconds, int utc_offset);
int LocalTimeOfLastFix(const SensorData& sensor, int utc_offset);

}  // namespace orvane
