#pragma once

#include "core/geo_point.h"

namespace orvane {

class ActivePolar;
class Terrain;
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

  /// Follows the glide for `max_distance`, or down to the sea when that is 0.
  GlidePath CheckFinalGlideThroughTerrain(const SensorData& sensor, const DerivedData& derived, double bearing,
                                          double max_distance) const;

  /// `screen_extent` is how far the map shows, in metres. A glide that is clear so far ends well off the screen.
  void ComputeTerrainFootprint(const SensorData& sensor, DerivedData& derived, double screen_extent) const;

 private:
  const Settings& settings_;
  const FlightSettings& flight_;
  const ActivePolar& polar_;
  const Terrain& terrain_;
};

}  // namespace orvane
