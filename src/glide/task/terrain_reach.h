#pragma once

#include "util/geo_point.h"
#include "util/geometry.h"

namespace orvane {

class ActivePolar;
class Terrain;
class TerrainReader;
struct DerivedData;
struct FlightSettings;
struct SensorData;
struct Settings;

/// How a straight glide ends.
struct GlidePath {
  double Distance = 0;
  GeoPoint Obstacle;  ///< Where it comes down to the safety height above the ground; else the aircraft's position.
  bool OutOfReach = false;  ///< It met no ground as far as it was followed.
};

/// How far the aircraft can glide over the terrain, at the MacCready setting and in the wind. Any thread may use it.
class TerrainReach {
 public:
  TerrainReach(const Settings& settings, const FlightSettings& flight, const ActivePolar& polar, const Terrain& terrain)
      : settings_(settings), flight_(flight), polar_(polar), terrain_(terrain) {}

  /// Follows the glide for `max_distance`, or as far as it goes when that is 0.
  GlidePath CheckFinalGlideThroughTerrain(const SensorData& sensor, const DerivedData& derived, double bearing,
                                          double max_distance) const;

  /// Whether a straight glide along `leg`, losing `glide_height` over it, stays clear of the ground all the way: by
  /// the terrain safety height, or, where the aircraft is lower than that above the ground already, by what is left.
  bool ClearsTerrain(const SensorData& sensor, const DerivedData& derived, DistanceBearing leg,
                     double glide_height) const;

  /// Where the glide meets the ground on every bearing: the footprint every 18 degrees, and the outline between
  /// its points with as many more as it takes to follow the ground.
  void ComputeTerrainFootprint(const SensorData& sensor, DerivedData& derived) const;

 private:
  /// Metres of height lost per metre along `bearing`, at the MacCready setting; 0 when the polar cannot glide there.
  double GlideSlope(const DerivedData& derived, double bearing) const;
  GlidePath Follow(const TerrainReader& ground, GeoPoint from, double altitude, double bearing, double slope,
                   double clearance, double max_distance) const;

  const Settings& settings_;
  const FlightSettings& flight_;
  const ActivePolar& polar_;
  const Terrain& terrain_;
};

}  // namespace orvane
