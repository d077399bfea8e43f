#pragma once

#include <optional>
#include <vector>

namespace orvane {

/// What the scale may be at one moment.
struct ScaleLimits {
  double Lowest = 0;
  /// The scale list is laid out for a map so many pixels wide.
  int MapWidth = 1;
};

/// The map scale, and the scales that circle zoom and auto-zoom put aside. Not thread-safe: MapView guards it.
///
/// A scale is the distance, in the pilot's unit, that kScalePixels reference pixels stand for.
class MapZoom {
 public:
  static constexpr int kScalePixels = 30;
  static constexpr double kLowestScale = 0.05;
  static constexpr double kHighestScale = 160;

  /// `scale_list` holds the distances across the map, in ascending order. Without one the zoom is stepless.
  explicit MapZoom(std::vector<double> scale_list = {}) : scale_list_(std::move(scale_list)) {}

  double Requested() const { return requested_; }
  double InForce() const { return in_force_; }

  /// Within the limits, and then the nearest scale of the list.
  double LimitMapScale(double scale, ScaleLimits limits) const;
  /// False when that leaves the request as it was.
  bool Request(double scale, ScaleLimits limits);
  /// The scale so many steps closer than the requested one. Four steps are one slow step.
  double Stepped(int step, int map_width) const;
  void ApplyMapScale(ScaleLimits limits);

  /// Keeps the scale for the next time in this flight mode. It is the requested one, since no frame may have come.
  void Keep(bool circling) { (circling ? climb_scale_ : cruise_scale_) = requested_; }
  double Kept(bool circling) const { return circling ? climb_scale_ : cruise_scale_; }

  /// Auto-zoom: goes to `scale` at once the first time, and from then on only closer.
  void Approach(double scale, ScaleLimits limits);
  /// A new waypoint brings back the scale from before the approach to the last one.
  void FollowWaypoint(int waypoint);

 private:
  int NearestListIndex(double scale, int map_width) const;
  double ListScale(int index, int map_width) const;
  double SnapToScaleList(double scale, int map_width) const;
  double StepScaleList(int steps, int map_width) const;

  std::vector<double> scale_list_;
  double requested_ = 5;
  double in_force_ = 5;
  double cruise_scale_ = 10;
  double climb_scale_ = 0.25;
  std::optional<double> before_approach_;
  std::optional<int> waypoint_;
};

}  // namespace orvane
