#pragma once

#include "util/geo_point.h"

namespace orvane {

// The truth about the WGS84 ellipsoid, on which airspace is defined, straight from the geodesy library.

/// The metres of a degree along the equator.
constexpr double kEquatorMetresPerDegree = 111'319.49079327357;

GeoPoint GeodesicDestination(GeoPoint from, double bearing, double metres);
double GeodesicDistance(GeoPoint from, GeoPoint to);
/// At `from`, from 0 up to 360.
double GeodesicBearing(GeoPoint from, GeoPoint to);

}  // namespace orvane
