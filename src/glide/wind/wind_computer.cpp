#include "glide/wind/wind_computer.h"

#include "core/flight_data.h"
#include "core/geometry.h"
#include "core/settings.h"
#include "core/startup_log.h"

namespace orvane {
namespace {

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
  const std::lock_guard lock(mutex_);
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
  const std::lock_guard lock(mutex_);
  circling_.SetCirclingMode(derived.Circling);
}

void WindComputer::AddSample(const SensorData& sensor, DerivedData& derived) {
  if (!Uses(settings_, WindSource::Circling)) return;
  const std::lock_guard lock(mutex_);
  if (const auto estimate = circling_.AddSample({sensor.FixTime, sensor.GroundSpeed, sensor.GroundTrack})) {
    SubmitWind(sensor, derived, *estimate);
  }
}

void WindComputer::NewAltitude(const SensorData& sensor, DerivedData& derived) {
  if (settings_.AutoWind == WindSource::Manual) return;
  const std::lock_guard lock(mutex_);
  Publish(history_.UpdateAltitude(sensor.FixTime, sensor.GpsAltitude), derived);
}

void WindComputer::ApplyWindEstimate(double speed, double bearing, int quality) {
  const FlightData::Access data = flight_data_.Lock();
  const std::lock_guard lock(mutex_);
  SubmitWind(data.Sensor, data.Derived, {WindVector::From(speed, bearing), quality});
}

void WindComputer::LoadWindFromRegistry(StartupLog& log) {
  log.WriteStartupLog("Load wind from registry");
  const FlightData::Access data = flight_data_.Lock();
  data.Derived.WindSpeed = settings_.WindSpeed.StoredNumber();
  data.Derived.WindBearing = WrapAngle360(settings_.WindBearing.StoredNumber());
}

void WindComputer::SaveWindToRegistry() {
  const FlightData::Access data = flight_data_.Lock();
  settings_.WindSpeed.Save(RoundToInt(data.Derived.WindSpeed));
  settings_.WindBearing.Save(RoundToInt(data.Derived.WindBearing));
  ApplyWindEstimate(data.Derived.WindSpeed, data.Derived.WindBearing);
}

std::optional<WindVector> WindComputer::GetWind(double time, double altitude) const {
  const std::lock_guard lock(mutex_);
  return history_.GetWind(time, altitude);
}

void WindComputer::SubmitWind(const SensorData& sensor, DerivedData& derived, const WindEstimate& estimate) {
  Publish(history_.AddMeasurement(estimate, sensor.FixTime, sensor.GpsAltitude), derived);
}

}  // namespace orvane
