/*
 * Lays out the glider, best-cruise arrow, wind arrow, traffic and pan cross from a map frame and
 * draws them. For the first three, a helper decides whether the symbol appears and where its
 * points lie, and both the drawing function and FlightSymbolAreas call it, so the areas that
 * labels avoid follow a change to the shape. Shapes are written pointing up, with y growing
 * downwards, and turned to a screen angle afterwards.
 */
#include "display/map/flight_symbols.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "display/map/map_frame.h"
#include "display/map/map_labels.h"

namespace orvane {
namespace {

constexpr Colour kBlue{0, 0, 255};
constexpr Colour kWindGrey{128, 128, 128};
constexpr double kLeastWind = 1;
constexpr double kWindPixelsPerSpeed = 4;
/// On a map that shows more than this many metres, scaled traffic is spread out to match.
constexpr double kTrafficExtent = 6000;

// Stretches the distance from the glider and keeps the bearing. With an extent of 12000 m the
// spread is 2, so a target 500 m away is shown at 1000 m. A spread below 1 would pull traffic
// closer than it is, so the true position is used then.
GeoPoint ShownPosition(const MapFrame& frame, const FlarmTarget& target) {
  const double spread = frame.ScreenExtent / kTrafficExtent;
  if (frame.Settings.EnableFLARMDisplay != FlarmDisplay::Scaled || spread <= 1) return target.TargetPosition;
  const auto [distance, bearing] = ComputeDistanceBearing(frame.Sensor.FixPosition, target.TargetPosition);
  return ProjectPositionOnSphere(frame.Sensor.FixPosition, bearing, distance * spread);
}

constexpr LabelMode kWindFigure{LabelBox::Rounded, Align::Centre};

std::optional<std::vector<PointF>> BestCruiseArrow(const MapFrame& frame) {
  if (!frame.State.GpsConnected || !frame.Task.Active || frame.Derived.WaypointDistance < 0.01) return std::nullopt;
  return frame.RotateAndPlacePolygon({{-1, -40}, {-1, -62}, {-6, -62}, {0, -70}, {6, -62}, {1, -62}, {1, -40}},
                                     frame.Aircraft(), frame.ToScreenAngle(frame.Derived.BestCruiseTrack));
}

std::optional<std::vector<PointF>> AircraftOutline(const MapFrame& frame) {
  if (!frame.State.GpsConnected) return std::nullopt;
  // clang-format off
  return frame.RotateAndPlacePolygon(
      {{0.5, -5}, {0.5, 0}, {13.5, 0}, {13.5, 1}, {0.5, 1}, {0.5, 8}, {3.5, 8}, {3.5, 9},
       {-3.5, 9}, {-3.5, 8}, {-0.5, 8}, {-0.5, 1}, {-13.5, 1}, {-13.5, 0}, {-0.5, 0}, {-0.5, -5}},
      frame.Aircraft(), frame.ToScreenAngle(frame.Derived.Heading));
  // clang-format on
}

struct WindArrow {
  std::vector<PointF> Arrow;
  std::vector<PointF> Tail;  ///< Empty in the style without one.
  std::string Figure;
  PointF FigureAt;
};

// A wind of 10 gives a length of 40: the point lies 20 from the anchor on the side that the wind
// comes from, the two barbs at 66 and the notch between them at 60. The dashed tail ends at 86, as
// it stops growing at a wind of 5.
std::optional<WindArrow> LayOutWindArrow(const MapFrame& frame) {
  const double speed = frame.Derived.WindSpeed;
  // Negated so that a speed that is not a number gives no arrow either.
  if (!(speed >= kLeastWind) || (frame.PanMode && !frame.TargetPan)) return std::nullopt;
  const PointF at = frame.TargetPan ? frame.Projection.Origin() : frame.Aircraft();
  const auto place = [&](std::initializer_list<PointF> shape) {
    return frame.RotateAndPlacePolygon(shape, at, frame.ToScreenAngle(frame.Derived.WindBearing));
  };
  const double length = RoundToInt(speed * kWindPixelsPerSpeed);
  // The font measures screen pixels but the shape is in unscaled units, hence the division. A
  // width of 20 at a scale of 2 gives 8 + 20 / 4 = 13.
  const double aside = 8 + frame.Fonts.MapWindowBoldFont.Width("99") / (2.0 * frame.Scaled(1));
  // Of the two spots beside the arrow, the figure takes the one lower on the screen, whichever way
  // the wind turns the shape.
  return WindArrow{
      place({{0, -20}, {-6, -26 - length}, {0, -20 - length}, {6, -26 - length}}),
      frame.Settings.WindArrowStyle == 1 ? place({{0, -20}, {0, -26 - 3 * std::min(length, 20.0)}})
                                         : std::vector<PointF>{},
      std::to_string(RoundToInt(speed * frame.Units.SpeedFactor())),
      std::ranges::max(place({{aside, -24}, {-aside, -24}}), {}, &PointF::Y),
  };
}

/// With room for the pen.
Rect Bounds(const std::vector<PointF>& points, int margin) {
  // Starts inside out so that the first point sets all four sides; an empty list would come back
  // that way, so the points must not be empty. Right and bottom are exclusive, hence the extra 1:
  // a lone point at x 10.4 with margin 3 spans 7 to 15.
  Rect box{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
           std::numeric_limits<int>::min()};
  for (const PointF point : points) {
    box = {std::min(box.Left, static_cast<int>(std::floor(point.X)) - margin),
           std::min(box.Top, static_cast<int>(std::floor(point.Y)) - margin),
           std::max(box.Right, static_cast<int>(std::ceil(point.X)) + margin + 1),
           std::max(box.Bottom, static_cast<int>(std::ceil(point.Y)) + margin + 1)};
  }
  return box;
}

/// Takes nothing: the box alone is wanted.
struct NoLabels final : LabelPlacer {
  bool ClaimLabelArea(const Rect&) override { return true; }
  void TakeLabelArea(const Rect&) override {}
  bool IsKeptClear(const Rect&) const override { return false; }
};

}  // namespace

std::vector<Rect> FlightSymbolAreas(const MapFrame& frame) {
  std::vector<Rect> areas;
  const int pen = frame.Scaled(3);
  if (const auto arrow = BestCruiseArrow(frame)) areas.push_back(Bounds(*arrow, pen));
  if (const auto outline = AircraftOutline(frame)) areas.push_back(Bounds(*outline, pen));
  if (const auto wind = LayOutWindArrow(frame)) {
    areas.push_back(Bounds(wind->Arrow, pen));
    if (!wind->Tail.empty()) areas.push_back(Bounds(wind->Tail, pen));
    NoLabels nowhere;
    if (const auto figure = PlaceLabel(frame, nowhere, wind->Figure, wind->FigureAt, kWindFigure, Overlap::Allow)) {
      areas.push_back(figure->Box);
    }
  }
  return areas;
}

void DrawBestCruiseTrack(Canvas& canvas, const MapFrame& frame) {
  if (const auto arrow = BestCruiseArrow(frame)) canvas.DrawPolygon(*arrow, Pen{kBlue, frame.Scaled(1)}, Brush{kBlue});
}

void DrawWindArrow(Canvas& canvas, const MapFrame& frame, LabelPlacer& labels) {
  const auto wind = LayOutWindArrow(frame);
  if (!wind) return;
  // The tail starts at the arrow's point, so it is drawn first and the filled arrow covers the
  // stretch they share.
  if (!wind->Tail.empty()) canvas.DrawPolyline(wind->Tail, Pen{kBlack, 1, Stroke::Dashed});
  DrawTextInBox(canvas, frame, labels, wind->Figure, wind->FigureAt, kWindFigure, Overlap::Allow);
  canvas.DrawPolygon(wind->Arrow, Pen{kBlack, frame.Scaled(2)}, Brush{kWindGrey});
}

void DrawTraffic(Canvas& canvas, const MapFrame& frame, LabelPlacer& labels) {
  if (frame.Settings.EnableFLARMDisplay == FlarmDisplay::Off || !frame.Sensor.HasFlarm) return;
  for (const FlarmTarget& target : frame.Sensor.Traffic) {
    if (!target.IsUsed()) continue;
    const PointF at = frame.ToScreen(ShownPosition(frame, target));
    DrawTextInBox(canvas, frame, labels, target.TargetName, at + PointF(frame.Scaled(3), 0), {}, Overlap::Avoid);
    frame.DrawMaskedIcon(canvas, at, frame.Icons.Traffic);
    const double track = frame.ToScreenAngle(target.TargetTrack);
    canvas.DrawPolygon(frame.RotateAndPlacePolygon({{-4, 5}, {0, -6}, {4, 5}, {0, 2}}, at, track),
                       Pen{kBlue, frame.Scaled(1)}, Brush{kBlack});
  }
}

void DrawPanCross(Canvas& canvas, const MapFrame& frame) {
  constexpr Pen kCrossPen{{50, 50, 50}, 1, Stroke::Dashed};
  constexpr int kArm = 20;
  const Point centre = frame.Projection.Origin();
  // Wide white first, then thin dark dashes over it, so that the cross shows on dark and light
  // ground alike.
  for (const Pen& pen : {Pen{kWhite, 3}, kCrossPen}) {
    // Each arm from the middle outwards, so that no gap falls on the spot that the cross marks.
    for (const Point arm : {Point{kArm, 0}, Point{-kArm, 0}, Point{0, kArm}, Point{0, -kArm}}) {
      canvas.DrawLine(centre, centre + arm, pen);
    }
  }
}

void DrawAircraft(Canvas& canvas, const MapFrame& frame) {
  const auto outline = AircraftOutline(frame);
  if (!outline) return;
  // The fuselage is 1 unit wide, so the wide white pen must come first: laid on afterwards, it
  // would bury the black shape.
  canvas.DrawPolygon(*outline, Pen{kWhite, frame.Scaled(3)});
  canvas.DrawPolygon(*outline, Pen{kBlack, frame.Scaled(1)}, Brush{kBlack});
}

}  // namespace orvane
