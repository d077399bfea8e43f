#pragma once

#include <optional>

namespace orvane {

class GlidePolar;
class Terrain;
struct DerivedData;
struct SensorData;

/// Works out how the aircraft moves through the air from one fix to the next.
class MotionEstimator {
 public:
  /// False, with only the heading set, while the aircraft stands in still air.
  bool ComputeHeadingAndAttitude(const SensorData& sensor, DerivedData& derived);
  void ComputeGpsVario(const SensorData& sensor, DerivedData& derived, bool replay);

 private:
  struct Sample {
    double Time;
    double Value;
  };

  /// Moves `last` on to `now` and returns the difference, or nothing unless time has advanced.
  static std::optional<Sample> Advance(std::optional<Sample>& last, Sample now);

  std::optional<Sample> last_heading_;
  std::optional<Sample> last_altitude_;
};

/// With the energy height: what slowing down to the speed of best glide would gain.
void ComputeNavAltitude(const SensorData& sensor, DerivedData& derived, const GlidePolar& polar, bool prefer_baro);
void ComputeTerrainHeight(const SensorData& sensor, DerivedData& derived, const Terrain& terrain);
void ComputeMaxHeightGain(DerivedData& derived);
void PredictPosition(const SensorData& sensor, DerivedData& derived, double seconds_ahead);

}  // namespace orvane
