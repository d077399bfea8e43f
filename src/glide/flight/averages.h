#pragma once

#include <array>
#include <optional>

namespace orvane {

struct DerivedData;
struct SensorData;

/// The climb and the netto vario over the last half minute.
class ClimbAverager {
 public:
  void ComputeAverages30s(const SensorData& sensor, DerivedData& derived);

 private:
  static constexpr int kSeconds = 30;

  struct Sample {
    double Altitude = 0;
    double Netto = 0;
    double Vario = 0;
  };

  void Record(int second, const Sample& sample);
  double Mean(double Sample::*value) const;

  std::array<Sample, kSeconds> ring_;
  int oldest_ = 0;
  std::optional<int> last_second_;
};

/// These two measure from where the latest climb began.
void ComputeAverageClimb(const SensorData& sensor, DerivedData& derived);
void ComputeThermalGain(const SensorData& sensor, DerivedData& derived);

/// For the fix at which a cruise begins. True when the climb that has ended was a real thermal.
bool ComputeLastThermalStats(DerivedData& derived);

}  // namespace orvane
