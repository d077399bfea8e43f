#include "glide/task/terrain_reach.h"

#include <algorithm>
#include <cmath>

#include "core/flight_data.h"
#include "core/settings.h"
#include "geodata/terrain/terrain.h"
#include "glide/polar/active_polar.h"
#include "glide/task/task_legs.h"

namespace orvane {
namespace {

// A chord of this length strays from its great circle by less than 2 m.
constexpr double kLongestChord = 10'000;
// Further than any glide goes. A gale from behind can make the glide's own range seem endless.
constexpr double kFurthestGlide = 1'000'000;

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

  // The glide runs along the great circle down to the sea, and is followed as far as it is wanted. Straight lines in
  // degrees stand in for the great circle in short chords, which stray from it by a few metres at most.
  const double range = std::min(derived.NavAltitude / slope, kFurthestGlide);
  const double followed = max_distance > 0 ? std::min(max_distance, range) : range;
  const int chords = std::max(1, static_cast<int>(std::ceil(followed / kLongestChord)));
  const double safety_height = settings_.SafetyAltitudeTerrain;
  const TerrainReader ground = terrain_.LockTerrain();
  GeoPoint from = aircraft;
  for (int chord = 1; chord <= chords; ++chord) {
    const double start = followed * (chord - 1) / chords;
    const double end = followed * chord / chords;
    const GeoPoint to = ProjectPositionOnSphere(aircraft, bearing, end);
    const DescentLine glide{from, to, derived.NavAltitude - start * slope, derived.NavAltitude - end * slope,
                            safety_height};
    if (const auto contact = ground.FindGroundContact(glide)) {
      return {start + *contact * (end - start), Between(from, to, *contact)};
    }
    from = to;
  }
  return {followed, aircraft, true};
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
