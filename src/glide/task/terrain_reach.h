#pragma once

#include <cstdint>
#include <vector>

#include "core/derived_data.h"
#include "util/geo_point.h"
#include "util/geometry.h"

namespace orvane {

class ActivePolar;
class GlidePolar;
class Terrain;
class TerrainReader;
struct FlightSettings;
struct SensorData;
struct Settings;

/// How a straight glide ends.
struct GlidePath {
  double Distance = 0;
  GeoPoint Obstacle;  ///< Where it comes down to the safety height above the ground; else the aircraft's position.
  bool OutOfReach = false;  ///< It met no ground as far as it was followed.
};

/// Where a glide starts and the air it flies in, copied from one fix so that any thread may work on it.
struct GlideStart {
  GeoPoint Position;
  double Altitude = 0;  ///< Navigation altitude.
  double WindSpeed = 0;
  double WindBearing = 0;  ///< Where the wind blows from.

  static GlideStart Of(const SensorData& sensor, const DerivedData& derived);
};

/// How far the aircraft can glide over the terrain, at the MacCready setting and in the wind. Any thread may use it;
/// each call takes the terrain's lock for as long as it runs.
class TerrainReach {
 public:
  TerrainReach(const Settings& settings, const FlightSettings& flight, const ActivePolar& polar, const Terrain& terrain)
      : settings_(settings), flight_(flight), polar_(polar), terrain_(terrain) {}

  /// Changes whenever another terrain comes into force.
  std::uint64_t TerrainGeneration() const;

  /// Follows the glide for `max_distance`, or as far as it goes when that is 0.
  GlidePath CheckFinalGlideThroughTerrain(const SensorData& sensor, const DerivedData& derived, double bearing,
                                          double max_distance) const;

  /// Whether a straight glide along `leg`, losing `glide_height` over it, stays clear of the ground all the way: by
  /// the terrain safety height, or, where the aircraft is lower than that above the ground already, by what is left.
  bool ClearsTerrain(const SensorData& sensor, const DerivedData& derived, DistanceBearing leg,
                     double glide_height) const;
  /// The same from a copy, with the safety height given.
  bool ClearsTerrain(const GlideStart& start, DistanceBearing leg, double glide_height, double safety_height) const;

  /// Where the glide at `mac_cready`, down to `safety_height` above the ground, meets it on every whole degree: 361
  /// points, from north round to north again.
  std::vector<ReachPoint> ComputeTerrainFootprint(const GlideStart& start, const GlidePolar& polar, double mac_cready,
                                                  double safety_height) const;

 private:
  const Settings& settings_;
  const FlightSettings& flight_;
  const ActivePolar& polar_;
  const Terrain& terrain_;
};

}  // namespace orvane
