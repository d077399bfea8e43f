/*
 * Draws a disc split by one chord, blue on the sky's side and brown on the ground's, with a black
 * mark over it that stays level. Bank turns the chord and pitch slides it, as both segments are
 * built from the same two angles. Nothing is kept between calls.
 */
#include "display/map/horizon.h"

#include <algorithm>
#include <cmath>

#include "display/map/map_frame.h"

namespace orvane {
namespace {

constexpr int kRadius = 17;
constexpr double kSteepestBank = 89;
constexpr double kRadiiPerPitchDegree = 0.02;

/// The part of a disc between a clockwise arc and its chord.
void DrawCircleSegment(Canvas& canvas, PointF centre, double radius, double from, double sweep, const Pen& pen,
                       Colour fill) {
  constexpr int kSteps = 32;
  std::vector<PointF> arc;
  // Both ends of the sweep are included, which makes 33 points; closing the polygon draws the
  // chord.
  for (int i = 0; i <= kSteps; ++i) arc.push_back(centre + RotatePoint({0, -radius}, from + sweep * i / kSteps));
  canvas.DrawPolygon(arc, pen, Brush{fill});
}

}  // namespace

void DrawHorizon(Canvas& canvas, const MapFrame& frame) {
  const Rect& area = frame.Area();
  const Point centre{frame.RightEdgeBesideGauge() - frame.Scaled(19), area.Top + frame.Scaled(55)};
  const int radius = frame.Scaled(kRadius), thin = frame.Scaled(1), thick = frame.Scaled(2);
  const double down = 180 - std::clamp(frame.Derived.BankAngle, -kSteepestBank, kSteepestBank);
  // Half the angle that the ground spans, centred on `down`. Zero pitch gives 90, two equal
  // halves; a pitch of 25 gives acos(0.5) = 60, so the ground spans 120. The clamp keeps acos
  // defined beyond 50.
  const double half = ToDegrees(std::acos(std::clamp(frame.Derived.PitchAngle * kRadiiPerPitchDegree, -1.0, 1.0)));

  DrawCircleSegment(canvas, centre, radius, down + half, 360 - 2 * half, {{64, 64, 255}, thin}, {160, 160, 255});
  DrawCircleSegment(canvas, centre, radius, down - half, 2 * half, {{106, 55, 12}, thin}, {157, 101, 60});
  canvas.DrawLine(centre - Point{radius / 2, 0}, centre + Point{radius / 2, 0}, {kBlack, thick});
  canvas.DrawLine(centre - Point{0, radius / 4}, centre, {kBlack, thick});
  canvas.DrawLine(Point{area.Right - 1, area.Bottom}, Point{area.Right - 11, area.Bottom}, {{255, 0, 0}, thick});
}

}  // namespace orvane
