#include "glide/thermal/thermal_locator.h"

#include <algorithm>
#include <cmath>

#include "core/derived_data.h"
#include "core/geometry.h"
#include "core/sensor_data.h"

namespace orvane {
namespace {

constexpr std::size_t kCapacity = 60;
constexpr std::size_t kFewestSamples = 5;
constexpr double kDecayPerSecond = 0.025;
/// Sink pushes the estimate away, but only gently.
constexpr double kStrongestSink = -0.1;
constexpr double kMetresPerDegree = ToRadians(1) * kEarthRadius;

double Weight(const ThermalSample& sample, double age) {
  const double recency = RoundToInt(100 * std::exp(-kDecayPerSecond * age));
  return recency * RoundToInt(10 * std::max(sample.Lift, kStrongestSink));
}

}  // namespace

void ThermalLocator::Update(const SensorData& sensor, DerivedData& derived) {
  std::optional<GeoPoint> core;
  if (derived.Circling) {
    AddPoint({sensor.FixTime, sensor.FixPosition, derived.NettoVario});
    core = EstimateThermal(sensor.FixTime, sensor.FixPosition, derived.WindSpeed, derived.WindBearing);
  } else {
    Reset();
  }
  // The last position stays, because the thermal's source is traced from it after the climb.
  if (core) derived.ThermalEstimatePosition = *core;
  derived.ThermalEstimateW = core ? 1 : 0;
  derived.ThermalEstimateR = core ? 1 : -1;
}

void ThermalLocator::AddPoint(const ThermalSample& sample) {
  if (!samples_.empty() && sample.Time < samples_.back().Time) Reset();
  if (samples_.size() == kCapacity) samples_.erase(samples_.begin());
  samples_.push_back(sample);
}

std::optional<GeoPoint> ThermalLocator::EstimateThermal(double time, GeoPoint position, double wind_speed,
                                                        double wind_bearing) const {
  if (samples_.size() < kFewestSamples) return std::nullopt;

  const double drift_north = -wind_speed * std::cos(ToRadians(wind_bearing));
  const double drift_east = -wind_speed * std::sin(ToRadians(wind_bearing));
  const double metres_per_degree_east = kMetresPerDegree * std::cos(ToRadians(position.Latitude));
  double north = 0;
  double east = 0;
  double total = 0;
  for (const ThermalSample& sample : samples_) {
    const double age = time - sample.Time;
    const double weight = Weight(sample, age);
    const double degrees_east = WrapAngle180(sample.Position.Longitude - position.Longitude);
    north += weight * ((sample.Position.Latitude - position.Latitude) * kMetresPerDegree + age * drift_north);
    east += weight * (degrees_east * metres_per_degree_east + age * drift_east);
    total += weight;
  }
  if (total < 1) return std::nullopt;
  return ProjectPositionOnSphere(position, ToDegrees(std::atan2(east, north)), std::hypot(east, north) / total);
}

}  // namespace orvane
