#include "display/map/airspace_layer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "display/map/airspace_style.h"
#include "display/map/hatching.h"
#include "display/map/map_frame.h"
#include "glide/airspace/airspace_query.h"
#include "glide/airspace/ellipsoid.h"

namespace orvane {
namespace {

using Points = std::vector<PointF>;

// The projection bends what reaches far off the screen, by hundreds of metres for a large airspace. So long edges are
// followed over the ground, and circles are drawn through points of their border, where the warnings take it to be.
constexpr double kLongestEdge = 200;  // pixels
constexpr int kMostEdgePieces = 32;
constexpr int kLargeCircleCorners = 256;
/// Keeps a circle that is drawn as an ellipse within a fifth of a pixel of its border.
constexpr double kLargestEllipseBend = 0.25;  // pixels

/// Corners closer than this many pixels are not told apart.
constexpr double kFinestDetail = 3;

double TaxiDistance(PointF a, PointF b) { return std::abs(a.X - b.X) + std::abs(a.Y - b.Y); }

Points ProjectCircle(const MapFrame& frame, const AirspaceCircle& circle) {
  const double radius = frame.ToPixels(circle.Radius);
  // Enough to keep within a third of a pixel, which close in keeps within kLargestChordError too. Close in to a large
  // circle that would take thousands of corners, and kLargestChordError needs fewer.
  const int most = std::max(kLargeCircleCorners, CountArcChords(circle.Radius, 360));
  const int corners = std::clamp(RoundToInt(4 * std::sqrt(radius)), 4, most);

  // On the screen a small circle is an ellipse through its northern and eastern points. It strays from the border by
  // a little less than its bend, which grows with its size, on the screen and on the earth, and towards the poles.
  const double bend =
      radius * circle.Radius / kEarthRadius * (1 + std::abs(std::tan(ToRadians(circle.Centre.Latitude))));
  const PointF centre = frame.ToScreen(circle.Centre);
  const PointF north = frame.ToScreen(ProjectPositionOnEllipsoid(circle.Centre, 0, circle.Radius)) - centre;
  const PointF east = frame.ToScreen(ProjectPositionOnEllipsoid(circle.Centre, 90, circle.Radius)) - centre;
  Points points;
  points.reserve(corners);
  for (int i = 0; i < corners; ++i) {
    const double bearing = 360.0 * i / corners;
    points.push_back(bend < kLargestEllipseBend
                         ? centre + north * std::cos(ToRadians(bearing)) + east * std::sin(ToRadians(bearing))
                         : frame.ToScreen(ProjectPositionOnEllipsoid(circle.Centre, bearing, circle.Radius)));
  }
  return points;
}

Points ProjectArea(const MapFrame& frame, const AirspaceArea& area) {
  GeoPoint from = area.Points.back();
  Points points{frame.ToScreen(from)};
  for (const GeoPoint to : area.Points) {
    const PointF pixel = frame.ToScreen(to);
    const double length = TaxiDistance(points.back(), pixel);
    const int pieces = static_cast<int>(std::min<double>(length / kLongestEdge + 1, kMostEdgePieces));
    for (int piece = 1; piece < pieces; ++piece) {
      const double share = static_cast<double>(piece) / pieces;
      points.push_back(frame.ToScreen(
          {std::lerp(from.Latitude, to.Latitude, share), std::lerp(from.Longitude, to.Longitude, share)}));
    }
    if (length >= kFinestDetail) points.push_back(pixel);
    from = to;
  }
  return points;
}

/// Cairo takes nearly as long to stroke the outline of a small shape as that of a large one, so a border this small on
/// the screen is drawn crisp, with the fills. At the widest scales, that is nearly every one.
constexpr double kLargestCrispBorder = 32;  // pixels

/// Narrower than this, an airspace is a dot, and its corners are not looked at.
constexpr double kDotAcross = 2;  // pixels

/// The middle alone, for a shape that would take no more than a dot. `east` is the length of a degree of longitude
/// against one of latitude, about the middle of the map, which is near enough for that.
std::optional<PointF> DotFor(const MapFrame& frame, const ScreenBounds& bounds, double east) {
  const double across = std::max((bounds.East - bounds.West) * east, bounds.North - bounds.South);
  if (!(across * frame.Projection.PixelsPerDegree() < kDotAcross)) return std::nullopt;
  return frame.ToScreen({(bounds.North + bounds.South) / 2, (bounds.East + bounds.West) / 2});
}

bool IsSmall(const Points& corners) {
  if (corners.empty()) return true;
  const auto [left, right] = std::ranges::minmax(corners, {}, &PointF::X);
  const auto [top, bottom] = std::ranges::minmax(corners, {}, &PointF::Y);
  return right.X - left.X < kLargestCrispBorder && bottom.Y - top.Y < kLargestCrispBorder;
}

struct Border {
  Points Corners;
  Pen Ink;
};

}  // namespace

void DrawAirspace(Canvas& canvas, const MapFrame& frame, const AirspaceList& airspaces, Hatching& hatching) {
  const AirspaceFilter filter(frame.Settings, frame.Sensor, frame.Derived);
  std::vector<Border> small, large;
  std::vector<std::pair<PointF, Pen>> dots;
  const double east = std::cos(ToRadians(frame.Projection.PanLocation().Latitude));
  hatching.Begin(frame.Area());
  for (const Airspace& airspace : airspaces) {
    if (!BoundsOverlap(airspace.Bounds, frame.Projection.Bounds()) || !filter.IsDrawn(airspace)) continue;
    const AirspaceArea* area = airspace.Area();
    const Brush brush = AirspaceBrush(frame.Settings.AirspaceClasses[airspace.ClassIndex()]);
    const bool black = area && frame.Settings.AirspaceBlackOutline;
    const Pen pen{black ? kBlack : brush.Ink, frame.Scaled(black ? 1 : 2)};
    // A white border would not show on the white of the map.
    const bool outlined = black || brush.Ink != kWhite;
    if (const std::optional<PointF> dot = DotFor(frame, airspace.Bounds, east)) {
      // However small, an airspace shows where it is, in the colour of its border.
      if (outlined) dots.push_back({*dot, Pen{pen.Ink, frame.Scaled(2)}});
      continue;
    }
    Points corners = area ? ProjectArea(frame, *area) : ProjectCircle(frame, *airspace.Circle());
    hatching.FillPolygon(corners, brush);
    if (outlined) (IsSmall(corners) ? small : large).push_back({std::move(corners), pen});
  }
  for (const Border& border : small) hatching.StrokePolygon(border.Corners, border.Ink.Ink, border.Ink.Width);
  for (const auto& [dot, pen] : dots) hatching.StrokePolygon({&dot, 1}, pen.Ink, pen.Width);
  hatching.DrawOnto(canvas);
  for (const Border& border : large) canvas.DrawPolygon(border.Corners, border.Ink);
}

}  // namespace orvane
