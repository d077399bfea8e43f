#pragma once

#include <optional>
#include <span>

namespace orvane {

class Canvas;
class ContestOptimizer;
class SnailTrail;
struct MapFrame;
struct SnailPoint;

/// Where the glider has been: green and wide in lift, red in sink. For the drawing thread.
class TrailLayer {
 public:
  TrailLayer(const SnailTrail& trail, const ContestOptimizer& contest) : trail_(trail), contest_(contest) {}

  /// A full trail is continued backwards with the contest's trace.
  void DrawTrail(Canvas& canvas, const MapFrame& frame);

 private:
  /// The colours span at least this much lift and sink.
  static constexpr double kLeastVarioScale = 5;

  void RescaleColours(std::span<const SnailPoint> points, bool circling);
  int PenIndex(double vario) const;
  void DrawContestTrace(Canvas& canvas, const MapFrame& frame, const SnailPoint& trail_start) const;

  const SnailTrail& trail_;
  const ContestOptimizer& contest_;
  std::optional<bool> scaled_for_circling_;
  double lift_scale_ = kLeastVarioScale;
  double sink_scale_ = kLeastVarioScale;
};

}  // namespace orvane
