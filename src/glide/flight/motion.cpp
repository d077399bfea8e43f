/*
 * Works out heading, attitude, climb rates, heights and a short look-ahead from each fix, and
 * writes them into DerivedData. The estimator remembers the last heading and altitude samples, and
 * the turn rate and GPS climb both come from the differences Advance returns. The free functions
 * keep no state of their own beyond what stands in DerivedData. Results feed one another: the
 * climb needs the navigation altitude, the pitch needs both varios, and the energy height may use
 * the estimated airspeed, so a step run before its inputs works with earlier figures.
 */
#include "glide/flight/motion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/derived_data.h"
#include "core/sensor_data.h"
#include "geodata/terrain/terrain.h"
#include "glide/polar/glide_polar.h"
#include "util/geometry.h"

namespace orvane {
namespace {

constexpr double kGravity = 9.81;

}  // namespace

std::optional<MotionEstimator::Sample> MotionEstimator::Advance(std::optional<Sample>& last, Sample now) {
  // The second sentence of a fix repeats its time; what it brings counts towards the next difference.
  if (last && now.Time == last->Time) return std::nullopt;
  // The new sample is stored even when time has run backwards, so differences resume at the next
  // fix instead of waiting for the old time to be passed.
  const auto before = last;
  last = now;
  if (!before || now.Time < before->Time) return std::nullopt;
  return Sample{now.Time - before->Time, now.Value - before->Value};
}

bool MotionEstimator::ComputeHeadingAndAttitude(const SensorData& sensor, DerivedData& derived) {
  derived.Heading = sensor.GroundTrack;
  // With neither ground speed nor wind there is no direction to work out. The heading sample is
  // not moved on either, so the next difference spans the pause.
  if (sensor.GroundSpeed <= 0 && derived.WindSpeed <= 0) return false;

  const double track = ToRadians(sensor.GroundTrack);
  const double wind = ToRadians(derived.WindBearing);
  // The bearing is where the wind comes from, so adding its vector to the ground vector gives
  // motion through the air. Track 0 at 30 with wind 10 from 90 gives east 10, north 30 and a
  // heading of about 18 degrees.
  const double east = sensor.GroundSpeed * std::sin(track) + derived.WindSpeed * std::sin(wind);
  const double north = sensor.GroundSpeed * std::cos(track) + derived.WindSpeed * std::cos(wind);
  if (derived.Flying) derived.Heading = WrapAngle360(ToDegrees(std::atan2(east, north)));
  if (const auto turn = Advance(last_heading_, {sensor.FixTime, derived.Heading})) {
    // Wrapping takes the short way round: from 350 to 10 in 2 seconds is 20 degrees, not -340, so
    // the rate is 10 degrees per second.
    derived.TurnRate = WrapAngle180(turn->Value) / turn->Time;
  }

  constexpr double kStepsPerMetre = 10;
  // Scaling the square by 100 makes the integer root count tenths: 10 east and 30 north give
  // 100000, root 316, airspeed 31.6.
  const auto squared_steps = TruncateToInt(kStepsPerMetre * kStepsPerMetre * (east * east + north * north));
  const double airspeed = IntegerSqrt(static_cast<std::uint32_t>(squared_steps)) / kStepsPerMetre;
  derived.TrueAirspeedEstimate = airspeed;
  // In a balanced turn the tangent of the bank is speed times turn rate over gravity: 30 m/s at 10
  // degrees per second gives about 28 degrees.
  derived.BankAngle = ToDegrees(std::atan(airspeed * ToRadians(derived.TurnRate) / kGravity));
  // A total-energy vario leaves out the climb that comes from the stick.
  derived.PitchAngle = ToDegrees(std::atan2(derived.GpsVario - derived.Vario, airspeed));
  return true;
}

void MotionEstimator::ComputeGpsVario(const SensorData& sensor, DerivedData& derived, bool replay) {
  if (const auto climb = Advance(last_altitude_, {sensor.FixTime, derived.NavAltitude})) {
    derived.GpsVario = climb->Value / climb->Time;
  }
  derived.Vario = replay ? derived.GpsVario : sensor.VarioRate.value_or(derived.GpsVario);
}

void ComputeNavAltitude(const SensorData& sensor, DerivedData& derived, const GlidePolar& polar, bool prefer_baro) {
  derived.NavAltitude = prefer_baro ? sensor.BarometricAltitude.value_or(sensor.GpsAltitude) : sensor.GpsAltitude;

  double airspeed = derived.TrueAirspeedEstimate;
  double best_glide_speed = polar.BestGlideSpeed();
  if (sensor.HasAirspeed && sensor.AirspeedIndicated > 0) {
    airspeed = sensor.AirspeedTrue;
    // The ratio of true to indicated airspeed carries the best glide speed over to true airspeed.
    // The test above keeps the divisor positive.
    best_glide_speed *= sensor.AirspeedTrue / sensor.AirspeedIndicated;
  }
  // Slowing from 40 to 30 m/s gives (1600 - 900) / 19.62, about 36 m. Below best glide speed the
  // result is 0.
  derived.EnergyHeight = std::max(0.0, airspeed * airspeed - best_glide_speed * best_glide_speed) / (2 * kGravity);
}

void ComputeTerrainHeight(const SensorData& sensor, DerivedData& derived, const Terrain& terrain) {
  const auto height = terrain.LookupTerrainHeight(sensor.FixPosition);
  // A missing or negative height counts as no terrain. AltitudeAGL then equals the navigation
  // altitude, so it means height above ground only while TerrainValid is set.
  derived.TerrainValid = height && *height >= 0;
  derived.TerrainAltitude = derived.TerrainValid ? *height : 0;
  derived.AltitudeAGL = derived.NavAltitude - derived.TerrainAltitude;
}

void ComputeMaxHeightGain(DerivedData& derived) {
  if (!derived.Flying) return;
  // A reset leaves 0 in place of a lowest point.
  derived.MinAltitude =
      derived.MinAltitude > 0 ? std::min(derived.MinAltitude, derived.NavAltitude) : derived.NavAltitude;
  // The low point is updated first, so a new low measures a gain of 0 and the earlier best stays.
  derived.MaxHeightGain = std::max(derived.MaxHeightGain, derived.NavAltitude - derived.MinAltitude);
}

void PredictPosition(const SensorData& sensor, DerivedData& derived, double seconds_ahead) {
  // A circling aircraft is taken to stay where it is, while its predicted altitude still changes.
  const double distance = derived.Circling ? 0 : seconds_ahead * sensor.GroundSpeed;
  derived.PredictedPosition = ProjectPositionOnSphere(sensor.FixPosition, sensor.GroundTrack, distance);
  // Airspace is judged by the barometer, whichever altitude the pilot navigates by.
  derived.PredictedAltitude =
      sensor.BarometricAltitude.value_or(derived.NavAltitude) + seconds_ahead * derived.Average30s;
}

}  // namespace orvane
