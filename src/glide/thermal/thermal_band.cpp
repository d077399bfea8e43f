/*
 * Builds a profile of climb rate against height for the thermals flown. Each new fix while
 * circling adds its vario reading to the band for its height, as a sum and a count from which a
 * mean can be formed. The scale runs from zero to `MaxThermalHeight` and is stretched when a climb
 * goes above it.
 */
#include "glide/thermal/thermal_band.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/derived_data.h"
#include "core/sensor_data.h"
#include "util/geometry.h"

namespace orvane {
namespace {

constexpr int kBands = DerivedData::kThermalBands;
constexpr double kSmallestScale = 1;

/// Raises the top of the scale by whole bands until it takes in `height`, and moves the samples to their new bands.
void GrowScale(DerivedData& derived, double height) {
  const double old_top = derived.MaxThermalHeight;
  const double start = std::max(old_top, kSmallestScale);
  const double step = start / kBands;
  // Whole steps of the old scale are added: from a top of 1000, a height of 1001 raises it by one
  // band.
  const double top = start + step * std::ceil(std::max(0.0, height - start) / step);

  const auto counts = std::exchange(derived.ThermalBandCount, {});
  const auto sums = std::exchange(derived.ThermalBand, {});
  for (int band = 0; band < kBands; ++band) {
    // A band keeps its height, not its number: when the top doubles, band 4 moves to band 2.
    // Several old bands may land in one, hence the `+=`.
    const int moved = std::clamp(RoundToInt(band * old_top / top), 0, band);
    derived.ThermalBandCount[moved] += counts[band];
    derived.ThermalBand[moved] += sums[band];
  }
  derived.MaxThermalHeight = top;
}

}  // namespace

void ThermalBandRecorder::ComputeThermalBand(const SensorData& sensor, DerivedData& derived, double break_off_height) {
  // The time is stored even when the fix is skipped, so after a jump back recording resumes with
  // the next later fix.
  if (sensor.FixTime <= std::exchange(last_time_, sensor.FixTime)) return;

  const double height = derived.NavAltitude - break_off_height - derived.TerrainAltitude;
  if (height < 0) return;
  if (derived.MaxThermalHeight == 0) derived.MaxThermalHeight = height;
  if (!derived.Circling || derived.Average30s < 0) return;

  if (height > derived.MaxThermalHeight) GrowScale(derived, height);
  // Rounding puts a height at the very top in band `kBands`, one past the end, so it is held to
  // the last.
  const int band =
      std::min(RoundToInt(kBands * height / std::max(derived.MaxThermalHeight, kSmallestScale)), kBands - 1);
  derived.ThermalBand[band] += derived.Vario;
  ++derived.ThermalBandCount[band];
}

}  // namespace orvane
