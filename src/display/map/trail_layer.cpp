/*
 * Draws the trail behind the aircraft, coloured and widened by climb rate, and on the full setting
 * the older contest points before it. DrawTrail walks the points from the oldest to the newest,
 * thins them out, shifts them with the wind while circling, and feeds them to a TrailLine that
 * ends at the aircraft. The colour scales are kept between frames and renewed when circling starts
 * or ends.
 */
#include "display/map/trail_layer.h"

#include <algorithm>
#include <cmath>

#include "display/map/map_frame.h"
#include "geodata/relief/colour_ramp.h"
#include "glide/contest/contest_optimizer.h"
#include "glide/flight/snail_trail.h"

namespace orvane {
namespace {

constexpr int kPens = 10;
constexpr int kNeutralPen = 5;
constexpr RampEntry kVarioRamp[] = {{-10, {255, 80, 80}}, {0, {143, 143, 143}}, {10, {80, 255, 80}}};
constexpr int kRampShift = 6;

constexpr int kShortTrail = 200;
constexpr int kCirclingDivisor = 5;
/// While circling, so many points of the glide into the thermal are kept.
constexpr int kApproachPoints = 60;
constexpr int kShortestStep = 5;  // reference pixels

Pen TrailPen(const MapFrame& frame, int index) {
  const int scale = frame.Scaled(frame.Settings.SnailWidthScale);
  // Pens 0 to 9 look up -10 to 8 on the ramp, with pen 5 at the neutral 0. Width grows with lift
  // alone: if the scaled width is 32, pen 9 is 4 * 32 / 10 = 12 wide, while for sink the last term
  // is negative and a minimum applies.
  return {LookupColourRamp(2 * index - kPens, kVarioRamp, kRampShift),
          std::max({frame.Scaled(2), scale / 16, (index - kNeutralPen) * scale / 10})};
}

/// In degrees per second.
GeoPoint AirDrift(const MapFrame& frame) {
  if (!frame.Settings.TrailDrift || !frame.IsCircling()) return {};
  const GeoPoint here = frame.Sensor.FixPosition;
  const GeoPoint upwind = ProjectPositionOnSphere(here, frame.Derived.WindBearing, frame.Derived.WindSpeed);
  // One second of wind, pointing downwind. The wrap keeps the difference small across the 180
  // degree meridian.
  return {here.Latitude - upwind.Latitude, WrapAngle180(here.Longitude - upwind.Longitude)};
}

/// Chosen by the point's own number, so that the same ones stay from frame to frame.
bool IsThinnedOut(const SnailPoint& point, int newer_points, int trail_length, bool circling) {
  // For a length of 200, the newest 120 points are kept whole. With 130 newer points the stride is
  // 2, and with 170 it is 3. Past circles seen from straight flight keep every fifth number.
  const int fifths_back = 5 * newer_points / trail_length;
  const int stride = point.Circling && !circling ? 5 : std::max(fifths_back - 1, 1);
  return point.Number % stride != 0;
}

/// Joins points to a line, with one stroke for each run of the same pen.
class TrailLine {
 public:
  TrailLine(Canvas& canvas, const MapFrame& frame) : canvas_(canvas), frame_(frame) {}

  void ExtendTo(PointF point, int pen) {
    if (!run_.empty()) {
      const PointF last = run_.back();
      // A point too close to the last one is dropped, along with its pen.
      if (std::abs(point.X - last.X) + std::abs(point.Y - last.Y) < frame_.Scaled(kShortestStep)) return;
      if (pen != pen_) {
        // The finished run needs the old pen, so pen_ is changed afterwards. The new run starts at
        // the last point, which leaves no gap between the colours.
        LiftPen();
        run_ = {last};
      }
    }
    pen_ = pen;
    run_.push_back(point);
  }

  void EndAt(PointF point) {
    // The aircraft is joined however close it is, but not when the pen has just been lifted.
    if (!run_.empty()) run_.push_back(point);
    LiftPen();
  }

  void LiftPen() {
    if (run_.size() > 1) canvas_.DrawPolyline(run_, TrailPen(frame_, pen_));
    run_.clear();
  }

 private:
  Canvas& canvas_;
  const MapFrame& frame_;
  std::vector<PointF> run_;
  int pen_ = kNeutralPen;
};

}  // namespace

void TrailLayer::RescaleColours(std::span<const SnailPoint> points, bool circling) {
  // One side is rescaled at a time: sink when circling starts and lift when it ends. The other
  // keeps its earlier scale.
  double& scale = circling ? sink_scale_ : lift_scale_;
  scale = kLeastVarioScale;
  for (const SnailPoint& point : points) scale = std::max(scale, circling ? -point.Vario : point.Vario);
  scaled_for_circling_ = circling;
}

int TrailLayer::PenIndex(double vario) const {
  const double share = vario / (vario >= 0 ? lift_scale_ : sink_scale_);
  // No lift gives pen 5, half the lift scale pen 7, and half the sink scale pen 2. The full lift
  // scale would give 10, so the clamp brings it down to 9.
  return std::clamp(TruncateToInt((share + 1) * kNeutralPen), 0, kPens - 1);
}

void TrailLayer::DrawTrail(Canvas& canvas, const MapFrame& frame) {
  const TrailLength chosen = frame.Settings.SnailTrail;
  if (chosen == TrailLength::Off) return;
  const bool circling = frame.IsCircling();
  const int length =
      (chosen == TrailLength::Short ? kShortTrail : SnailTrail::kCapacity) / (circling ? kCirclingDivisor : 1);
  const std::vector<SnailPoint> points = trail_.Newest(length - 1);
  if (points.empty()) return;
  // Renewed on a change of phase and not for each frame, so colours already drawn hold still
  // within a phase. An empty trail returns earlier and leaves this for a later frame.
  if (scaled_for_circling_ != circling) RescaleColours(points, circling);

  const GeoPoint drift = AirDrift(frame);
  TrailLine line(canvas, frame);
  int newer_points = static_cast<int>(points.size());
  for (const SnailPoint& point : points) {
    --newer_points;
    // Lifting the pen keeps separate thermals from being joined by a line across the glide that is
    // left out.
    if (circling && !point.Circling && newer_points >= kApproachPoints) {
      line.LiftPen();
    } else if (!IsThinnedOut(point, newer_points, length, circling)) {
      // A point later than the current fix is not moved.
      const double age = std::max(frame.Sensor.FixTime - point.Time, 0.0);
      const GeoPoint now{point.Position.Latitude + drift.Latitude * age,
                         point.Position.Longitude + drift.Longitude * age};
      line.ExtendTo(frame.ToScreen(now), PenIndex(point.Vario));
    }
  }
  line.EndAt(frame.Aircraft());

  if (chosen == TrailLength::Full && !circling) DrawContestTrace(canvas, frame, points.front());
}

void TrailLayer::DrawContestTrace(Canvas& canvas, const MapFrame& frame, const SnailPoint& trail_start) const {
  std::vector<PointF> older;
  for (const ContestPoint& point : contest_.SnapshotPoints()) {
    // Points from the trail's own time span are skipped, so the trace does not run over the trail.
    if (point.Time < trail_start.Time) older.push_back(frame.ToScreen(point.Position));
  }
  if (older.size() > 1) canvas.DrawPolyline(older, TrailPen(frame, kNeutralPen));
}

}  // namespace orvane
