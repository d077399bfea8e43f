#pragma once

#include "glide/flight/flight_statistics.h"
#include "glide/flight/snail_trail.h"
#include "glide/polar/active_polar.h"

namespace orvane {

struct Core;
struct Geodata;

/// The glide computer's long-lived objects. Each member may refer to those above it.
struct Glide {
  Glide(Core& core, Geodata& geodata);
  Glide(const Glide&) = delete;
  Glide& operator=(const Glide&) = delete;

  ActivePolar Polar;
  FlightStatistics Statistics;
  SnailTrail Trail;
};

}  // namespace orvane
