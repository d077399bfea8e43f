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

Points ProjectCircle(const MapProjection& projection, const AirspaceCircle& circle) {
  const double radius = circle.Radius * projection.PixelsPerMetre();
  // Enough to keep within a third of a pixel, which close in keeps within kLargestChordError too. Close in to a large
  // circle that would take thousands of corners, and kLargestChordError needs fewer.
  const int most = std::max(kLargeCircleCorners, CountArcChords(circle.Radius, 360));
  const int corners = std::clamp(RoundToInt(4 * std::sqrt(radius)), 4, most);

  // On the screen a small circle is an ellipse through its northern and eastern points. It strays from the border by
  // a little less than its bend, which grows with its size, on the screen and on the earth, and towards the poles.
  const double bend =
      radius * circle.Radius / kEarthRadius * (1 + std::abs(std::tan(ToRadians(circle.Centre.Latitude))));
  const PointF centre = projection.GeoToScreen(circle.Centre);
  const PointF north = projection.GeoToScreen(ProjectPositionOnEllipsoid(circle.Centre, 0, circle.Radius)) - centre;
  const PointF east = projection.GeoToScreen(ProjectPositionOnEllipsoid(circle.Centre, 90, circle.Radius)) - centre;
  Points points;
  points.reserve(corners);
  for (int i = 0; i < corners; ++i) {
    const double bearing = 360.0 * i / corners;
    points.push_back(bend < kLargestEllipseBend
                         ? centre + north * std::cos(ToRadians(bearing)) + east * std::sin(ToRadians(bearing))
                         : projection.GeoToScreen(ProjectPositionOnEllipsoid(circle.Centre, bearing, circle.Radius)));
  }
  return points;
}

Points ProjectArea(const MapProjection& projection, const AirspaceArea& area) {
  GeoPoint from = area.Points.back();
  Points points{projection.GeoToScreen(from)};
  for (const GeoPoint to : area.Points) {
    const PointF pixel = projection.GeoToScreen(to);
    const double length = TaxiDistance(points.back(), pixel);
    const int pieces = static_cast<int>(std::min<double>(length / kLongestEdge + 1, kMostEdgePieces));
    for (int piece = 1; piece < pieces; ++piece) {
      const double share = static_cast<double>(piece) / pieces;
      points.push_back(projection.GeoToScreen(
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

/// With more borders than this over kLargestCrispBorder, they are all drawn crisp.
constexpr std::size_t kMostSmoothBorders = 100;

/// Narrower than this, an airspace is a dot, and its corners are not looked at.
constexpr double kDotAcross = 2;  // pixels

/// The middle alone, for a shape that would take no more than a dot. `east` is the length of a degree of longitude
/// against one of latitude, about the middle of the map, which is near enough for that.
std::optional<PointF> DotFor(const MapProjection& projection, const ScreenBounds& bounds, double east) {
  const double across = std::max((bounds.East - bounds.West) * east, bounds.North - bounds.South);
  if (!(across * projection.PixelsPerDegree() < kDotAcross)) return std::nullopt;
  return projection.GeoToScreen({(bounds.North + bounds.South) / 2, (bounds.East + bounds.West) / 2});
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

/// Around the map on every side, as a share of its longer side: how far the map can move before the picture of the
/// airspace must be drawn again. Close in, where the glider crosses it in a few seconds, a frame costs little anyway.
constexpr int kMarginShare = 4;

/// A picture moved by whole pixels strays from where the airspace would be drawn afresh, by its rounding and, as the
/// map moves east or west, by the meridians' convergence across the map. Beyond this, it is drawn again.
constexpr double kLargestStray = 0.75;  // pixels

Rect BoundingBox(const Points& corners, int width) {
  const auto [left, right] = std::ranges::minmax(corners, {}, &PointF::X);
  const auto [top, bottom] = std::ranges::minmax(corners, {}, &PointF::Y);
  const auto clamp = [](double coordinate) { return static_cast<int>(std::clamp(coordinate, -1e6, 1e6)); };
  return Rect{clamp(std::floor(left.X)), clamp(std::floor(top.Y)), clamp(std::ceil(right.X)) + 1,
              clamp(std::ceil(bottom.Y)) + 1}
      .Grown(width + 1);
}

}  // namespace

AirspaceLayer::Style AirspaceLayer::StyleOf(const MapFrame& frame) {
  Style style{{}, frame.Settings.AirspaceBlackOutline, frame.Layout.LayoutScale};
  for (int kind = 0; kind < Settings::kAirspaceClasses; ++kind) {
    style.Brushes[kind] = AirspaceBrush(frame.Settings.AirspaceClasses[kind]);
  }
  return style;
}

void AirspaceLayer::FindShown(const MapFrame& frame, const AirspaceList& airspaces, const ScreenBounds& bounds,
                              std::vector<std::uint32_t>& shown) {
  const AirspaceFilter filter(frame.Settings, frame.Sensor, frame.Derived);
  shown.clear();
  for (std::uint32_t index = 0; index < airspaces.size(); ++index) {
    const Airspace& airspace = airspaces[index];
    if (BoundsOverlap(airspace.Bounds, bounds) && filter.IsDrawn(airspace)) shown.push_back(index);
  }
}

std::optional<Point> AirspaceLayer::ShiftFor(const MapProjection& view) const {
  if (picture_.IsEmpty()) return std::nullopt;
  constexpr double kSameScale = 1e-9;
  if (view.DisplayAngle() != drawn_with_.DisplayAngle() ||
      std::abs(view.PixelsPerDegree() / drawn_with_.PixelsPerDegree() - 1) > kSameScale) {
    return std::nullopt;
  }
  const Rect& area = view.MapArea();
  const auto where = [&](PointF pixel) { return drawn_with_.GeoToScreen(view.ScreenToGeo(pixel)); };
  const PointF centre = area.Centre();
  const Point shift = NearestPixel(where(centre) - centre);
  if (area.Moved(shift).Intersection(picture_.Area()) != area.Moved(shift)) return std::nullopt;
  for (const PointF corner : {PointF(area.Left, area.Top), PointF(area.Right, area.Top), PointF(area.Left, area.Bottom),
                              PointF(area.Right, area.Bottom)}) {
    const PointF stray = where(corner) - (corner + PointF(shift.X, shift.Y));
    if (!(std::abs(stray.X) <= kLargestStray && std::abs(stray.Y) <= kLargestStray)) return std::nullopt;
  }
  return shift;
}

void AirspaceLayer::Draw(Canvas& canvas, const MapFrame& frame, const AirspaceSnapshot& airspaces) {
  const Style style = StyleOf(frame);
  std::optional<Point> shift;
  if (airspaces == airspaces_ && style == style_ && (shift = ShiftFor(frame.Projection))) {
    FindShown(frame, *airspaces, drawn_with_.Bounds(), scratch_);
    if (scratch_ != shown_) shift.reset();
  }
  if (!shift) {
    // A map turned to the track turns with nearly every fix, and there a margin would only add to the cost.
    const bool turned = !picture_.IsEmpty() && frame.Projection.DisplayAngle() != drawn_with_.DisplayAngle();
    shift = Redraw(frame, *airspaces, !turned);
    airspaces_ = airspaces;
    style_ = style;
  }
  const Rect part = frame.Area().Moved(*shift).Intersection(inked_);
  if (!part.IsEmpty()) canvas.DrawBitmap(part.TopLeft() - *shift, picture_, part);
}

Point AirspaceLayer::Redraw(const MapFrame& frame, const AirspaceList& airspaces, bool with_margin) {
  const Rect& area = frame.Area();
  const int margin = with_margin ? std::max(area.Width(), area.Height()) / kMarginShare : 0;
  const Point shift = Point{margin, margin} - area.TopLeft();
  const Rect wide{0, 0, area.Width() + 2 * margin, area.Height() + 2 * margin};
  const MapProjection& view = frame.Projection;
  drawn_with_ =
      MapProjection(wide, view.Origin() + shift, view.PanLocation(), view.PixelsPerMetre(), view.DisplayAngle());
  if (picture_.Extent() == wide.Extent()) {
    for (int y = inked_.Top; y < inked_.Bottom; ++y) {
      std::fill_n(picture_.Row(y).begin() + inked_.Left, inked_.Width(), Bitmap::Pixel{0});
    }
  } else {
    picture_ = Bitmap::SeeThrough(wide.Extent());
  }

  FindShown(frame, airspaces, drawn_with_.Bounds(), shown_);
  std::vector<Border> small, large;
  std::vector<std::pair<PointF, Pen>> dots;
  const double east = std::cos(ToRadians(view.PanLocation().Latitude));
  hatching_.Begin(wide);
  for (const std::uint32_t index : shown_) {
    const Airspace& airspace = airspaces[index];
    const AirspaceArea* area_shape = airspace.Area();
    const Brush brush = AirspaceBrush(frame.Settings.AirspaceClasses[airspace.ClassIndex()]);
    const bool black = area_shape && frame.Settings.AirspaceBlackOutline;
    const Pen pen{black ? kBlack : brush.Ink, frame.Scaled(black ? 1 : 2)};
    // A white border would not show on the white of the map.
    const bool outlined = black || brush.Ink != kWhite;
    if (const std::optional<PointF> dot = DotFor(drawn_with_, airspace.Bounds, east)) {
      // However small, an airspace shows where it is, in the colour of its border.
      if (outlined) dots.push_back({*dot, Pen{pen.Ink, frame.Scaled(2)}});
      continue;
    }
    Points corners =
        area_shape ? ProjectArea(drawn_with_, *area_shape) : ProjectCircle(drawn_with_, *airspace.Circle());
    hatching_.FillPolygon(corners, brush);
    if (outlined) (IsSmall(corners) ? small : large).push_back({std::move(corners), pen});
  }
  // A crowded map shows no smooth curves, and Cairo would take about 10 us for each border however few pixels it has.
  if (large.size() > kMostSmoothBorders) {
    small.insert(small.end(), std::make_move_iterator(large.begin()), std::make_move_iterator(large.end()));
    large.clear();
  }
  for (const Border& border : small) hatching_.StrokePolygon(border.Corners, border.Ink.Ink, border.Ink.Width);
  for (const auto& [dot, pen] : dots) hatching_.StrokePolygon({&dot, 1}, pen.Ink, pen.Width);
  inked_ = hatching_.PaintInto(picture_);
  if (large.empty()) return shift;
  Canvas painter(picture_);
  for (const Border& border : large) {
    painter.DrawPolygon(border.Corners, border.Ink);
    inked_ = inked_.Union(BoundingBox(border.Corners, border.Ink.Width).Intersection(wide));
  }
  return shift;
}

}  // namespace orvane
