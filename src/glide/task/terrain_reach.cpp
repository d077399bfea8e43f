#include "glide/task/terrain_reach.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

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
// Below the terrain safety height, the glide may come this much closer to the ground than the aircraft is now, so
// that the ground under the aircraft itself does not count as an obstacle.
constexpr double kLevelTolerance = 5;

// The outline is bisected, in whole degrees, wherever two neighbouring points differ by more than this or by more
// than a share of the nearer one. A straight line between them then strays little from the ground in between.
constexpr double kOutlineSlack = 100;
constexpr double kOutlineShare = 0.05;
// What one fix may add to the outline and work out again, which bounds the time that it takes. The footprint's own
// points are worked out on every fix; those between them, oldest first, and new ones where neighbours differ most.
// So the outline settles within a few fixes, and no point of it is more than a few seconds old.
constexpr int kMostBisections = 16;
constexpr int kMostRenewals = 24;
// A point that has not been worked out again for this many fixes is dropped.
constexpr int kOldestPoint = 8;
// Bearings probed on each fix, evenly spread and turning by a degree a second, so that a spur narrower than the
// points on either side of it is found within half a minute. A probe that differs from its neighbours stays.
constexpr int kProbes = 12;

GeoPoint Between(GeoPoint from, GeoPoint to, double fraction) {
  return {from.Latitude + fraction * (to.Latitude - from.Latitude),
          WrapAngle180(from.Longitude + fraction * WrapAngle180(to.Longitude - from.Longitude))};
}

/// How much more two neighbouring points differ than a straight line between them may hide; 0 when they cannot be
/// split any further.
double Excess(const ReachPoint& a, const ReachPoint& b) {
  if (b.Bearing - a.Bearing <= 1) return 0;
  const double nearer = std::min(a.Distance, b.Distance);
  return std::max(std::abs(a.Distance - b.Distance) - std::max(kOutlineSlack, kOutlineShare * nearer), 0.0);
}

/// A point between two others that hardly differ from it adds nothing to the outline.
bool IsNeeded(const ReachPoint& before, const ReachPoint& point, const ReachPoint& after) {
  const auto differs = [](const ReachPoint& a, const ReachPoint& b) {
    return std::abs(a.Distance - b.Distance) >
           std::max(kOutlineSlack, kOutlineShare * std::min(a.Distance, b.Distance));
  };
  return differs(before, point) || differs(point, after);
}

}  // namespace

double TerrainReach::GlideSlope(const DerivedData& derived, double bearing) const {
  const double slope = polar_.Get()->SolveFinalGlide(flight_.MacCready, InWind({1, bearing}, derived)).Altitude;
  // A polar that cannot glide this way, or a solver that failed, gives no reach rather than an endless one.
  return slope > 0 ? slope : 0;
}

GlidePath TerrainReach::Follow(const TerrainReader& ground, GeoPoint from, double altitude, double bearing,
                               double slope, double clearance, double max_distance) const {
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

GlidePath TerrainReach::CheckFinalGlideThroughTerrain(const SensorData& sensor, const DerivedData& derived,
                                                      double bearing, double max_distance) const {
  const TerrainReader ground = terrain_.LockTerrain();
  return Follow(ground, sensor.FixPosition, derived.NavAltitude, bearing, GlideSlope(derived, bearing),
                settings_.SafetyAltitudeTerrain, max_distance);
}

bool TerrainReach::ClearsTerrain(const SensorData& sensor, const DerivedData& derived, DistanceBearing leg,
                                 double glide_height) const {
  if (!(leg.Distance > 0)) return true;
  const TerrainReader ground = terrain_.LockTerrain();
  const double left = derived.NavAltitude - ground.GroundUnder(sensor.FixPosition);
  const double clearance = std::clamp(left - kLevelTolerance, 0.0, double{settings_.SafetyAltitudeTerrain});
  const GlidePath path = Follow(ground, sensor.FixPosition, derived.NavAltitude, leg.Bearing,
                                glide_height / leg.Distance, clearance, leg.Distance);
  return path.OutOfReach && path.Distance >= leg.Distance;
}

void TerrainReach::ComputeTerrainFootprint(const SensorData& sensor, DerivedData& derived) const {
  const GeoPoint aircraft = sensor.FixPosition;
  const TerrainReader ground = terrain_.LockTerrain();
  const auto reach = [&](int bearing) {
    const GlidePath path = Follow(ground, aircraft, derived.NavAltitude, bearing, GlideSlope(derived, bearing),
                                  settings_.SafetyAltitudeTerrain, 0);
    const GeoPoint end = path.OutOfReach ? ProjectPositionOnSphere(aircraft, bearing, path.Distance) : path.Obstacle;
    return ReachPoint{bearing, path.Distance, end};
  };

  constexpr int kFootprintStep = 360 / (DerivedData::kFootprintPoints - 1);
  std::vector<ReachPoint> points;
  points.reserve(DerivedData::kFootprintPoints + derived.ReachOutline.size() + kMostBisections);
  for (int index = 0; index < DerivedData::kFootprintPoints; ++index) {
    const int bearing = index * kFootprintStep;
    points.push_back(bearing == 360 ? ReachPoint{360, points.front().Distance, points.front().Position}
                                    : reach(bearing));
    derived.GlideFootprint[index] = points.back().Position;
  }

  // The points between the footprint's from the last fix, the oldest of them worked out again.
  std::vector<ReachPoint> between;
  for (const ReachPoint& point : derived.ReachOutline) {
    if (point.Bearing % kFootprintStep != 0 && point.Age < kOldestPoint) {
      between.push_back({point.Bearing, point.Distance, point.Position, point.Age + 1});
    }
  }
  std::vector<ReachPoint*> oldest;
  for (ReachPoint& point : between) oldest.push_back(&point);
  const auto renewed = oldest.begin() + std::min<std::ptrdiff_t>(kMostRenewals, std::ssize(oldest));
  std::partial_sort(oldest.begin(), renewed, oldest.end(),
                    [](const ReachPoint* a, const ReachPoint* b) { return a->Age > b->Age; });
  for (auto point = oldest.begin(); point != renewed; ++point) **point = reach((*point)->Bearing);
  const int turn = static_cast<int>(std::fmod(std::max(sensor.FixTime, 0.0), 360.0 / kProbes));
  for (int probe = 0; probe < kProbes; ++probe) {
    const int bearing = turn + probe * 360 / kProbes;
    const bool known = bearing % kFootprintStep == 0 || std::ranges::count(between, bearing, &ReachPoint::Bearing);
    if (!known) between.push_back(reach(bearing));
  }
  std::ranges::sort(between, {}, &ReachPoint::Bearing);
  std::vector<ReachPoint> merged;
  merged.reserve(points.size() + between.size() + kMostBisections);
  std::ranges::merge(points, between, std::back_inserter(merged), {}, &ReachPoint::Bearing, &ReachPoint::Bearing);
  points.clear();
  for (std::size_t index = 0; index < merged.size(); ++index) {
    const bool footprint = merged[index].Bearing % kFootprintStep == 0;
    if (footprint || IsNeeded(points.back(), merged[index], merged[index + 1])) points.push_back(merged[index]);
  }

  for (int bisection = 0; bisection < kMostBisections; ++bisection) {
    double widest = 0;
    std::size_t split = 0;
    for (std::size_t index = 0; index + 1 < points.size(); ++index) {
      if (const double excess = Excess(points[index], points[index + 1]); excess > widest) {
        widest = excess;
        split = index;
      }
    }
    if (widest == 0) break;
    const int middle = (points[split].Bearing + points[split + 1].Bearing) / 2;
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(split) + 1, reach(middle));
  }
  derived.ReachOutline = std::move(points);
}

}  // namespace orvane
