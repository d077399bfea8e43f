/*
 * Combines a fresh glide calculation from the latest fix with the list of reached fields kept in
 * the flight records. The arrival height is worked out anew on each call, but the list counts only
 * while ReachStillHolds accepts it for the present position. The MacCready setting and safety
 * height are copied on construction, so an existing object does not follow later changes to the
 * settings.
 */
#include "display/map/waypoint_reach.h"

#include <algorithm>

#include "core/flight_data.h"
#include "core/settings.h"
#include "glide/polar/glide_polar.h"
#include "glide/task/reach_worker.h"
#include "glide/task/task.h"
#include "util/geometry.h"

namespace orvane {
namespace {

/// Beyond this a field counts only when it belongs to the task.
constexpr double kFarthestField = 100'000;

}  // namespace

WaypointReach::WaypointReach(const Settings& settings, const GlidePolar& polar, const FlightRecords& flight)
    : polar_(polar),
      flight_(flight),
      mac_cready_(settings.SafetyMacCready),
      safety_height_(settings.SafetyAltitudeArrival) {}

// Takes from the present height what the glide costs, the safety height and the ground's height.
// For example, 1500 - 600 - 200 - 300 leaves 400; 0 means arriving exactly at the safety height.
double WaypointReach::ArrivalAltitude(GeoPoint position, double altitude) const {
  const DerivedData& derived = flight_.Derived;
  const auto [distance, bearing] = ComputeDistanceBearing(flight_.Sensor.FixPosition, position);
  const GlideLeg leg{distance, bearing, derived.WindSpeed, derived.WindBearing};
  return derived.NavAltitude - polar_.SolveFinalGlide(mac_cready_, leg).Altitude - safety_height_ - altitude;
}

bool WaypointReach::IsReachable(int waypoint, double arrival) const {
  const DerivedData& derived = flight_.Derived;
  // The binary search needs ReachedFields in ascending order of index; in an unsorted list it
  // could miss a field.
  return arrival >= 0 && ReachStillHolds(derived, flight_.Sensor.FixPosition) &&
         std::ranges::binary_search(derived.ReachedFields, waypoint);
}

bool WaypointReach::IsSomeLandableReachable(const Task& task) const {
  const DerivedData& derived = flight_.Derived;
  // An outdated list answers the question before the lock is taken.
  if (!ReachStillHolds(derived, flight_.Sensor.FixPosition)) return false;
  const auto task_data = task.Lock();
  const WaypointList& waypoints = task.Waypoints();
  const auto in_task = [&](int index) {
    return std::ranges::any_of(task_data.State().TaskPoints,
                               [&](const TaskPoint& point) { return point.Index == index; });
  };
  return std::ranges::any_of(derived.ReachedFields, [&](int index) {
    const WaypointRecord* field = waypoints.Find(index);
    // An index in the list need not lead to a landable waypoint, so a failed lookup just passes on
    // to the next one.
    if (!field || !field->IsLandable()) return false;
    const bool near = ComputeDistance(flight_.Sensor.FixPosition, field->Position) < kFarthestField;
    // The distance limit does not apply to fields of the task, but the arrival height must not be
    // negative for them either.
    return (near || in_task(index)) && ArrivalAltitude(field->Position, field->Altitude) >= 0;
  });
}

}  // namespace orvane
