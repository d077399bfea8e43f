#pragma once

#include <array>
#include <mutex>
#include <optional>

#include "platform/lock_order.h"

namespace orvane {

struct DerivedData;
struct SensorData;

/// Degrees Celsius. A level has no data while its Count is 0.
struct TemperatureTraceLevel {
  double Temperature = 0;
  double DewPoint = 0;
  double DryTemperature = 0;  ///< Of air that has risen from the ground at the forecast temperature.
  int Count = 0;

  double ThermalIndex() const { return Temperature - DryTemperature; }
};

struct TemperatureProfile {
  static constexpr int kLevelCount = 100;
  static constexpr int kLevelHeight = 100;

  double ForecastTemperature = 25;
  std::array<TemperatureTraceLevel, kLevelCount> Levels;  ///< Level i is at i x kLevelHeight.
  /// The highest crossings in the whole trace.
  std::optional<double> TraceThermalHeight;
  std::optional<double> TraceCloudBase;
};

/// The air's temperature and dew point by altitude, and what they say of thermals and cloud. Thread-safe.
class TemperatureTrace {
 public:
  /// The step for each fix. A level is sampled as the aircraft passes through it.
  void UpdateTemperatureTrace(const SensorData& sensor, const DerivedData& derived);

  double ForecastTemperature() const;
  void ApplyForecastTemperature(double temperature);
  void ShiftForecastTemperature(double delta);

  TemperatureProfile Snapshot() const;

 private:
  void Reforecast() REQUIRES(mutex_);
  void ComputeThermalIndex(int level) REQUIRES(mutex_);
  void EstimateHeights() REQUIRES(mutex_);

  mutable PrivateMutex mutex_{"temperature trace"};
  TemperatureProfile profile_ GUARDED_BY(mutex_);
  double ground_altitude_ GUARDED_BY(mutex_) = 0;
  int last_level_ GUARDED_BY(mutex_) = 0;
};

}  // namespace orvane
