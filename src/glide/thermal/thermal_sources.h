#pragma once

#include <optional>

#include "util/geo_point.h"

namespace orvane {

class Terrain;
struct DerivedData;
struct SensorData;

/// A column of rising air that leans with the wind.
struct ThermalColumn {
  GeoPoint Position;
  double Altitude = 0;
  double Climb = 0;
  double WindSpeed = 0;
  double WindBearing = 0;
};

struct ThermalBase {
  GeoPoint Position;
  double GroundAltitude = 0;
};

/// Where the column meets the ground. Nothing for a weak thermal or over unknown terrain.
std::optional<ThermalBase> EstimateThermalBase(const ThermalColumn& column, const Terrain& terrain);

/// Adds the source of the thermal just left to `ThermalSources`, in place of the oldest when they are full.
void EstimateThermalSource(const SensorData& sensor, DerivedData& derived, const Terrain& terrain);

}  // namespace orvane
