/*
 * Guards the chart series with one mutex, which each public method takes for its whole length. The
 * mutex is not taken twice, as no method here calls another, and a new one must keep to that.
 */
#include "glide/flight/flight_statistics.h"

#include <algorithm>

namespace orvane {
namespace {

// 5400 seconds become 1.5; a time before take-off counts as 0.
double Hours(double seconds) { return std::max(0.0, seconds / 3600); }

}  // namespace

void FlightStatistics::AddThermalClimb(double average_climb) {
  const ScopedLock lock(mutex_);
  fits_.ThermalClimbs.UpdateY(average_climb);
}

void FlightStatistics::AddAltitude(double flight_time, double altitude) {
  const ScopedLock lock(mutex_);
  fits_.Altitudes.Update(Hours(flight_time), altitude);
}

void FlightStatistics::AddClimbStart(double flight_time, double altitude) {
  const ScopedLock lock(mutex_);
  fits_.ClimbStarts.Update(Hours(flight_time), altitude);
}

bool FlightStatistics::HasCruised() const {
  const ScopedLock lock(mutex_);
  return fits_.CruiseStarts.Count > 0;
}

void FlightStatistics::AddCruiseStart(double flight_time, double altitude) {
  const ScopedLock lock(mutex_);
  fits_.CruiseStarts.Update(Hours(flight_time), altitude);
}

double FlightStatistics::MeanThermalClimb() const {
  const ScopedLock lock(mutex_);
  // The thermals are evenly spaced in x, so the middle of the line is their mean.
  return fits_.ThermalClimbs.MidY;
}

void FlightStatistics::ResetThermalClimbs() {
  const ScopedLock lock(mutex_);
  // The altitude series stay, as they cover the whole flight.
  fits_.ThermalClimbs.Reset();
}

void FlightStatistics::ResetFlightStatistics() {
  const ScopedLock lock(mutex_);
  // The list is written out by hand: a series added to FlightFits but not here would survive the
  // reset.
  for (LineFit* fit : {&fits_.ThermalClimbs, &fits_.SpareA, &fits_.SpareB, &fits_.Altitudes, &fits_.ClimbStarts,
                       &fits_.CruiseStarts}) {
    fit->Reset();
  }
}

FlightFits FlightStatistics::Fits() const {
  const ScopedLock lock(mutex_);
  // Copied under the lock, so the caller gets all series from the same moment and can read them
  // without holding up the writers.
  return fits_;
}

void FlightStatistics::Restore(const FlightFits& fits) {
  const ScopedLock lock(mutex_);
  fits_ = fits;
}

}  // namespace orvane
