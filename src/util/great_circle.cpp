/*
 * Places a position relative to a great-circle leg. OffsetFromCourse solves the right-angled
 * triangle between the start, the position and its foot, and the public functions limit its result
 * to the leg or to the start.
 */
#include "util/great_circle.h"

#include <algorithm>
#include <cmath>

#include "util/geometry.h"

namespace orvane {
namespace {

struct CourseOffset {
  double Along;
  double Across;
};

CourseOffset OffsetFromCourse(GeoPoint from, GeoPoint to, GeoPoint position) {
  const DistanceBearing direct = ComputeDistanceBearing(from, position);
  const double arc = direct.Distance / kEarthRadius;
  // The difference needs no wrapping, as only its sine and cosine are used.
  const double turn = ToRadians(direct.Bearing - ComputeBearing(from, to));
  return {.Along = kEarthRadius * std::atan2(std::sin(arc) * std::cos(turn), std::cos(arc)),
          .Across = kEarthRadius * std::asin(std::sin(arc) * std::sin(turn))};
}

}  // namespace

CrossTrack CrossTrackDistance(GeoPoint from, GeoPoint to, GeoPoint position) {
  const CourseOffset offset = OffsetFromCourse(from, to, position);
  // Along is negative behind `from`; IntermediatePoint then returns `from` itself.
  return {offset.Across, IntermediatePoint(from, to, offset.Along)};
}

GeoPoint IntermediatePoint(GeoPoint from, GeoPoint to, double distance) {
  const DistanceBearing leg = ComputeDistanceBearing(from, to);
  if (distance <= 0) return from;
  if (distance >= leg.Distance) return to;
  return ProjectPositionOnSphere(from, leg.Bearing, distance);
}

double ProjectedDistance(GeoPoint from, GeoPoint to, GeoPoint position) {
  return std::max(0.0, OffsetFromCourse(from, to, position).Along);
}

}  // namespace orvane
