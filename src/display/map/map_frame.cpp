/*
 * Turns positions and reference shapes into screen points, with the projection and the layout
 * scale that the frame carries.
 */
#include "display/map/map_frame.h"

#include <algorithm>
#include <cmath>

namespace orvane {

PointF MapFrame::Aircraft() const {
  const PointF exact = ToScreen(Sensor.FixPosition);
  return {std::round(exact.X), std::round(exact.Y)};
}

std::vector<PointF> MapFrame::RotateAndPlacePolygon(std::initializer_list<PointF> shape, PointF at,
                                                    double angle) const {
  std::vector<PointF> points;
  // Scaled and turned about the shape's own origin before it is moved, so the origin lands on
  // `at`.
  for (const PointF point : shape) points.push_back(at + RotatePoint(point * Layout.LayoutScale, angle));
  return points;
}

std::vector<PointF> MapFrame::GreatCircle(GeoPoint from, GeoPoint to) const {
  constexpr double kShortestStep = 5000;
  constexpr double kMostSteps = 10;
  const auto [distance, bearing] = ComputeDistanceBearing(from, to);
  // Written this way round, the test also stops a distance that is not a number.
  if (!(distance > 0)) return {};

  // A distance of 20000 gives steps of 5000 and five points with both ends; 200000 gives steps of
  // 20000 and eleven points.
  const double step = std::max(distance / kMostSteps, kShortestStep);
  std::vector<PointF> points{ToScreen(from)};
  for (int i = 1; i * step < distance; ++i)
    points.push_back(ToScreen(ProjectPositionOnSphere(from, bearing, i * step)));
  points.push_back(ToScreen(to));
  return points;
}

void MapFrame::DrawMaskedIcon(Canvas& canvas, PointF point, const Bitmap& icon) const {
  // Tested before rounding, because NearestPixel is meant only for points near the screen.
  if (Projection.IsPointInMapArea(point)) canvas.DrawBitmap(NearestPixel(point) - icon.Area().Centre(), icon);
}

int MapFrame::RightEdgeBesideGauge() const {
  // A map that ends short of the client's right edge loses no width to the gauge.
  const bool covered = State.VarioGaugeVisible && Area().Right == Layout.ClientRect.Right;
  return Area().Right - (covered ? Layout.InfoBoxWidth : 0);
}

}  // namespace orvane
