#include "display/map/waypoint_reach.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/flight_data.h"
#include "core/settings.h"
#include "glide/polar/glide_polar.h"
#include "glide/task/task.h"
#include "util/geometry.h"

namespace orvane {
namespace {

constexpr double kLowestGround = -500;
/// Beyond this a field counts only when it belongs to the task.
constexpr double kFarthestField = 100'000;

ScreenBounds BoundsAround(GeoPoint centre, double distance) {
  const double north = ToDegrees(distance / kEarthRadius);
  const double poleward = std::min(std::abs(centre.Latitude) + north, 89.9);
  const double east = north / std::cos(ToRadians(poleward));
  return {centre.Longitude - east, centre.Latitude - north, centre.Longitude + east, centre.Latitude + north};
}

}  // namespace

WaypointReach::WaypointReach(const Settings& settings, const GlidePolar& polar, const FlightRecords& flight)
    : polar_(polar),
      flight_(flight),
      mac_cready_(settings.SafetyMacCready),
      safety_height_(settings.SafetyAltitudeArrival) {}

double WaypointReach::ArrivalAltitude(GeoPoint position, double altitude) const {
  const DerivedData& derived = flight_.Derived;
  const auto [distance, bearing] = ComputeDistanceBearing(flight_.Sensor.FixPosition, position);
  const GlideLeg leg{distance, bearing, derived.WindSpeed, derived.WindBearing};
  return derived.NavAltitude - polar_.SolveFinalGlide(mac_cready_, leg).Altitude - safety_height_ - altitude;
}

double WaypointReach::FurthestGlide(double altitude) const {
  const double best_ratio = polar_.BestGlideRatio() + flight_.Derived.WindSpeed / polar_.MinSinkRate();
  return (flight_.Derived.NavAltitude - safety_height_ - altitude) * best_ratio;
}

bool WaypointReach::IsSomeLandableReachable(const Task& task) const {
  struct Field {
    GeoPoint Position;
    double Altitude;
    bool InTask;
  };
  const GeoPoint aircraft = flight_.Sensor.FixPosition;
  std::vector<Field> fields;
  {
    const auto task_data = task.Lock();
    const WaypointList& waypoints = task.Waypoints();
    const double search = std::min(FurthestGlide(kLowestGround), kFarthestField);
    for (const int index : waypoints.WaypointsInBounds(BoundsAround(aircraft, search))) {
      const WaypointRecord& waypoint = waypoints[index];
      if (waypoint.IsLandable()) fields.push_back({waypoint.Position, waypoint.Altitude, false});
    }
    for (int point = 0; const WaypointRecord* waypoint = task.WaypointAt(point); ++point) {
      if (waypoint->IsLandable()) fields.push_back({waypoint->Position, waypoint->Altitude, true});
    }
  }
  return std::ranges::any_of(fields, [&](const Field& field) {
    const double distance = ComputeDistance(aircraft, field.Position);
    return (field.InTask || distance < kFarthestField) && distance <= FurthestGlide(field.Altitude) &&
           ArrivalAltitude(field.Position, field.Altitude) >= 0;
  });
}

}  // namespace orvane
