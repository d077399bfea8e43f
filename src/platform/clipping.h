#pragma once

#include <span>
#include <vector>

#include "platform/pixels.h"

// Cairo computes in fixed point, and misdraws lines that reach 100,000 pixels from the origin. A zoomed-in map has many
// such lines, so the canvas first cuts every shape down to a box a little larger than what can be seen.

namespace orvane {

enum class Placement { Inside, Crossing, Outside };

/// By the bounding box of the points. No points, or one that is not finite or absurdly far, count as outside.
Placement Locate(std::span<const PointF> points, Rect box);

/// Has the same inside within the box. Where it was cut, its edges run along the box.
std::vector<PointF> ClipPolygonToBox(std::span<const PointF> points, Rect box);

struct PolylinePiece {
  /// Along the whole line to the first point, so that dashes stay in their places.
  double Distance = 0;
  std::vector<PointF> Points;
};

std::vector<PolylinePiece> ClipPolylineToBox(std::span<const PointF> points, bool closed, Rect box);

/// Adds points along an arc that runs clockwise from a bearing, in radians. They are dense only within the box, so the
/// cost does not grow with the radius.
void AppendArc(std::vector<PointF>& points, PointF centre, double radius, double from, double sweep, Rect box);

}  // namespace orvane
