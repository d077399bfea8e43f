/*
 * Derives three glide ratios, smoothing each with its own gain: over the ground between fixes,
 * through the air from the instruments, and over the whole cruise so far. Height lost counts as
 * positive, so sinking gives a positive ratio and climbing a negative one.
 */
#include "glide/flight/glide_ratios.h"

#include "core/derived_data.h"
#include "core/sensor_data.h"
#include "glide/flight/filters.h"
#include "util/geometry.h"

namespace orvane {
namespace {

constexpr double kGroundGain = 0.1;
constexpr double kVarioGain = 0.3;
constexpr double kCruiseGain = 0.5;

}  // namespace

void GlideRatioMeter::ComputeGlideRatio(const SensorData& sensor, DerivedData& derived) {
  const Reference here{sensor.FixTime, sensor.FixPosition, derived.NavAltitude};
  if (!reference_ || here.Time < reference_->Time) reference_ = here;
  // Fixes less than a second after the reference leave it in place, so a fast receiver's short
  // steps add up before they are measured.
  if (here.Time >= reference_->Time + 1) {
    derived.GlideRatio = FilterGlideRatio(derived.GlideRatio, ComputeDistance(reference_->Position, here.Position),
                                          reference_->Altitude - here.Altitude, kGroundGain);
    reference_ = here;
  }

  // From 1000, an airspeed of 30 and a vario of -1 give a slope of 0.0007 + 0.01, a ratio of about
  // 93. Without either instrument the filter starts over.
  derived.VarioGlideRatio =
      sensor.VarioRate && sensor.HasAirspeed
          ? FilterGlideRatio(derived.VarioGlideRatio, sensor.AirspeedIndicated, -*sensor.VarioRate, kVarioGain)
          : kUnknownGlideRatio;
}

void ComputeCruiseGlideRatio(const SensorData& sensor, DerivedData& derived) {
  if (derived.Circling) return;
  // Later cruises get their start from CirclingDetector, so this runs only before the first climb
  // has ended.
  if (!derived.CruiseStartTime) {
    derived.CruiseStartTime = sensor.FixTime;
    derived.CruiseStartPosition = sensor.FixPosition;
    derived.CruiseStartAltitude = derived.NavAltitude;
    return;
  }
  derived.CruiseGlideRatio =
      FilterGlideRatio(derived.CruiseGlideRatio, ComputeDistance(derived.CruiseStartPosition, sensor.FixPosition),
                       derived.CruiseStartAltitude - derived.NavAltitude, kCruiseGain);
}

}  // namespace orvane
