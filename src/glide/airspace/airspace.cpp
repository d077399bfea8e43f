#include "glide/airspace/airspace.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "glide/airspace/ellipsoid.h"
#include "util/atmosphere.h"

namespace orvane {
namespace {

ScreenBounds ComputeCircleBounds(const AirspaceCircle& circle) {
  const GeoPoint centre = circle.Centre;
  // Those of a circle on the sphere that is surely larger.
  const double arc = circle.Radius * (1 + kSphereDistanceError) / kEarthRadius;
  const double half_height = ToDegrees(arc);
  const bool holds_pole = std::abs(centre.Latitude) + half_height >= 90;
  const double half_width =
      holds_pole ? 360 : ToDegrees(std::asin(std::min(1.0, std::sin(arc) / std::cos(ToRadians(centre.Latitude)))));
  return {.West = centre.Longitude - half_width,
          .South = centre.Latitude - half_height,
          .East = centre.Longitude + half_width,
          .North = centre.Latitude + half_height};
}

ScreenBounds ComputeAreaBounds(const AirspaceArea& area) {
  const GeoPoint first = area.Points.front();
  ScreenBounds bounds{first.Longitude, first.Latitude, first.Longitude, first.Latitude};
  for (const GeoPoint& point : area.Points) {
    bounds.West = std::min(bounds.West, point.Longitude);
    bounds.South = std::min(bounds.South, point.Latitude);
    bounds.East = std::max(bounds.East, point.Longitude);
    bounds.North = std::max(bounds.North, point.Latitude);
  }
  return bounds;
}

/// The same meridian, numbered so that it is within half a turn of `reference`.
double LongitudeNear(double longitude, double reference) {
  return longitude + 360 * std::round((reference - longitude) / 360);
}

/// In a plane around `position` in which a degree of longitude is `east_scale` degrees of latitude long. The nearest
/// point is then off by a share of the distance that is far too small to count.
GeoPoint ClosestPointOnSegment(GeoPoint position, GeoPoint from, GeoPoint to, double east_scale) {
  const double north = to.Latitude - from.Latitude;
  const double east = (to.Longitude - from.Longitude) * east_scale;
  const double squared_length = north * north + east * east;
  if (squared_length == 0) return from;
  const double along =
      (position.Latitude - from.Latitude) * north + (position.Longitude - from.Longitude) * east_scale * east;
  const double fraction = std::clamp(along / squared_length, 0.0, 1.0);
  return {from.Latitude + fraction * north, from.Longitude + fraction * (to.Longitude - from.Longitude)};
}

}  // namespace

void AirspaceLimit::ApplyQnh(double qnh) {
  if (Reference != AirspaceReference::FlightLevel) return;
  Altitude = PressureAltitudeToQnhAltitude(FlightLevel * 100 * kMetresPerFoot, qnh);
}

double AltitudeBand::DistanceTo(double altitude) const {
  if (altitude < Base) return altitude - Base;
  return std::max(0.0, altitude - Top);
}

void Airspace::SetShape(AirspaceCircle circle) {
  Bounds = ComputeCircleBounds(circle);
  Shape = circle;
}

void Airspace::SetShape(AirspaceArea area) {
  double previous = area.Points.front().Longitude;
  for (GeoPoint& point : area.Points) previous = point.Longitude = LongitudeNear(point.Longitude, previous);
  Bounds = ComputeAreaBounds(area);
  Shape = std::move(area);
}

AltitudeBand Airspace::BandOver(double terrain_altitude) const {
  const auto above_sea = [&](const AirspaceLimit& limit) {
    return limit.Altitude + (limit.Reference == AirspaceReference::Ground ? terrain_altitude : 0);
  };
  // Neither the altimeter nor the terrain model is exact, so an aircraft may well seem to be under the ground.
  return {Base.IsSurface() ? -AirspaceLimit::kUnlimited : above_sea(Base), above_sea(Top)};
}

bool Airspace::Contains(GeoPoint position) const {
  if (const AirspaceArea* area = Area()) return IsInsideAirspaceArea(position, *area, Bounds);
  return IsGeoInBounds(position, Bounds) && IsInsideAirspaceCircle(position, *Circle());
}

int CountArcChords(double radius, double sweep, double latitude) {
  // An edge runs straight in latitude and longitude rather than along the geodesic, a little off the chord: towards
  // the equator, by about its sagitta times radius / earth radius times the tangent of the latitude. A tenth is left
  // for what else the ellipsoid bends.
  const double bend = 1 + radius / kEarthRadius * std::abs(std::tan(ToRadians(std::clamp(latitude, -89.0, 89.0))));
  const double sagitta = 0.9 * kLargestChordError / bend;
  // A chord of angle a on a circle of radius r lies r (1 - cos(a / 2)) inside it at its middle.
  const double finest_step = radius > sagitta ? ToDegrees(2 * std::acos(1 - sagitta / radius)) : 180;
  const double step = std::min(finest_step, kLargestArcStep);
  // Half the earth round needs some 3,300; the bound only keeps a wild radius from overflowing.
  constexpr double kMostChords = 1 << 14;
  const double chords = std::ceil(std::abs(sweep) / step - 1e-9);
  return chords >= 1 ? static_cast<int>(std::min(chords, kMostChords)) : 1;
}

bool IsInsideAirspaceCircle(GeoPoint position, const AirspaceCircle& circle) {
  // The sphere answers quickly wherever it cannot be wrong.
  const double on_sphere = ComputeDistance(position, circle.Centre);
  if (on_sphere * (1 + kSphereDistanceError) < circle.Radius) return true;
  if (on_sphere * (1 - kSphereDistanceError) >= circle.Radius) return false;
  return ComputeEllipsoidDistance(position, circle.Centre) < circle.Radius;
}

bool IsInsideAirspaceArea(GeoPoint position, const AirspaceArea& area, const ScreenBounds& bounds) {
  if (!IsGeoInBounds(position, bounds)) return false;
  const double latitude = position.Latitude;
  const double longitude = LongitudeNear(position.Longitude, (bounds.West + bounds.East) / 2);

  int winding = 0;
  GeoPoint from = area.Points.back();
  for (const GeoPoint& to : area.Points) {
    const double side = (to.Longitude - from.Longitude) * (latitude - from.Latitude) -
                        (longitude - from.Longitude) * (to.Latitude - from.Latitude);
    if (from.Latitude <= latitude && latitude < to.Latitude && side > 0) ++winding;
    if (to.Latitude <= latitude && latitude < from.Latitude && side < 0) --winding;
    from = to;
  }
  return winding != 0;
}

DistanceBearing RangeToAirspaceCircle(GeoPoint position, const AirspaceCircle& circle) {
  DistanceBearing range = ComputeEllipsoidDistanceBearing(position, circle.Centre);
  range.Distance -= circle.Radius;
  return range;
}

DistanceBearing RangeToAirspaceArea(GeoPoint position, const AirspaceArea& area) {
  const double east_scale = EllipsoidEastScale(position.Latitude);
  GeoPoint from = area.Points.back();
  GeoPoint nearest = from;
  double least = std::numeric_limits<double>::max();
  for (const GeoPoint& to : area.Points) {
    const GeoPoint origin{position.Latitude, LongitudeNear(position.Longitude, to.Longitude)};
    const GeoPoint closest = ClosestPointOnSegment(origin, from, to, east_scale);
    const double north = closest.Latitude - origin.Latitude;
    const double east = (closest.Longitude - origin.Longitude) * east_scale;
    if (const double squared = north * north + east * east; squared < least) {
      least = squared;
      nearest = closest;
    }
    from = to;
  }
  return ComputeEllipsoidDistanceBearing(position, nearest);
}

DistanceBearing RangeToAirspaceBorder(GeoPoint position, const Airspace& airspace) {
  if (const AirspaceCircle* circle = airspace.Circle()) {
    DistanceBearing range = RangeToAirspaceCircle(position, *circle);
    if (range.Distance < 0) range.Bearing = ReciprocalBearing(range.Bearing);
    return range;
  }
  DistanceBearing range = RangeToAirspaceArea(position, *airspace.Area());
  if (airspace.Contains(position)) range.Distance = -range.Distance;
  return range;
}

}  // namespace orvane
