#pragma once

namespace orvane {

struct DerivedData;
struct SensorData;

/// Sorts the climb rates by height into the thermal band of DerivedData. Calculation thread only.
class ThermalBandRecorder {
 public:
  /// Heights count from `break_off_height` above the terrain.
  void ComputeThermalBand(const SensorData& sensor, DerivedData& derived, double break_off_height);

 private:
  double last_time_ = 0;
};

}  // namespace orvane
