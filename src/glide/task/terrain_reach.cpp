#include "glide/task/terrain_reach.h"

#include <algorithm>

#include "core/flight_data.h"
#include "core/settings.h"
#include "geodata/terrain/terrain.h"
#include "glide/polar/active_polar.h"
#include "glide/task/task_legs.h"

namespace orvane {
namespace {

GeoPoint Between(GeoPoint from, GeoPoint to, double fraction) {
  return {from.Latitude + fraction * (to.Latitude - from.Latitude),
          WrapAngle180(from.Longitude + fraction * WrapAngle180(to.Longitude - from.Longitude))};
}

}  // namespace

GlidePath TerrainReach::CheckFinalGlideThroughTerrain(const SensorData& sensor, const DerivedData& derived,
                                                      double bearing, double max_distance) const {
  const GeoPoint aircraft = sensor.FixPosition;
  if (derived.NavAltitude <= 0) return {0, aircraft};
  const double slope = polar_.Get()->SolveFinalGlide(flight_.MacCready, InWind({1, bearing}, derived)).Altitude;
  // A polar that cannot glide this way, or a solver that failed, gives no reach rather than an endless one.
  if (!(slope > 0)) return {0, aircraft};

  // The glide runs down to the sea along a straight line; it is followed as far as it is wanted.
  const double range = derived.NavAltitude / slope;
  const double followed = max_distance > 0 ? std::min(max_distance, range) : range;
  const double share = followed / range;
  const GeoPoint end = Between(aircraft, ProjectPositionOnSphere(aircraft, bearing, range), share);
  const DescentLine glide{aircraft, end, derived.NavAltitude, (1 - share) * derived.NavAltitude,
                          settings_.SafetyAltitudeTerrain};

  const auto contact = terrain_.LockTerrain().FindGroundContact(glide);
  if (!contact) return {followed, aircraft, true};
  return {*contact * followed, Between(aircraft, end, *contact)};
}

void TerrainReach::ComputeTerrainFootprint(const SensorData& sensor, DerivedData& derived, double screen_extent) const {
  constexpr double kBearingStep = 360.0 / (DerivedData::kFootprintPoints - 1);
  constexpr double kOffScreen = 20;
  for (int index = 0; index < DerivedData::kFootprintPoints; ++index) {
    const double bearing = index * kBearingStep;
    const GlidePath path = CheckFinalGlideThroughTerrain(sensor, derived, bearing, screen_extent);
    derived.GlideFootprint[index] =
        path.OutOfReach ? ProjectPositionOnSphere(sensor.FixPosition, bearing, kOffScreen * screen_extent)
                        : path.Obstacle;
  }
}

}  // namespace orvane
