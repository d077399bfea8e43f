/*
 * Feeds fixes to the zig-zag and circling estimators, files their estimates in the wind history
 * and writes the mean wind that comes back to the derived data. The calculation steps write to the
 * caller's record, while the pilot's winds end in SetWind, which edits the shared one. The mutex
 * guards both estimators and the history; SubmitWind expects its caller to hold it.
 */
#include "glide/wind/wind_computer.h"

#include "core/flight_data.h"
#include "core/settings.h"
#include "core/startup_log.h"
#include "util/geometry.h"

namespace orvane {
namespace {

// Both lets either estimator run. Manual matches neither source, so it stops the two of them.
bool Uses(const Settings& settings, WindSource source) {
  const WindSource chosen = settings.AutoWind;
  return chosen == source || chosen == WindSource::Both;
}

void Publish(const std::optional<WindVector>& wind, DerivedData& derived) {
  if (!wind) return;
  derived.WindSpeed = wind->Speed();
  derived.WindBearing = wind->Bearing();
}

}  // namespace

WindComputer::WindComputer(Settings& settings, FlightData& flight_data)
    : settings_(settings), flight_data_(flight_data) {}

void WindComputer::EstimateZigZagWind(const SensorData& sensor, DerivedData& derived, double min_sink_speed) {
  if (!Uses(settings_, WindSource::ZigZag) || !sensor.HasAirspeed) return;
  const ScopedLock lock(mutex_);
  const std::optional<WindEstimate> estimate = zigzag_.EstimateZigZagWind(
      {sensor.FixTime, sensor.AirspeedTrue, sensor.GroundSpeed, sensor.GroundTrack},
      {derived.Flying, derived.Circling, derived.TurnRate, sensor.LoadFactor.value_or(1), min_sink_speed},
      WindVector::From(derived.WindSpeed, derived.WindBearing));
  if (!estimate) return;
  // A zig-zag estimate weighs as much as two circles.
  SubmitWind(sensor, derived, *estimate);
  SubmitWind(sensor, derived, *estimate);
}

void WindComputer::SetCirclingMode(const DerivedData& derived) {
  const ScopedLock lock(mutex_);
  // The setting is not checked here, so the analyser already knows the mode if its use is switched
  // on in mid-climb.
  circling_.SetCirclingMode(derived.Circling);
}

void WindComputer::AddSample(const SensorData& sensor, DerivedData& derived) {
  if (!Uses(settings_, WindSource::Circling)) return;
  const ScopedLock lock(mutex_);
  if (const auto estimate = circling_.AddSample({sensor.FixTime, sensor.GroundSpeed, sensor.GroundTrack})) {
    SubmitWind(sensor, derived, *estimate);
  }
}

void WindComputer::NewAltitude(const SensorData& sensor, DerivedData& derived) {
  if (settings_.AutoWind == WindSource::Manual) return;
  const ScopedLock lock(mutex_);
  Publish(history_.UpdateAltitude(sensor.FixTime, sensor.GpsAltitude), derived);
}

void WindComputer::ApplyWindEstimate(double speed, double bearing, int quality) {
  // Copied before the mutex is taken, and edited by SetWind after it is released, so the mutex is
  // not held during either access to the flight data.
  auto [sensor, derived] = flight_data_.Copy();
  {
    const ScopedLock lock(mutex_);
    SubmitWind(sensor, derived, {WindVector::From(speed, bearing), quality});
  }
  // When the history gives nothing to publish, as for a manual wind of 35 m/s, this sets the
  // copied wind again.
  SetWind(derived.WindSpeed, derived.WindBearing);
}

void WindComputer::LoadWindFromRegistry(StartupLog& log) {
  log.WriteStartupLog("Load wind from registry");
  // Goes round the history, so GetWind does not learn of the stored wind.
  SetWind(settings_.WindSpeed.StoredNumber(), WrapAngle360(settings_.WindBearing.StoredNumber()));
}

void WindComputer::SaveWindToRegistry() {
  const DerivedData derived = flight_data_.CopyDerived();
  // Whole numbers are stored, but the unrounded wind is applied: 7.6 m/s is saved as 8 and enters
  // the history as 7.6.
  settings_.WindSpeed.Save(RoundToInt(derived.WindSpeed));
  settings_.WindBearing.Save(RoundToInt(derived.WindBearing));
  ApplyWindEstimate(derived.WindSpeed, derived.WindBearing);
}

void WindComputer::SetWind(double speed, double bearing) {
  flight_data_.EditByPilot([speed, bearing](DerivedData& derived) {
    derived.WindSpeed = speed;
    derived.WindBearing = bearing;
  });
}

std::optional<WindVector> WindComputer::GetWind(double time, double altitude) const {
  const ScopedLock lock(mutex_);
  return history_.GetWind(time, altitude);
}

std::optional<WindVector> WindComputer::GetWindOverFlight(double time, double altitude) const {
  const ScopedLock lock(mutex_);
  return history_.GetWindOverFlight(time, altitude);
}

void WindComputer::SubmitWind(const SensorData& sensor, DerivedData& derived, const WindEstimate& estimate) {
  Publish(history_.AddMeasurement(estimate, sensor.FixTime, sensor.GpsAltitude), derived);
}

}  // namespace orvane
