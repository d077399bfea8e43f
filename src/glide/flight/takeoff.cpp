/*
 * Counts fast and slow fixes to recognise takeoff and landing, and works out an altimeter setting
 * while the aircraft stands. Takeoff needs the flying count to pass 10, but landing waits until it
 * is back at 0, so a brief slow spell does not end a flight. The terrain fields and AltitudeAGL
 * have to be up to date before either class runs.
 */
#include "glide/flight/takeoff.h"

#include <algorithm>

#include "core/derived_data.h"
#include "core/sensor_data.h"
#include "util/atmosphere.h"

namespace orvane {
namespace {

constexpr int kFixesToBeSure = 10;
constexpr int kFixesToLand = 60;
constexpr int kMostGroundFixes = 30;
// In a strong wind a glider can hang still over the ground.
constexpr double kSurelyAirborneHeight = 300;

}  // namespace

FlightChange TakeoffDetector::DetectTakeoffLanding(const SensorData& sensor, DerivedData& derived, double flying_speed,
                                                   bool replay) {
  if (!sensor.NoFix) Count(sensor, derived, flying_speed);

  const bool standing = ground_count_ > kFixesToBeSure;
  if (!standing || replay) derived.OnGround = false;
  if (derived.Flying) {
    derived.Flying = flying_count_ > 0;
    return derived.Flying ? FlightChange::None : FlightChange::Landing;
  }
  if (standing) derived.OnGround = true;
  derived.Flying = flying_count_ > kFixesToBeSure;
  return derived.Flying ? FlightChange::Takeoff : FlightChange::None;
}

void TakeoffDetector::Count(const SensorData& sensor, const DerivedData& derived, double flying_speed) {
  if (sensor.GroundSpeed > flying_speed) {
    // The cap bounds the wait for a landing: after a long flight, 60 slow fixes near the ground
    // bring the count to 0.
    flying_count_ = std::min(flying_count_ + 1, kFixesToLand);
    ground_count_ = 0;
    return;
  }
  const bool high = derived.TerrainValid && derived.AltitudeAGL >= kSurelyAirborneHeight;
  // High above the terrain a slow fix leaves the flying count alone, though it still adds to the
  // ground count.
  if (!high) flying_count_ = std::max(flying_count_ - 1, 0);
  ground_count_ = std::min(ground_count_ + 1, kMostGroundFixes);
}

std::optional<double> QnhFinder::AutoQnh(const SensorData& sensor, const DerivedData& derived, double flying_speed,
                                         double qnh) {
  // Once ten slow fixes in a row have been counted the count stays there, so a QNH is returned a
  // single time.
  if (standing_count_ == kFixesToBeSure) return std::nullopt;
  if (sensor.NoFix || !sensor.BarometricAltitude || !derived.TerrainValid) return std::nullopt;

  standing_count_ = sensor.GroundSpeed < flying_speed ? standing_count_ + 1 : 0;
  if (standing_count_ < kFixesToBeSure) return std::nullopt;
  return ComputeQnh(*sensor.BarometricAltitude, derived.TerrainAltitude, qnh);
}

}  // namespace orvane
