#include "glide/thermal/thermal_locator.h"

#include <algorithm>
#include <cmath>

#include "core/derived_data.h"
#include "core/sensor_data.h"
#include "util/geometry.h"

namespace orvane {
namespace {

constexpr std::size_t kCapacity = 60;
constexpr std::size_t kFewestSamples = 5;
constexpr double kDecayPerSecond = 0.025;
/// Sink pushes the estimate away, but only gently.
constexpr double kStrongestSink = -0.1;
constexpr double kMetresPerDegree = ToRadians(1) * kEarthRadius;

/// The share of the lift's weight that must remain once the sink has been taken from it. Below it, the estimate
/// hangs on the difference of two nearly equal sums.
constexpr double kLeastNetShare = 0.5;
/// An estimate may lie this much beyond the farthest sample, for the rounding of the sums.
constexpr double kPositionTolerance = 1;  // metres

double Recency(double age) { return RoundToInt(100 * std::exp(-kDecayPerSecond * age)); }
double LiftWeight(const ThermalSample& sample) { return RoundToInt(10 * std::max(sample.Lift, kStrongestSink)); }

}  // namespace

void ThermalLocator::Update(const SensorData& sensor, DerivedData& derived) {
  std::optional<GeoPoint> core;
  if (derived.Circling) {
    // A climb without an estimate of its own must not trace its source from the last thermal's.
    if (samples_.empty()) derived.ThermalEstimatePosition = {};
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

  // Each sample is moved on by the wind since it was taken, and held in metres east and north of the glider.
  struct Drifted {
    double East;
    double North;
    double Recency;
    double Lift;
  };
  const double drift_north = -wind_speed * std::cos(ToRadians(wind_bearing));
  const double drift_east = -wind_speed * std::sin(ToRadians(wind_bearing));
  const double metres_per_degree_east = kMetresPerDegree * std::cos(ToRadians(position.Latitude));
  std::vector<Drifted> drifted;
  drifted.reserve(samples_.size());
  double recency_sum = 0;
  double centre_east = 0;
  double centre_north = 0;
  for (const ThermalSample& sample : samples_) {
    const double age = time - sample.Time;
    const Drifted at{
        WrapAngle180(sample.Position.Longitude - position.Longitude) * metres_per_degree_east + age * drift_east,
        (sample.Position.Latitude - position.Latitude) * kMetresPerDegree + age * drift_north, Recency(age),
        LiftWeight(sample)};
    drifted.push_back(at);
    recency_sum += at.Recency;
    centre_east += at.Recency * at.East;
    centre_north += at.Recency * at.North;
  }
  if (recency_sum <= 0) return std::nullopt;
  centre_east /= recency_sum;
  centre_north /= recency_sum;

  // The lift moves the estimate from the centre of the circles towards the stronger side.
  double net = 0;
  double gross = 0;
  double east = 0;
  double north = 0;
  double radius = 0;
  for (const Drifted& at : drifted) {
    const double weight = at.Recency * at.Lift;
    net += weight;
    gross += std::abs(weight);
    east += weight * (at.East - centre_east);
    north += weight * (at.North - centre_north);
    radius = std::max(radius, std::hypot(at.East - centre_east, at.North - centre_north));
  }
  // Where sink nearly cancels the lift, the quotient below is the ratio of two small numbers and can fall anywhere.
  if (net < 1 || net < kLeastNetShare * gross) return std::nullopt;
  east /= net;
  north /= net;
  if (std::hypot(east, north) > radius + kPositionTolerance) return std::nullopt;

  east += centre_east;
  north += centre_north;
  return ProjectPositionOnSphere(position, ToDegrees(std::atan2(east, north)), std::hypot(east, north));
}

}  // namespace orvane
