#pragma once

#include <string>

#include "site/spot.h"

namespace orvane {

/// A danger area, for a task to pass close by.
inline constexpr Spot kRangeCentre{0, 24};
inline constexpr double kRangeRadius = 3.5;

/// The OpenAir text of the country's airspace.
std::string InventAirspace();
/// The same with this many airspaces in all: small circles and polygons at all heights, scattered over the country.
std::string InventCrowdedAirspace(int count);

}  // namespace orvane
