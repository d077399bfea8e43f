#include "glide/task/terrain_reach.h"

#include <algorithm>
#include <cmath>

#include "core/flight_data.h"
#include "core/settings.h"
#include "geodata/terrain/terrain.h"
#include "glide/polar/active_polar.h"

namespace orvane {
namespace {

// A chord of this length strays from its great circle by less than 2 m.
constexpr double kLongestChord = 10'000;
// Further than any glide goes. A gale from behind can make the glide's own range seem endless.
constexpr double kFurthestGlide = 1'000'000;
// Below the terrain safety height, the glide may come this much closer to the ground than the aircraft is now, so
// that the ground under the aircraft itself does not count as an obstacle.
constexpr double kLevelTolerance = 5;

GeoPoint Between(GeoPoint from, GeoPoint to, double fraction) {
  return {from.Latitude + fraction * (to.Latitude - from.Latitude),
          WrapAngle180(from.Longitude + fraction * WrapAngle180(to.Longitude - from.Longitude))};
}

/// Metres of height lost per metre along `bearing`; 0 when the polar cannot glide there.
double GlideSlope(const GlidePolar& polar, double mac_cready, const GlideStart& start, double bearing) {
  const double slope = polar.SolveFinalGlide(mac_cready, {1, bearing, start.WindSpeed, start.WindBearing}).Altitude;
  // A polar that cannot glide this way, or a solver that failed, gives no reach rather than an endless one.
  return slope > 0 ? slope : 0;
}

GlidePath Follow(const TerrainReader& ground, GeoPoint from, double altitude, double bearing, double slope,
                 double clearance, double max_distance) {
  if (!(altitude > 0) || !(slope > 0)) return {0, from};
  // The glide runs along the great circle down to the sea, and is followed as far as it is wanted. Straight lines in
  // degrees stand in for the great circle in short chords, which stray from it by a few metres at most.
  const double range = std::min(altitude / slope, kFurthestGlide);
  const double followed = max_distance > 0 ? std::min(max_distance, range) : range;
  const int chords = std::max(1, static_cast<int>(std::ceil(followed / kLongestChord)));
  GeoPoint start_point = from;
  for (int chord = 1; chord <= chords; ++chord) {
    const double start = followed * (chord - 1) / chords;
    const double end = followed * chord / chords;
    const GeoPoint end_point = ProjectPositionOnSphere(from, bearing, end);
    const DescentLine glide{start_point, end_point, altitude - start * slope, altitude - end * slope, clearance};
    if (const auto contact = ground.FindGroundContact(glide)) {
      return {start + *contact * (end - start), Between(start_point, end_point, *contact)};
    }
    start_point = end_point;
  }
  return {followed, from, true};
}

}  // namespace

GlideStart GlideStart::Of(const SensorData& sensor, const DerivedData& derived) {
  return {sensor.FixPosition, derived.NavAltitude, derived.WindSpeed, derived.WindBearing};
}

std::uint64_t TerrainReach::TerrainGeneration() const { return terrain_.Generation(); }

GlidePath TerrainReach::CheckFinalGlideThroughTerrain(const SensorData& sensor, const DerivedData& derived,
                                                      double bearing, double max_distance) const {
  const GlideStart start = GlideStart::Of(sensor, derived);
  const double slope = GlideSlope(*polar_.Get(), flight_.MacCready, start, bearing);
  const TerrainReader ground = terrain_.LockTerrain();
  return Follow(ground, start.Position, start.Altitude, bearing, slope, settings_.SafetyAltitudeTerrain, max_distance);
}

bool TerrainReach::ClearsTerrain(const SensorData& sensor, const DerivedData& derived, DistanceBearing leg,
                                 double glide_height) const {
  return ClearsTerrain(GlideStart::Of(sensor, derived), leg, glide_height, settings_.SafetyAltitudeTerrain);
}

bool TerrainReach::ClearsTerrain(const GlideStart& start, DistanceBearing leg, double glide_height,
                                 double safety_height) const {
  if (!(leg.Distance > 0)) return true;
  const TerrainReader ground = terrain_.LockTerrain();
  const double left = start.Altitude - ground.GroundUnder(start.Position);
  const double clearance = std::clamp(left - kLevelTolerance, 0.0, safety_height);
  const GlidePath path =
      Follow(ground, start.Position, start.Altitude, leg.Bearing, glide_height / leg.Distance, clearance, leg.Distance);
  return path.OutOfReach && path.Distance >= leg.Distance;
}

std::vector<ReachPoint> TerrainReach::ComputeTerrainFootprint(const GlideStart& start, const GlidePolar& polar,
                                                              double mac_cready, double safety_height) const {
  constexpr int kBearings = 360;
  std::vector<ReachPoint> outline;
  outline.reserve(kBearings + 1);
  const TerrainReader ground = terrain_.LockTerrain();
  for (int bearing = 0; bearing < kBearings; ++bearing) {
    const double slope = GlideSlope(polar, mac_cready, start, bearing);
    const GlidePath path = Follow(ground, start.Position, start.Altitude, bearing, slope, safety_height, 0);
    const GeoPoint end =
        path.OutOfReach ? ProjectPositionOnSphere(start.Position, bearing, path.Distance) : path.Obstacle;
    outline.push_back({bearing, path.Distance, end});
  }
  outline.push_back({kBearings, outline.front().Distance, outline.front().Position});
  return outline;
}

}  // namespace orvane
