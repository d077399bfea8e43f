/*
 * Switches between climb and cruise once the fixes have spoken for the other mode long enough.
 * Update smooths the turn rate, compares what it suggests with the present mode, and keeps the
 * first dissenting fix as the candidate. BeginOtherMode then dates the new mode from that
 * candidate, not from the fix that confirmed it.
 */
#include "glide/flight/circling.h"

#include <cmath>

#include "core/derived_data.h"
#include "core/sensor_data.h"
#include "glide/flight/filters.h"
#include "util/geometry.h"

namespace orvane {
namespace {

constexpr double kCirclingTurnRate = 4;  // degrees per second
constexpr double kConfirmationTime = 15;

// Counts fixes, not seconds, and uses the mode from before this fix. Straight flight while still
// in climb mode counts as cruise: 30 circling and 90 cruise passes give 25 percent.
void UpdateCirclingPercentage(DerivedData& derived, double turn_rate) {
  (derived.Circling && turn_rate > kCirclingTurnRate ? derived.CirclingPassCount : derived.CruisePassCount) += 1;
  const double passes = derived.CirclingPassCount + derived.CruisePassCount;
  derived.PercentCircling = passes > 1 ? 100 * derived.CirclingPassCount / passes : 0;
}

}  // namespace

CirclingDetector::Result CirclingDetector::Update(const SensorData& sensor, DerivedData& derived, bool obey_switch) {
  const double turn_rate = MeasureTurnRate(sensor, derived);
  UpdateCirclingPercentage(derived, turn_rate);

  const bool switched = obey_switch && (sensor.ExternalCruiseTrigger || sensor.ExternalClimbTrigger);
  // The cruise trigger wins when both are set; with neither set, the turn rate decides.
  const bool looks_like_climb = switched ? !sensor.ExternalCruiseTrigger : turn_rate >= kCirclingTurnRate;
  const bool steady_climb = derived.Circling && !candidate_;

  if (looks_like_climb == derived.Circling) {
    // One fix that agrees with the present mode discards the candidate, so the confirmation time
    // must pass without a break.
    candidate_.reset();
    return {.SteadyClimb = steady_climb};
  }
  if (!candidate_ || sensor.FixTime < candidate_->Time) {
    candidate_ = {sensor.FixTime, sensor.FixPosition, derived.NavAltitude};
  }
  // A candidate from time 100 is confirmed at 116, not yet at 115. The switch needs no waiting,
  // but still takes its start from the candidate set above.
  if (switched || sensor.FixTime - candidate_->Time > kConfirmationTime) return BeginOtherMode(derived);
  return {.SteadyClimb = steady_climb};
}

double CirclingDetector::MeasureTurnRate(const SensorData& sensor, DerivedData& derived) {
  constexpr double kGain = 0.3;
  if (last_track_ && sensor.FixTime > last_track_->Time) {
    const double turn = WrapAngle180(sensor.GroundTrack - last_track_->Bearing);
    derived.TrackTurnRate = turn / (sensor.FixTime - last_track_->Time);
    // Filtered with its sign, so that turns to alternate sides cancel out. From 0, a steady 12
    // degrees per second gives 3.6 and then 6.12, past the threshold at the second fix.
    filtered_turn_rate_ = LowPassFilter(filtered_turn_rate_, derived.TrackTurnRate, kGain);
  }
  last_track_ = {sensor.FixTime, sensor.GroundTrack};
  return std::abs(filtered_turn_rate_);
}

CirclingDetector::Result CirclingDetector::BeginOtherMode(DerivedData& derived) {
  const Candidate start = *candidate_;
  candidate_.reset();
  derived.Circling = !derived.Circling;
  if (derived.Circling) {
    derived.ClimbStartTime = start.Time;
    derived.ClimbStartPosition = start.Position;
    derived.ClimbStartAltitude = start.Altitude + derived.EnergyHeight;
    return {.Change = ModeChange::ClimbBegan, .StartAltitude = start.Altitude};
  }
  // The climb's start stays as it was, because ComputeLastThermalStats measures the ended climb
  // between the two marks.
  derived.CruiseStartTime = start.Time;
  derived.CruiseStartPosition = start.Position;
  derived.CruiseStartAltitude = start.Altitude;
  return {.Change = ModeChange::CruiseBegan, .StartAltitude = start.Altitude};
}

}  // namespace orvane
