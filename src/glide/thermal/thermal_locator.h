#pragma once

#include <optional>
#include <vector>

#include "util/geo_point.h"

namespace orvane {

struct DerivedData;
struct SensorData;

struct ThermalSample {
  double Time = 0;
  GeoPoint Position;
  double Lift = 0;  ///< The netto vario.
};

/// Estimates where the core of the present thermal is. Calculation thread only.
class ThermalLocator {
 public:
  /// The step for each fix in flight: follows the thermal in `derived` while circling, and forgets it in cruise.
  void Update(const SensorData& sensor, DerivedData& derived);

  void Reset() { samples_.clear(); }
  void AddPoint(const ThermalSample& sample);
  /// The centre of the samples, drifted with the wind and weighted by lift and recency. Nothing with too few samples,
  /// with lift that sink nearly cancels, or when the centre would lie outside the circles the samples were taken on.
  std::optional<GeoPoint> EstimateThermal(double time, GeoPoint position, double wind_speed, double wind_bearing) const;

 private:
  std::vector<ThermalSample> samples_;  // Oldest first.
};

}  // namespace orvane
