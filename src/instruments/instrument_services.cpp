#include "instruments/instrument_services.h"

#include "core/flight_data.h"
#include "glide/polar/active_polar.h"
#include "util/atmosphere.h"

namespace orvane {
namespace {

// Ten knots, where the dials of instruments end, is a little more than the 5 m/s that can be set here.
constexpr double kHighestMacCready = 5.15;

}  // namespace

double InstrumentServices::ToQnhAltitude(double pressure_altitude) const {
  return PressureAltitudeToQnhAltitude(pressure_altitude, Conditions.Qnh);
}

void InstrumentServices::AdoptMacCready(double mac_cready) const {
  if (mac_cready >= 0 && mac_cready <= kHighestMacCready) Conditions.MacCready = mac_cready;
}

void InstrumentServices::AdoptBallast(double fraction) const {
  if (fraction >= 0 && fraction <= 1 && Conditions.Ballast.Exchange(fraction) != fraction) Polar.SetBallast();
}

void InstrumentServices::AdoptBugs(double factor) const {
  if (factor >= FlightSettings::kMinBugs && factor <= 1 && Conditions.Bugs.Exchange(factor) != factor) {
    Polar.SetBallast();
  }
}

}  // namespace orvane
