#pragma once

#include "util/geo_point.h"

namespace orvane {

class GlidePolar;
class Task;
struct FlightRecords;
struct Settings;

/// Straight glides from the aircraft, at the safety MacCready setting and in the present wind. Terrain on the way does
/// not count. Keeps references to its arguments.
class WaypointReach {
 public:
  WaypointReach(const Settings& settings, const GlidePolar& polar, const FlightRecords& flight);

  /// Above the safety height; a waypoint is reachable unless this is negative.
  double ArrivalAltitude(GeoPoint position, double altitude) const;

  /// Among the task's fields and the others within 100 km, on the screen or not. Takes the task-data lock to copy
  /// the candidates.
  bool IsSomeLandableReachable(const Task& task) const;

 private:
  /// No glide gets further before it is down to the safety height over ground at this altitude.
  double FurthestGlide(double altitude) const;

  const GlidePolar& polar_;
  const FlightRecords& flight_;
  double mac_cready_;
  double safety_height_;
};

}  // namespace orvane
