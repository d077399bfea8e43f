/*
 * Solves geodesics on WGS84 with GeographicLib, in degrees and metres: Direct finds the end point,
 * Inverse the length and the starting bearing.
 */
#include "glide/airspace/ellipsoid.h"

#include <GeographicLib/Geodesic.hpp>

#include <cmath>

namespace orvane {
namespace {

const GeographicLib::Geodesic& Wgs84() { return GeographicLib::Geodesic::WGS84(); }

}  // namespace

GeoPoint ProjectPositionOnEllipsoid(GeoPoint from, double bearing, double distance) {
  double latitude = 0, longitude = 0;
  Wgs84().Direct(from.Latitude, from.Longitude, bearing, distance, latitude, longitude);
  return {latitude, WrapAngle180(longitude)};
}

DistanceBearing ComputeEllipsoidDistanceBearing(GeoPoint from, GeoPoint to) {
  double distance = 0, bearing = 0, arrival = 0;
  Wgs84().Inverse(from.Latitude, from.Longitude, to.Latitude, to.Longitude, distance, bearing, arrival);
  // The library's azimuths run from -180 to 180, so -90 becomes 270. Equal positions have no
  // direction and get 0.
  return {distance, distance > 0 ? WrapAngle360(bearing) : 0};
}

double ComputeEllipsoidDistance(GeoPoint from, GeoPoint to) {
  double distance = 0;
  Wgs84().Inverse(from.Latitude, from.Longitude, to.Latitude, to.Longitude, distance);
  return distance;
}

double EllipsoidEastScale(double latitude) {
  // The radius of the parallel over the radius of curvature of the meridian.
  const double squared_eccentricity = Wgs84().Flattening() * (2 - Wgs84().Flattening());
  const double sine = std::sin(ToRadians(latitude));
  // About 1.0067 at the equator, where a degree of longitude is slightly the longer, and about
  // 0.501 at 60 degrees.
  return std::cos(ToRadians(latitude)) * (1 - squared_eccentricity * sine * sine) / (1 - squared_eccentricity);
}

}  // namespace orvane
