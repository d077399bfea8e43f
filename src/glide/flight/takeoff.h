#pragma once

#include <optional>

namespace orvane {

struct DerivedData;
struct SensorData;

enum class FlightChange { None, Takeoff, Landing };

/// Tells flight from standing on the ground by counting fast and slow fixes.
class TakeoffDetector {
 public:
  /// Sets `Flying` and `OnGround`. A fix is fast above `flying_speed` over the ground.
  FlightChange DetectTakeoffLanding(const SensorData& sensor, DerivedData& derived, double flying_speed, bool replay);

 private:
  void Count(const SensorData& sensor, const DerivedData& derived, double flying_speed);

  int flying_count_ = 0;
  int ground_count_ = 0;
};

/// Sets the altimeter to the height of the terrain, once in a run.
class QnhFinder {
 public:
  /// For each fix on the ground. Returns the QNH to use in place of `qnh` when the aircraft has stood long enough.
  std::optional<double> AutoQnh(const SensorData& sensor, const DerivedData& derived, double flying_speed, double qnh);

 private:
  int standing_count_ = 0;
};

}  // namespace orvane
