/*
 * Averages the climb and netto over a ring of one sample per second, and measures the gain of the
 * latest climb from its start. The thermal figures rest on the start and end marks that
 * CirclingDetector leaves in the derived data, so they need its update for the fix first.
 */
#include "glide/flight/averages.h"

#include "core/derived_data.h"
#include "core/sensor_data.h"
#include "glide/flight/filters.h"
#include "util/geometry.h"

namespace orvane {
namespace {

double GainSinceClimbStart(const DerivedData& derived, double altitude) {
  // ClimbStartAltitude already includes the energy height of its time, so the present one is added
  // to compare like with like.
  return altitude + derived.EnergyHeight - derived.ClimbStartAltitude;
}

}  // namespace

void ClimbAverager::ComputeAverages30s(const SensorData& sensor, DerivedData& derived) {
  constexpr double kGain = 0.5;
  Record(TruncateToInt(sensor.FixTime), {derived.NavAltitude, sensor.NettoRate.value_or(derived.NettoVario),
                                         sensor.VarioRate.value_or(derived.Vario)});

  const Sample& newest = ring_[(oldest_ + kSeconds - 1) % kSeconds];
  // Thirty samples span 29 intervals: a rise from 1000 to 1058 is a climb of 2. Record has just
  // run, so oldest_ is the slot to be overwritten next and the one before it is the newest.
  const double climb =
      sensor.HasVario() ? Mean(&Sample::Vario) : (newest.Altitude - ring_[oldest_].Altitude) / (kSeconds - 1);
  derived.Average30s = LowPassFilter(derived.Average30s, climb, kGain);
  derived.NettoAverage30s = LowPassFilter(derived.NettoAverage30s, Mean(&Sample::Netto), kGain);
}

void ClimbAverager::Record(int second, const Sample& sample) {
  const bool continues = last_second_ && second >= *last_second_ && second - kSeconds < *last_second_;
  // A gap of 3 seconds writes the sample three times, which keeps one slot per second; a second
  // fix within the same second writes none. The first fix, a step back in time or a gap of 30
  // seconds or more fills the whole ring.
  for (int slots = continues ? second - *last_second_ : kSeconds; slots > 0; --slots) {
    ring_[oldest_] = sample;
    oldest_ = (oldest_ + 1) % kSeconds;
  }
  last_second_ = second;
}

double ClimbAverager::Mean(double Sample::*value) const {
  double sum = 0;
  for (const Sample& sample : ring_) sum += sample.*value;
  return sum / kSeconds;
}

void ComputeAverageClimb(const SensorData& sensor, DerivedData& derived) {
  // An equal time is refused here because it would divide by zero.
  if (!derived.ClimbStartTime || *derived.ClimbStartTime >= sensor.FixTime) return;
  derived.AverageThermal =
      GainSinceClimbStart(derived, derived.NavAltitude) / (sensor.FixTime - *derived.ClimbStartTime);
}

void ComputeThermalGain(const SensorData& sensor, DerivedData& derived) {
  if (!derived.ClimbStartTime || *derived.ClimbStartTime > sensor.FixTime) return;
  derived.ThermalGain = GainSinceClimbStart(derived, derived.NavAltitude);
}

bool ComputeLastThermalStats(DerivedData& derived) {
  constexpr double kShortestThermal = 60;
  // A cruise start that is empty or older than the climb fails this test, so the time divided by
  // below is positive.
  if (!derived.ClimbStartTime || !(derived.CruiseStartTime > derived.ClimbStartTime)) return false;
  derived.LastThermalTime = *derived.CruiseStartTime - *derived.ClimbStartTime;
  derived.LastThermalGain = GainSinceClimbStart(derived, derived.CruiseStartAltitude);
  derived.LastThermalAverage = derived.LastThermalGain / derived.LastThermalTime;
  return derived.LastThermalAverage > 0 && derived.LastThermalTime > kShortestThermal;
}

}  // namespace orvane
