#pragma once

#include "util/geo_point.h"

namespace orvane {

class GlidePolar;
class Task;
struct FlightRecords;
struct Settings;

/// Straight glides from the aircraft, at the safety MacCready setting and in the present wind. A field is reachable
/// when its arrival height is not negative and the reach thread has found, for the aircraft where it is now, that the
/// glide to it clears the terrain on the way. Keeps references to its arguments.
class WaypointReach {
 public:
  WaypointReach(const Settings& settings, const GlidePolar& polar, const FlightRecords& flight);

  /// Above the safety height.
  double ArrivalAltitude(GeoPoint position, double altitude) const;

  /// The landable of index `waypoint`, whose arrival height is `arrival`.
  bool IsReachable(int waypoint, double arrival) const;

  /// Among the task's fields and the others within 100 km, on the screen or not. Takes the task-data lock to copy
  /// the candidates.
  bool IsSomeLandableReachable(const Task& task) const;

 private:
  const GlidePolar& polar_;
  const FlightRecords& flight_;
  double mac_cready_;
  double safety_height_;
};

}  // namespace orvane
