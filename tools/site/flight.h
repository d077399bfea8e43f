#pragma once

#include <string>

#include "site/landscape.h"

namespace orvane {

struct FlightPlan {
  /// The places to fly over, between the launch at home and the landing there.
  Path Route;
  /// Seconds after midnight UTC.
  int TakeOffTime = 0;
  /// The pilot stays up near home until the flight has lasted this many seconds.
  int LeastDuration = 0;
};

/// The IGC file of a glider that is towed up, climbs in thermals which drift with the wind, and glides home.
std::string InventFlight(const Landscape& land, const FlightPlan& plan);

}  // namespace orvane
