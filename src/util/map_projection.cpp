/*
 * Converts between positions and pixels on a flat map that is centred on a pan location and turned
 * by a display angle. GeoToScreen scales degrees to pixels and then rotates them, and OffsetToGeo
 * undoes both steps in reverse. ComputeScreenBounds sends screen points through that inverse to
 * find the area in view.
 */
#include "util/map_projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

void Widen(ScreenBounds& bounds, GeoPoint position) {
  bounds.West = std::min(bounds.West, position.Longitude);
  bounds.East = std::max(bounds.East, position.Longitude);
  bounds.South = std::min(bounds.South, position.Latitude);
  bounds.North = std::max(bounds.North, position.Latitude);
}

// The box starts from a real position, because Widen can only grow it.
ScreenBounds BoundsAt(GeoPoint position) {
  return {position.Longitude, position.Latitude, position.Longitude, position.Latitude};
}

}  // namespace

// bounds_ is computed from the other members, so they have to be declared, and thereby
// initialized, before it.
MapProjection::MapProjection(const Rect& map_area, Point origin, GeoPoint pan_location, double pixels_per_metre,
                             double display_angle)
    : map_area_(map_area),
      origin_(origin),
      pan_location_(pan_location),
      pixels_per_degree_(pixels_per_metre / kDegreesPerMetre),
      display_angle_(display_angle),
      sine_(std::sin(display_angle * kRadiansPerDegree)),
      cosine_(std::cos(display_angle * kRadiansPerDegree)),
      bounds_(ComputeScreenBounds(0)) {}

PointF MapProjection::GeoToScreen(GeoPoint position) const {
  double degrees_east = position.Longitude - pan_location_.Longitude;
  // Takes the short way round the globe: from 179 to -179 is -358 degrees, which becomes 2.
  if (std::abs(degrees_east) > 180) degrees_east = std::remainder(degrees_east, 360);

  const double east = degrees_east * std::cos(position.Latitude * kRadiansPerDegree) * pixels_per_degree_;
  const double south = (pan_location_.Latitude - position.Latitude) * pixels_per_degree_;
  return {origin_.X + east * cosine_ + south * sine_, origin_.Y + south * cosine_ - east * sine_};
}

GeoPoint MapProjection::OffsetToGeo(PointF offset) const {
  const double east = (offset.X * cosine_ - offset.Y * sine_) / pixels_per_degree_;
  const double south = (offset.Y * cosine_ + offset.X * sine_) / pixels_per_degree_;

  // Latitude comes first because the width of a degree of longitude depends on it. At a pole that
  // width is almost 0, and the limit below stops the quotient at 180 degrees.
  const double latitude = std::clamp(pan_location_.Latitude - south, -90.0, 90.0);
  const double degrees_east = std::clamp(east / std::cos(latitude * kRadiansPerDegree), -180.0, 180.0);
  return {latitude, pan_location_.Longitude + degrees_east};
}

ScreenBounds MapProjection::ComputeScreenBounds(double factor) const {
  const Point corners[] = {{map_area_.Left, map_area_.Top},
                           {map_area_.Right, map_area_.Top},
                           {map_area_.Right, map_area_.Bottom},
                           {map_area_.Left, map_area_.Bottom}};
  if (factor < 1) {
    ScreenBounds bounds = BoundsAt(ScreenToGeo(corners[0]));
    for (const Point corner : corners) Widen(bounds, ScreenToGeo(corner));
    return bounds;
  }

  // The distance from the origin to the farthest corner: 500 for an 800 by 600 area with its
  // origin in the middle.
  double radius = 0;
  for (const Point corner : corners) radius = std::max(radius, std::hypot(corner.X - origin_.X, corner.Y - origin_.Y));

  // The spokes turn with the map and include the four points of the compass, so no corner can stick out.
  constexpr int kSpokes = 12;
  ScreenBounds bounds = BoundsAt(pan_location_);
  for (int spoke = 0; spoke < kSpokes; ++spoke) {
    // OffsetToGeo adds the display angle again, so spokes 0, 3, 6 and 9 point due east, south,
    // west and north.
    const double angle = (spoke * 360.0 / kSpokes - display_angle_) * kRadiansPerDegree;
    Widen(bounds, OffsetToGeo(PointF(std::cos(angle), std::sin(angle)) * (radius * factor)));
  }
  return bounds;
}

bool MapProjection::IsPointInMapArea(PointF pixel) const {
  return pixel.X >= map_area_.Left && pixel.X <= map_area_.Right && pixel.Y >= map_area_.Top &&
         pixel.Y <= map_area_.Bottom;
}

}  // namespace orvane
