#pragma once

namespace orvane {

/// A position in degrees; north and east are positive.
struct GeoPoint {
  double Latitude = 0;
  double Longitude = 0;

  /// False for a position that is off the globe or not a number.
  constexpr bool IsValid() const { return Latitude >= -90 && Latitude <= 90 && Longitude >= -180 && Longitude <= 180; }
  bool operator==(const GeoPoint&) const = default;
};

/// A geographic rectangle in degrees. One that spans the date line has West below -180 or East above 180.
struct ScreenBounds {
  double West = 0;
  double South = 0;
  double East = 0;
  double North = 0;

  bool operator==(const ScreenBounds&) const = default;
};

/// Strictly inside, from either side of the date line.
constexpr bool IsGeoInBounds(GeoPoint point, const ScreenBounds& bounds) {
  const auto spans = [&](double longitude) { return longitude > bounds.West && longitude < bounds.East; };
  return point.Latitude > bounds.South && point.Latitude < bounds.North &&
         (spans(point.Longitude) || spans(point.Longitude - 360) || spans(point.Longitude + 360));
}

/// Whether two rectangles share a point, from either side of the date line.
constexpr bool BoundsOverlap(const ScreenBounds& a, const ScreenBounds& b) {
  const auto meets = [&](double shift) { return a.West + shift <= b.East && b.West <= a.East + shift; };
  return a.South <= b.North && b.South <= a.North && (meets(0) || meets(-360) || meets(360));
}

}  // namespace orvane
