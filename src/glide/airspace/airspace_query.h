#pragma once

#include <array>
#include <optional>

#include "glide/airspace/airspace.h"

namespace orvane {

struct DerivedData;
struct SensorData;
struct Settings;

/// The altitude that is compared with airspace limits: the barometric one when there is one, else that of the GPS.
double AirspaceAltitude(const SensorData& sensor);

/// The pilot's choice of classes and altitudes, applied to one state of the aircraft. Make one for each frame or query.
class AirspaceFilter {
 public:
  AirspaceFilter(const Settings& settings, const SensorData& sensor, const DerivedData& derived);

  /// Limits above the ground are measured from the terrain under the aircraft.
  AltitudeBand BandOf(const Airspace& airspace) const { return airspace.BandOver(terrain_altitude_); }
  bool IsAirspaceAltitudeVisible(const Airspace& airspace) const;
  /// Whether the map draws it: its class is displayed and its altitudes are visible.
  bool IsDrawn(const Airspace& airspace) const;
  bool IsWarnedOf(const Airspace& airspace) const;

 private:
  const Settings& settings_;
  double altitude_;
  double terrain_altitude_;
};

struct NearestAirspace {
  const Airspace* Space;  ///< Points into the list that was searched.
  double Distance;        ///< To the border, negative inside.
  double Bearing;         ///< To the nearest point of the border.
};

/// Among the classes that warn, within 100 km. One that contains the position comes before any other. Only airspace at
/// `altitude` counts, or without an altitude what the filter finds visible.
std::optional<NearestAirspace> FindNearestAirspace(const AirspaceList& airspaces, const AirspaceFilter& filter,
                                                   GeoPoint position, std::optional<double> altitude = std::nullopt);

/// The first circle or area that warns, is visible and contains the position; null when there is none.
const Airspace* FindAirspaceCircleAt(const AirspaceList& airspaces, const AirspaceFilter& filter, GeoPoint position,
                                     bool drawn_only);
const Airspace* FindAirspaceAreaAt(const AirspaceList& airspaces, const AirspaceFilter& filter, GeoPoint position,
                                   bool drawn_only);

/// A vertical cut through the air along a line.
struct AirspaceSection {
  static constexpr int kSize = 16;
  /// By height and then by position.
  using Cells = std::array<std::array<std::optional<AirspaceClass>, kSize>, kSize>;

  std::array<GeoPoint, kSize> Positions;
  std::array<double, kSize> TerrainAltitudes{};  ///< Under each position; 0 where unknown.
  std::array<double, kSize> Heights{};
};

/// Where several airspaces hold a cell, it gets the class of the last.
AirspaceSection::Cells ScanAirspaceAlongLine(const AirspaceList& airspaces, const AirspaceSection& section);

}  // namespace orvane
