/*
 * Traces a thermal back to the place on the ground that feeds it and remembers that place. The
 * column is followed down and upwind from the estimated core, in even steps of altitude, until the
 * terrain stands higher than the column. `EstimateThermalSource` takes the core, climb and wind
 * from the derived data and stores the result among the recent sources.
 */
#include "glide/thermal/thermal_sources.h"

#include <algorithm>
#include <cmath>

#include "core/derived_data.h"
#include "core/sensor_data.h"
#include "geodata/terrain/terrain.h"
#include "util/geometry.h"

namespace orvane {
namespace {

constexpr double kWeakestClimb = 1;
constexpr int kDescentSteps = 10;

}  // namespace

std::optional<ThermalBase> EstimateThermalBase(const ThermalColumn& column, const Terrain& terrain) {
  // This also keeps the division by the climb below away from zero.
  if (column.Climb < kWeakestClimb) return std::nullopt;

  const auto position_at = [&](double altitude) {
    // Air lower in the column left from further upwind. With a climb of 2 and wind of 5, a point
    // 100 lower is 50 seconds earlier and so 250 towards the wind's bearing.
    const double rise_time = (column.Altitude - altitude) / column.Climb;
    return ProjectPositionOnSphere(column.Position, column.WindBearing, rise_time * column.WindSpeed);
  };
  const double step = column.Altitude / kDescentSteps;
  const GeoPoint one_step_down = position_at(column.Altitude - step);
  const TerrainReader reader =
      terrain.LockTerrain({std::abs(one_step_down.Latitude - column.Position.Latitude) / 2,
                           std::abs(WrapAngle180(one_step_down.Longitude - column.Position.Longitude)) / 2});

  GeoPoint base;
  for (int i = 0; i <= kDescentSteps; ++i) {
    const double altitude = column.Altitude - i * step;
    base = position_at(altitude);
    // Unknown ground does not stop the descent. From 1000 over ground at 340, the test first holds
    // at 300, and the base is then placed for 340 itself.
    if (const std::optional<int> ground = reader.LookupTerrainHeight(base); ground && *ground > altitude) {
      base = position_at(*ground);
      break;
    }
  }
  // Looked up afresh, because the base may have moved since the loop's own lookup.
  const std::optional<int> ground = reader.LookupTerrainHeight(base);
  if (!ground) return std::nullopt;
  return ThermalBase{base, static_cast<double>(*ground)};
}

void EstimateThermalSource(const SensorData& sensor, DerivedData& derived, const Terrain& terrain) {
  // A default position means that this climb gave no estimate.
  if (derived.ThermalEstimatePosition == GeoPoint{}) return;
  const std::optional<ThermalBase> base =
      EstimateThermalBase({derived.ThermalEstimatePosition, derived.NavAltitude, derived.LastThermalAverage,
                           derived.WindSpeed, derived.WindBearing},
                          terrain);
  if (!base || base->GroundAltitude <= 0) return;

  // Orders empty slots before filled ones and older sources before newer, so the minimum is a free
  // slot, or else the oldest source.
  const auto replaced_sooner = [](const auto& a, const auto& b) { return b && (!a || a->Time < b->Time); };
  *std::min_element(derived.ThermalSources.begin(), derived.ThermalSources.end(), replaced_sooner) =
      ThermalSource{base->Position, base->GroundAltitude, derived.LastThermalAverage, sensor.FixTime};
}

}  // namespace orvane
