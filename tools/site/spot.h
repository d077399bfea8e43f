/*
 * Lays the country out on a flat plane with one fixed scale per axis, so Of and Position undo each
 * other and steps simply add.
 */
#pragma once

#include <cmath>

#include "util/geometry.h"

namespace orvane {

/// A place in the made-up country, in kilometres from its middle; or a step from one place to another.
struct Spot {
  static constexpr GeoPoint kOrigin{45, 2};
  // Radius times pi/180 is the arc length of one degree.
  static constexpr double kPerDegreeNorth = ToRadians(kEarthRadius) / 1000;
  // A degree of longitude shrinks with the cosine of the latitude, 1/sqrt2 at 45, so this must
  // change if kOrigin's latitude does.
  static constexpr double kPerDegreeEast = kPerDegreeNorth / std::numbers::sqrt2;

  static Spot Of(GeoPoint position) {
    return {(position.Longitude - kOrigin.Longitude) * kPerDegreeEast,
            (position.Latitude - kOrigin.Latitude) * kPerDegreeNorth};
  }
  static Spot Towards(double bearing, double kilometres) {
    return {kilometres * std::sin(ToRadians(bearing)), kilometres * std::cos(ToRadians(bearing))};
  }

  GeoPoint Position() const {
    return {kOrigin.Latitude + North / kPerDegreeNorth, kOrigin.Longitude + East / kPerDegreeEast};
  }
  double Length() const { return std::hypot(East, North); }
  // East comes first so that angles run clockwise from north; due west gives -90, not 270.
  double Bearing() const { return ToDegrees(std::atan2(East, North)); }

  Spot operator+(Spot other) const { return {East + other.East, North + other.North}; }
  Spot operator-(Spot other) const { return {East - other.East, North - other.North}; }
  Spot operator*(double factor) const { return {East * factor, North * factor}; }

  double East = 0;
  double North = 0;
};

}  // namespace orvane
