#include "display/map/waypoint_reach.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/flight_data.h"
#include "core/geometry.h"
#include "core/settings.h"
#include "glide/polar/glide_polar.h"
#include "glide/task/task.h"

namespace orvane {
namespace {

constexpr double kLowestGround = -500;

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
  const GeoPoint aircraft = flight_.Sensor.FixPosition;
  std::vector<std::pair<GeoPoint, double>> fields;
  {
    const Guard task_data = task.Lock();
    const WaypointList& waypoints = task.Waypoints();
    for (const int index : waypoints.WaypointsInBounds(BoundsAround(aircraft, FurthestGlide(kLowestGround)))) {
      if (waypoints[index].IsLandable()) fields.emplace_back(waypoints[index].Position, waypoints[index].Altitude);
    }
  }
  return std::ranges::any_of(fields, [&](const auto& field) {
    return ComputeDistance(aircraft, field.first) <= FurthestGlide(field.second) &&
           ArrivalAltitude(field.first, field.second) >= 0;
  });
}

}  // namespace orvane
