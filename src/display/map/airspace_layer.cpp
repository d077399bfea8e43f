#include "display/map/airspace_layer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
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
/// The same around the circle that a turning map sweeps, for which the picture is already larger.
constexpr int kTurningMarginShare = 16;

/// A picture moved by whole pixels strays from where the airspace would be drawn afresh, by its rounding and, as the
/// map moves east or west, by the meridians' convergence across the map. Beyond this, it is drawn again.
constexpr double kLargestStray = 0.75;  // pixels

/// A picture shown turned is a little blurred by its filter. Once the map has turned by less than this from one frame
/// to the next for this many frames, it is worth drawing crisp: soon after straight flight settles, but never while
/// circling, which turns it by 10 degrees or more a frame.
constexpr double kStill = 0.5;  // degrees
constexpr int kStillFrames = 3;

/// With fewer airspaces than this in each part of the picture as large as the map, drawing it again without a margin
/// costs less than laying it turned, and so a turning map has it drawn again for every turn.
constexpr double kFewestToTurn = 100;

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

/// Clockwise on the screen.
PointF Turned(PointF offset, double degrees) {
  const double sine = std::sin(degrees * kRadiansPerDegree), cosine = std::cos(degrees * kRadiansPerDegree);
  return {offset.X * cosine - offset.Y * sine, offset.X * sine + offset.Y * cosine};
}

/// Of the circle of `radius` pixels round the origin, however the map is turned. Those of a turned square around it
/// would take in up to twice as much.
ScreenBounds BoundsOfCircle(const MapProjection& projection, double radius) {
  // The spokes include the points of the compass, and reach the corners of a polygon around the circle.
  constexpr int kSpokes = 64;
  const double reach = radius / std::cos(std::numbers::pi / kSpokes);
  const GeoPoint middle = projection.PanLocation();
  ScreenBounds bounds{middle.Longitude, middle.Latitude, middle.Longitude, middle.Latitude};
  for (int spoke = 0; spoke < kSpokes; ++spoke) {
    const double angle = (spoke * 360.0 / kSpokes - projection.DisplayAngle()) * kRadiansPerDegree;
    const GeoPoint point = projection.OffsetToGeo(PointF(std::cos(angle), std::sin(angle)) * reach);
    bounds = {std::min(bounds.West, point.Longitude), std::min(bounds.South, point.Latitude),
              std::max(bounds.East, point.Longitude), std::max(bounds.North, point.Latitude)};
  }
  return bounds;
}

/// The centres of the pixels in its corners.
std::array<PointF, 4> CornersOf(const Rect& area) {
  return {PointF(area.Left, area.Top), PointF(area.Right - 1, area.Top), PointF(area.Left, area.Bottom - 1),
          PointF(area.Right - 1, area.Bottom - 1)};
}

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

PointF AirspaceLayer::Placement::InPicture(PointF pixel) const { return Pivot + Turned(pixel - At, -Turn); }

PointF AirspaceLayer::Placement::OnMap(PointF pixel) const { return At + Turned(pixel - Pivot, Turn); }

std::optional<AirspaceLayer::Placement> AirspaceLayer::PlaceFor(const MapProjection& view) const {
  if (picture_.IsEmpty()) return std::nullopt;
  constexpr double kSameScale = 1e-9;
  if (std::abs(view.PixelsPerDegree() / drawn_with_.PixelsPerDegree() - 1) > kSameScale) return std::nullopt;

  const auto where = [&](PointF pixel) { return drawn_with_.GeoToScreen(view.ScreenToGeo(pixel)); };
  const double turn = std::remainder(drawn_with_.DisplayAngle() - view.DisplayAngle(), 360);
  Placement placement{.Turn = turn};
  if (turn == 0) {
    const PointF centre = view.MapArea().Centre();
    placement.At = centre;
    placement.Pivot = centre + NearestPixel(where(centre) - centre);
  } else {
    placement.At = view.Origin();
    placement.Pivot = where(view.Origin());
  }
  const Rect inside{0, 0, picture_.Width() - 1, picture_.Height() - 1};
  const PointF middle = drawn_with_.Origin();
  for (const PointF corner : CornersOf(view.MapArea())) {
    const PointF there = placement.InPicture(corner), stray = where(corner) - there;
    const bool covered = circle_ ? std::hypot(there.X - middle.X, there.Y - middle.Y) <= *circle_ - 1
                                 : there.X >= inside.Left && there.X <= inside.Right && there.Y >= inside.Top &&
                                       there.Y <= inside.Bottom;
    if (!covered) return std::nullopt;
    if (!(std::abs(stray.X) <= kLargestStray && std::abs(stray.Y) <= kLargestStray)) return std::nullopt;
  }
  return placement;
}

bool AirspaceLayer::NoteAngle(double display_angle) {
  const bool still = last_angle_ && std::abs(std::remainder(display_angle - *last_angle_, 360)) < kStill;
  turning_ = last_angle_ && !still;
  still_frames_ = still ? still_frames_ + 1 : 0;
  last_angle_ = display_angle;
  return still_frames_ >= kStillFrames;
}

void AirspaceLayer::Draw(Canvas& canvas, const MapFrame& frame, const AirspaceSnapshot& airspaces) {
  const Style style = StyleOf(frame);
  const bool settled = NoteAngle(frame.Projection.DisplayAngle());
  std::optional<Placement> placement;
  if (airspaces == airspaces_ && style == style_) placement = PlaceFor(frame.Projection);
  const Rect& area = frame.Area();
  const bool few = !picture_.IsEmpty() && static_cast<double>(shown_.size()) * area.Width() * area.Height() <
                                              kFewestToTurn * picture_.Width() * picture_.Height();
  if (placement && placement->Turn != 0 && (settled || few)) placement.reset();
  if (placement) {
    FindShown(frame, *airspaces, shown_within_, scratch_);
    if (scratch_ != shown_) placement.reset();
  }
  if (!placement) {
    placement = Redraw(frame, *airspaces, !turning_ ? Shape::Margin : few ? Shape::Bare : Shape::Square);
    airspaces_ = airspaces;
    style_ = style;
    still_frames_ = 0;
  }
  Paint(canvas, area, *placement);
}

void AirspaceLayer::Paint(Canvas& canvas, const Rect& area, const Placement& placement) const {
  if (inked_.IsEmpty()) return;
  if (placement.Turn == 0) {
    const Point shift = NearestPixel(placement.Pivot - placement.At);
    const Rect part = area.Moved(shift).Intersection(inked_);
    if (!part.IsEmpty()) canvas.DrawBitmap(part.TopLeft() - shift, picture_, part);
    return;
  }
  // Only where the inked part lands, which at a wide scale is often a small part of the map.
  const std::array<PointF, 4> corners = CornersOf(inked_.Grown(1));
  std::array<PointF, 4> landed;
  std::ranges::transform(corners, landed.begin(), [&](PointF corner) { return placement.OnMap(corner); });
  const auto [left, right] = std::ranges::minmax(landed, {}, &PointF::X);
  const auto [top, bottom] = std::ranges::minmax(landed, {}, &PointF::Y);
  const Rect covered{static_cast<int>(std::floor(left.X)), static_cast<int>(std::floor(top.Y)),
                     static_cast<int>(std::ceil(right.X)) + 1, static_cast<int>(std::ceil(bottom.Y)) + 1};
  canvas.DrawTurnedBitmap(covered.Intersection(area), picture_, placement.Pivot, placement.At, placement.Turn);
}

AirspaceLayer::Placement AirspaceLayer::Redraw(const MapFrame& frame, const AirspaceList& airspaces, Shape shape) {
  ++drawings_;
  const Rect& area = frame.Area();
  const MapProjection& view = frame.Projection;
  Size size;
  Point origin;
  if (shape == Shape::Square) {
    // Turned by any angle about the glider, the map stays within the circle through its farthest corner.
    double reach = 0;
    for (const PointF corner : CornersOf(area)) {
      reach = std::max(reach, std::hypot(corner.X - view.Origin().X, corner.Y - view.Origin().Y));
    }
    const int half = static_cast<int>(std::ceil(reach)) + std::max(area.Width(), area.Height()) / kTurningMarginShare;
    size = {2 * half + 1, 2 * half + 1};
    origin = {half, half};
  } else {
    const int margin = shape == Shape::Margin ? std::max(area.Width(), area.Height()) / kMarginShare : 0;
    size = {area.Width() + 2 * margin, area.Height() + 2 * margin};
    origin = view.Origin() - area.TopLeft() + Point{margin, margin};
  }
  const Rect wide = Rect::At({}, size);
  drawn_with_ = MapProjection(wide, origin, view.PanLocation(), view.PixelsPerMetre(), view.DisplayAngle());
  // A turning map sees only the circle within the square, and what lies in its corners is left out.
  circle_ = shape == Shape::Square ? std::optional<double>(origin.X) : std::nullopt;
  shown_within_ = circle_ ? BoundsOfCircle(drawn_with_, *circle_ + 1) : drawn_with_.Bounds();
  if (picture_.Extent() == wide.Extent()) {
    for (int y = inked_.Top; y < inked_.Bottom; ++y) {
      std::fill_n(picture_.Row(y).begin() + inked_.Left, inked_.Width(), Bitmap::Pixel{0});
    }
  } else {
    picture_ = Bitmap::SeeThrough(wide.Extent());
  }
  DrawPicture(frame, airspaces);
  return {.Pivot = origin, .At = view.Origin()};
}

void AirspaceLayer::DrawPicture(const MapFrame& frame, const AirspaceList& airspaces) {
  const MapProjection& view = frame.Projection;
  const Rect wide = picture_.Area();
  FindShown(frame, airspaces, shown_within_, shown_);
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
  if (large.empty()) return;
  Canvas painter(picture_);
  for (const Border& border : large) {
    painter.DrawPolygon(border.Corners, border.Ink);
    inked_ = inked_.Union(BoundingBox(border.Corners, border.Ink.Width).Intersection(wide));
  }
}

}  // namespace orvane
