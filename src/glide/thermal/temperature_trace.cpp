#include "glide/thermal/temperature_trace.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/derived_data.h"
#include "core/sensor_data.h"
#include "util/geometry.h"

namespace orvane {
namespace {

constexpr int kLevelCount = TemperatureProfile::kLevelCount;
constexpr int kLevelHeight = TemperatureProfile::kLevelHeight;
constexpr double kDryLapseRate = 0.00974;  // kelvin per metre
/// Thermals end where they are no longer this much warmer than the air around them.
constexpr double kUsefulWarmth = 1.6;
constexpr double kLeastGradient = 0.001;  // kelvin per level
/// Perfectly dry air has no dew point.
constexpr double kLowestHumidity = 0.1;
/// A reading further from 0 degrees Celsius than this is a fault of the probe.
constexpr double kTemperatureLimit = 100;

double DewPoint(double humidity, double temperature) {
  constexpr double kMagnusA = 7.5;
  constexpr double kMagnusB = 237.3;
  const double vapour = std::log10(std::clamp(humidity, kLowestHumidity, 100.0) / 100) +
                        kMagnusA * temperature / (temperature + kMagnusB);
  return kMagnusB * vapour / (kMagnusA - vapour);
}

void AddTemperatureSample(TemperatureTraceLevel& level, double humidity, double temperature) {
  const double share = level.Count == 0 ? 1 : 0.5;
  level.Temperature = std::lerp(level.Temperature, temperature, share);
  level.DewPoint = std::lerp(level.DewPoint, DewPoint(humidity, temperature), share);
  ++level.Count;
}

/// Thermals are followed this far above the data at most: a gradient measured over one level says little of the air far
/// above it. The cloud base is looked for further, since gliders keep below it.
constexpr double kMostLevelsAboveThermals = 1;
constexpr double kMostLevelsAboveCloudBase = kLevelCount;

/// Where `quantity` reaches 0 on the line through this level and the next. The line is followed beyond them only at the
/// top of the data, by `most_above` levels at most.
std::optional<double> FindCrossing(const TemperatureProfile& profile, int level, double most_above,
                                   double (*quantity)(const TemperatureTraceLevel&)) {
  const auto has_data = [&](int i) { return i < kLevelCount && profile.Levels[i].Count > 0; };
  if (!has_data(level) || !has_data(level + 1)) return std::nullopt;

  const double here = quantity(profile.Levels[level]);
  const double gradient = quantity(profile.Levels[level + 1]) - here;
  if (std::abs(gradient) < kLeastGradient) return std::nullopt;
  const double levels_up = -here / gradient;
  if (levels_up <= 0 || (levels_up > 1 && has_data(level + 2)) || levels_up > 1 + most_above) return std::nullopt;
  return (level + levels_up) * kLevelHeight;
}

std::optional<double> ComputeThermalHeightAtLevel(const TemperatureProfile& profile, int level) {
  return FindCrossing(profile, level, kMostLevelsAboveThermals,
                      [](const TemperatureTraceLevel& at) { return at.ThermalIndex() + kUsefulWarmth; });
}

std::optional<double> ComputeCloudBaseAtLevel(const TemperatureProfile& profile, int level) {
  return FindCrossing(profile, level, kMostLevelsAboveCloudBase,
                      [](const TemperatureTraceLevel& at) { return at.DryTemperature - at.DewPoint; });
}

}  // namespace

void TemperatureTrace::UpdateTemperatureTrace(const SensorData& sensor, const DerivedData& derived) {
  if (!derived.Flying || !sensor.HasTemperature() || !sensor.HasHumidity()) return;
  const int level = TruncateToInt(std::max(sensor.GpsAltitude, 0.0)) / kLevelHeight;
  if (level >= kLevelCount || std::abs(*sensor.AirTemperature) > kTemperatureLimit) return;

  const ScopedLock lock(mutex_);
  const int previous = std::exchange(last_level_, level);
  if (std::abs(level - previous) != 1) return;

  const int crossed = std::max(level, previous);
  ground_altitude_ = derived.TerrainAltitude;
  AddTemperatureSample(profile_.Levels[crossed], *sensor.Humidity, *sensor.AirTemperature);
  ComputeThermalIndex(crossed);
  EstimateHeights();
}

double TemperatureTrace::ForecastTemperature() const {
  const ScopedLock lock(mutex_);
  return profile_.ForecastTemperature;
}

void TemperatureTrace::ApplyForecastTemperature(double temperature) {
  const ScopedLock lock(mutex_);
  profile_.ForecastTemperature = temperature;
  Reforecast();
}

void TemperatureTrace::ShiftForecastTemperature(double delta) {
  const ScopedLock lock(mutex_);
  profile_.ForecastTemperature += delta;
  Reforecast();
}

TemperatureProfile TemperatureTrace::Snapshot() const {
  const ScopedLock lock(mutex_);
  return profile_;
}

void TemperatureTrace::Reforecast() {
  for (int level = 0; level < kLevelCount; ++level) ComputeThermalIndex(level);

  EstimateHeights();
}

void TemperatureTrace::ComputeThermalIndex(int level) {
  profile_.Levels[level].DryTemperature =
      profile_.ForecastTemperature - (level * kLevelHeight - ground_altitude_) * kDryLapseRate;
}

// The whole trace answers, whichever level was crossed last: a glider that descends to land through a low inversion has
// not lowered the thermals it climbed in.
void TemperatureTrace::EstimateHeights() {
  profile_.TraceThermalHeight.reset();
  profile_.TraceCloudBase.reset();
  for (int level = kLevelCount - 1; level >= 0; --level) {
    if (!profile_.TraceThermalHeight) profile_.TraceThermalHeight = ComputeThermalHeightAtLevel(profile_, level);
    if (!profile_.TraceCloudBase) profile_.TraceCloudBase = ComputeCloudBaseAtLevel(profile_, level);
  }
}

}  // namespace orvane
