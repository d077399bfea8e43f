#pragma once

#include "util/geo_point.h"

namespace orvane {

struct CrossTrack {
  double Distance = 0;  ///< Metres, positive to the right of the course.
  GeoPoint Foot;        ///< The nearest point between the two ends.
};

/// How far `position` lies beside the great circle through `from` and `to`.
CrossTrack CrossTrackDistance(GeoPoint from, GeoPoint to, GeoPoint position);

/// The point `distance` metres along the great circle, but never beyond either end.
GeoPoint IntermediatePoint(GeoPoint from, GeoPoint to, double distance);

/// Metres from `from` to the foot of `position` on the great circle through `from` and `to`.
/// A position behind `from` has made no progress and gives 0.
double ProjectedDistance(GeoPoint from, GeoPoint to, GeoPoint position);

}  // namespace orvane
