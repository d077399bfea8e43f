/*
 * Solves the direct and inverse geodesic problems on WGS84 with GeographicLib, with angles in
 * degrees and lengths in metres.
 */
#include "support/geodesics.h"

#include <GeographicLib/Geodesic.hpp>

#include <cmath>

namespace orvane {

GeoPoint GeodesicDestination(GeoPoint from, double bearing, double metres) {
  GeoPoint to;
  GeographicLib::Geodesic::WGS84().Direct(from.Latitude, from.Longitude, bearing, metres, to.Latitude, to.Longitude);
  return to;
}

double GeodesicDistance(GeoPoint from, GeoPoint to) {
  double metres = 0;
  GeographicLib::Geodesic::WGS84().Inverse(from.Latitude, from.Longitude, to.Latitude, to.Longitude, metres);
  return metres;
}

double GeodesicBearing(GeoPoint from, GeoPoint to) {
  double bearing = 0, arrival = 0;
  GeographicLib::Geodesic::WGS84().Inverse(from.Latitude, from.Longitude, to.Latitude, to.Longitude, bearing, arrival);
  // The library gives azimuths from -180 to 180, so due west comes as -90 and is returned as 270.
  return bearing < 0 ? bearing + 360 : bearing;
}

}  // namespace orvane
