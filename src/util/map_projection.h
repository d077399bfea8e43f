#pragma once

#include "platform/pixels.h"
#include "util/geo_point.h"

namespace orvane {

/// How one frame of the map lays the earth onto the screen.
class MapProjection {
 public:
  static constexpr double kDegreesPerMetre = 8.993291004910338e-6;  // of latitude

  MapProjection() : MapProjection({}, {}, {}, 1, 0) {}

  /// `pan_location` is drawn at `origin`, and the bearing `display_angle` points up the screen.
  MapProjection(const Rect& map_area, Point origin, GeoPoint pan_location, double pixels_per_metre,
                double display_angle);

  /// The result may lie millions of pixels off the screen.
  PointF GeoToScreen(GeoPoint position) const;

  /// The longitude runs on beyond 180 degrees, so that neighbouring pixels have neighbouring positions.
  GeoPoint ScreenToGeo(PointF pixel) const { return OffsetToGeo(pixel - origin_); }
  /// The same for a pixel that is given from the origin.
  GeoPoint OffsetToGeo(PointF offset) const;

  /// With a factor below 1, the bounds of the map area. Otherwise those of a circle round the origin that reaches
  /// `factor` times as far as the farthest corner, which stay the same when the map turns.
  ScreenBounds ComputeScreenBounds(double factor) const;

  const ScreenBounds& Bounds() const { return bounds_; }
  bool IsGeoOnScreen(GeoPoint position) const { return IsGeoInBounds(position, bounds_); }
  /// The right and bottom edges count as inside.
  bool IsPointInMapArea(PointF pixel) const;

  const Rect& MapArea() const { return map_area_; }
  Point Origin() const { return origin_; }
  GeoPoint PanLocation() const { return pan_location_; }
  double PixelsPerMetre() const { return pixels_per_degree_ * kDegreesPerMetre; }
  double PixelsPerDegree() const { return pixels_per_degree_; }
  double DisplayAngle() const { return display_angle_; }

 private:
  Rect map_area_;
  Point origin_;
  GeoPoint pan_location_;
  double pixels_per_degree_;
  double display_angle_;
  double sine_;
  double cosine_;
  ScreenBounds bounds_;
};

}  // namespace orvane
