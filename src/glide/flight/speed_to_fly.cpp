/*
 * Estimates the movement of the air, derives a speed to fly from it, and collects sink readings by
 * airspeed. Outside block mode ComputeSpeedToFly reads NettoVario, so ComputeNettoVario has to
 * come first. The speed to fly is smoothed against its own last value in DerivedData, where the
 * polar sums build up too.
 */
#include "glide/flight/speed_to_fly.h"

#include <algorithm>
#include <cmath>

#include "core/derived_data.h"
#include "core/sensor_data.h"
#include "core/settings.h"
#include "glide/flight/filters.h"
#include "glide/polar/glide_polar.h"
#include "util/geometry.h"

namespace orvane {
namespace {

/// Until the finish is nearly within reach, the lower the aircraft is the weaker the climb it should accept.
double RiskedMacCready(const DerivedData& derived, const Settings& settings, double mac_cready) {
  constexpr double kNearlyOnFinalGlide = -120;
  if (derived.TaskAltitudeDifference > kNearlyOnFinalGlide) return mac_cready;
  // This is the height left above the break-off height: 1500 over terrain at 400 with a break-off
  // of 300 leaves 800.
  const double working_height = derived.NavAltitude - settings.SafetyAltitudeBreakOff - derived.TerrainAltitude;
  return ClimbRateAtHeight(working_height, derived.MaxThermalHeight, mac_cready, settings.RiskGamma);
}

}  // namespace

void ComputeNettoVario(const SensorData& sensor, DerivedData& derived, const GlidePolar& polar, bool replay) {
  if (sensor.NettoRate && !replay) {
    derived.NettoVario = *sensor.NettoRate;
    return;
  }
  const double speed = sensor.HasAirspeed && !replay ? sensor.AirspeedIndicated : sensor.GroundSpeed;
  const double vario = replay ? derived.Vario : sensor.VarioRate.value_or(derived.Vario);
  // Sink counts as negative here, so a vario of 1.3 with a sink rate of -0.7 means air rising at
  // 2.0.
  derived.NettoVario = vario - polar.SinkRateAtLoad(speed, sensor.LoadFactor.value_or(1));
}

void ComputeSpeedToFly(const SensorData& sensor, DerivedData& derived, const GlidePolar& polar,
                       const Settings& settings, double mac_cready) {
  const double wanted_climb = RiskedMacCready(derived, settings, mac_cready);
  if (derived.Vario > wanted_climb) {
    const double load_factor = std::max(GlidePolar::kLeastLoadFactor, sensor.LoadFactor.value_or(1));
    // The speed for least sink grows with the root of the load: a load factor of 1.44 raises it by
    // 1.2. This branch skips the filter, so the change takes effect at once.
    derived.SpeedToFly = std::sqrt(load_factor) * polar.MinSinkSpeed();
    return;
  }

  // Thermals drift with the wind, so it matters only on the way to a place on the ground.
  const GlideLeg ahead{100, sensor.GroundTrack, derived.FinalGlide ? derived.WindSpeed : 0, derived.WindBearing};
  // Outside block mode sinking air calls for more speed: a wanted climb of 2 in air of -1 gives a
  // setting of 3.
  const double ring_setting = settings.BlockSpeedToFly ? wanted_climb : wanted_climb - derived.NettoVario;
  constexpr double kGain = 0.4;
  derived.SpeedToFly = LowPassFilter(derived.SpeedToFly, polar.SolveFinalGlide(ring_setting, ahead).Speed, kGain);
}

void AccumulatePolarSamples(const SensorData& sensor, DerivedData& derived, const GlidePolar& polar) {
  static_assert(GlidePolar::kSpeedLimit <= DerivedData::kPolarSpeeds);
  constexpr double kSteadyLoad = 0.25;
  if (!sensor.HasAirspeed || !sensor.VarioRate || derived.Circling) return;
  const int speed = RoundToInt(sensor.AirspeedIndicated);
  // The rounded speed becomes an array index below, so it has to be positive and under the polar's
  // top speed.
  if (speed <= 0 || speed >= polar.MaxSpeed() || sensor.AirspeedTrue <= 0) return;
  if (std::abs(sensor.LoadFactor.value_or(1) - 1) > kSteadyLoad) return;

  // The sink is reduced to indicated airspeed so that samples from different altitudes can be
  // summed: -0.9 at 25 indicated and 30 true counts as -0.75.
  derived.PolarSinkSum[speed] += sensor.AirspeedIndicated / sensor.AirspeedTrue * *sensor.VarioRate;
  ++derived.PolarSampleCount[speed];
}

}  // namespace orvane
