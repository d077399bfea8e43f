#pragma once

#include "util/geo_point.h"
#include "util/geometry.h"

namespace orvane {

// Airspace is defined on the WGS84 ellipsoid, and there the sphere of the rest of the program is wrong by up to half a
// percent: 500 m on a radius of 100 km. So the borders of airspace are placed and measured along its geodesics.

/// The point `distance` metres from `from` along the geodesic that leaves it at `bearing` degrees.
GeoPoint ProjectPositionOnEllipsoid(GeoPoint from, double bearing, double distance);

/// The length of the shortest geodesic, and the bearing at which it leaves `from`, from 0 up to 360. The bearing of two
/// equal positions is 0.
DistanceBearing ComputeEllipsoidDistanceBearing(GeoPoint from, GeoPoint to);
double ComputeEllipsoidDistance(GeoPoint from, GeoPoint to);

/// How many times longer a degree of longitude is than a degree of latitude, at this latitude.
double EllipsoidEastScale(double latitude);

/// A distance on the sphere is within this share of the same distance on the ellipsoid, either way; in truth within
/// 0.6 percent.
constexpr double kSphereDistanceError = 0.01;

}  // namespace orvane
