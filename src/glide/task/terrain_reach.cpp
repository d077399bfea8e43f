#include "glide/task/terrain_reach.h"

#include "core/flight_data.h"
#include "core/settings.h"
#include "geodata/terrain/terrain.h"
#include "glide/polar/active_polar.h"
#include "glide/task/task_legs.h"

namespace orvane {
namespace {

constexpr int kSteps = 30;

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
  const double range = derived.NavAltitude / slope;
  const GeoPoint sea_level = ProjectPositionOnSphere(aircraft, bearing, range);
  const double safety_height = settings_.SafetyAltitudeTerrain;

  const double half_step_degrees = ToDegrees(range / kSteps / kEarthRadius) / 2;
  const TerrainReader ground = terrain_.LockTerrain({half_step_degrees, 0});
  double last_clearance = 0;
  for (int step = 0; step <= kSteps; ++step) {
    const double fraction = static_cast<double>(step) / kSteps;
    if (max_distance > 0 && fraction * range > max_distance) return {max_distance, aircraft, true};

    const int height = ground.LookupTerrainHeight(Between(aircraft, sea_level, fraction)).value_or(0);
    const double clearance = (1 - fraction) * derived.NavAltitude - height - safety_height;
    if (clearance <= 0) {
      const double crossing = step == 0 ? 0 : step - 1 + last_clearance / (last_clearance - clearance);
      return {fraction * range, Between(aircraft, sea_level, crossing / kSteps)};
    }
    last_clearance = clearance;
  }
  return {range, aircraft, true};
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
