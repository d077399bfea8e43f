#include "display/map/flight_symbols.h"

#include <algorithm>
#include <string>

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

GeoPoint ShownPosition(const MapFrame& frame, const FlarmTarget& target) {
  const double spread = frame.ScreenExtent / kTrafficExtent;
  if (frame.Settings.EnableFLARMDisplay != FlarmDisplay::Scaled || spread <= 1) return target.TargetPosition;
  const auto [distance, bearing] = ComputeDistanceBearing(frame.Sensor.FixPosition, target.TargetPosition);
  return ProjectPositionOnSphere(frame.Sensor.FixPosition, bearing, distance * spread);
}

}  // namespace

void DrawBestCruiseTrack(Canvas& canvas, const MapFrame& frame) {
  if (!frame.Task.Active || frame.Derived.WaypointDistance < 0.01) return;
  const auto arrow =
      frame.RotateAndPlacePolygon({{-1, -40}, {-1, -62}, {-6, -62}, {0, -70}, {6, -62}, {1, -62}, {1, -40}},
                                  frame.Aircraft(), frame.ToScreenAngle(frame.Derived.BestCruiseTrack));
  canvas.DrawPolygon(arrow, Pen{kBlue, frame.Scaled(1)}, Brush{kBlue});
}

void DrawWindArrow(Canvas& canvas, const MapFrame& frame, LabelPlacer& labels) {
  const double speed = frame.Derived.WindSpeed;
  if (!(speed >= kLeastWind) || (frame.PanMode && !frame.TargetPan)) return;
  const PointF at = frame.TargetPan ? frame.Projection.Origin() : frame.Aircraft();
  const auto place = [&](std::initializer_list<PointF> shape) {
    return frame.RotateAndPlacePolygon(shape, at, frame.ToScreenAngle(frame.Derived.WindBearing));
  };
  const double length = RoundToInt(speed * kWindPixelsPerSpeed);

  if (frame.Settings.WindArrowStyle == 1) {
    canvas.DrawPolyline(place({{0, -20}, {0, -26 - 3 * std::min(length, 20.0)}}), Pen{kBlack, 1, Stroke::Dashed});
  }

  const double aside = 8 + frame.Fonts.MapWindowBoldFont.Width("99") / (2.0 * frame.Scaled(1));
  const PointF anchor = std::ranges::max(place({{aside, -24}, {-aside, -24}}), {}, &PointF::Y);
  DrawTextInBox(canvas, frame, labels, std::to_string(RoundToInt(speed * frame.Units.SpeedFactor())), anchor,
                {LabelBox::Rounded, Align::Centre}, Overlap::Allow);

  canvas.DrawPolygon(place({{0, -20}, {-6, -26 - length}, {0, -20 - length}, {6, -26 - length}}),
                     Pen{kBlack, frame.Scaled(2)}, Brush{kWindGrey});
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
  for (const Pen& pen : {Pen{kWhite, 3}, kCrossPen}) {
    // Each arm from the middle outwards, so that no gap falls on the spot that the cross marks.
    for (const Point arm : {Point{kArm, 0}, Point{-kArm, 0}, Point{0, kArm}, Point{0, -kArm}}) {
      canvas.DrawLine(centre, centre + arm, pen);
    }
  }
}

void DrawAircraft(Canvas& canvas, const MapFrame& frame) {
  // clang-format off
  const auto outline = frame.RotateAndPlacePolygon(
      {{0.5, -5}, {0.5, 0}, {13.5, 0}, {13.5, 1}, {0.5, 1}, {0.5, 8}, {3.5, 8}, {3.5, 9},
       {-3.5, 9}, {-3.5, 8}, {-0.5, 8}, {-0.5, 1}, {-13.5, 1}, {-13.5, 0}, {-0.5, 0}, {-0.5, -5}},
      frame.Aircraft(), frame.ToScreenAngle(frame.Derived.Heading));
  // clang-format on
  canvas.DrawPolygon(outline, Pen{kWhite, frame.Scaled(3)});
  canvas.DrawPolygon(outline, Pen{kBlack, frame.Scaled(1)}, Brush{kBlack});
}

}  // namespace orvane
