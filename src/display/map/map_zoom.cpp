/*
 * Keeps the requested map scale apart from the one in force. A request is limited and snapped to
 * the scale list at once, and comes into force with ApplyMapScale, which limits it again because
 * the limits may have changed since. Approach puts the old scale aside, and FollowWaypoint asks
 * for it again.
 */
#include "display/map/map_zoom.h"

#include <algorithm>
#include <cmath>

namespace orvane {
namespace {

constexpr int kSlowStep = 4;
constexpr double kStepFactor = 1.414;

}  // namespace

int MapZoom::NearestListIndex(double scale, int map_width) const {
  // From a scale to the distance across the map: 5 on a map 600 pixels wide gives 5 * 600 / 30 =
  // 100. ListScale goes the other way.
  const double across = scale * map_width / kScalePixels;
  const auto nearest =
      std::ranges::min_element(scale_list_, {}, [across](double listed) { return std::abs(listed - across); });
  return static_cast<int>(nearest - scale_list_.begin());
}

double MapZoom::ListScale(int index, int map_width) const {
  // Steps past either end stay at that end. The list must not be empty, which SnapToScaleList and
  // Stepped test beforehand.
  return scale_list_[std::clamp(index, 0, static_cast<int>(scale_list_.size()) - 1)] * kScalePixels / map_width;
}

double MapZoom::SnapToScaleList(double scale, int map_width) const {
  return scale_list_.empty() ? scale : ListScale(NearestListIndex(scale, map_width), map_width);
}

double MapZoom::StepScaleList(int steps, int map_width) const {
  return ListScale(NearestListIndex(requested_, map_width) + steps, map_width);
}

double MapZoom::LimitMapScale(double scale, ScaleLimits limits) const {
  // std::clamp would let a NaN through.
  if (std::isnan(scale)) scale = requested_;
  return SnapToScaleList(std::clamp(scale, limits.Lowest, kHighestScale), limits.MapWidth);
}

bool MapZoom::Request(double scale, ScaleLimits limits) {
  const double before = requested_;
  requested_ = LimitMapScale(scale, limits);
  return requested_ != before;
}

double MapZoom::Stepped(int step, int map_width) const {
  if (step == kSlowStep || step == -kSlowStep) step /= kSlowStep;
  if (step < -2 || step > 2 || step == 0) return requested_;
  // A positive step goes closer, which is towards the front of the ascending list, hence the
  // minus.
  if (!scale_list_.empty()) return StepScaleList(-step, map_width);
  const double factor = std::abs(step) == 1 ? kStepFactor : 2;
  return step > 0 ? requested_ / factor : requested_ * factor;
}

void MapZoom::ApplyMapScale(ScaleLimits limits) {
  Request(requested_, limits);
  in_force_ = requested_;
}

void MapZoom::Approach(double scale, ScaleLimits limits) {
  // The first approach may also go further out, as nothing has been put aside yet.
  if (before_approach_ && scale >= in_force_) return;
  if (!before_approach_) before_approach_ = in_force_;
  Request(scale, limits);
  ApplyMapScale(limits);
}

void MapZoom::FollowWaypoint(int waypoint) {
  if (waypoint_ && waypoint != *waypoint_ && before_approach_) {
    // This changes the request alone; the map follows at the next ApplyMapScale. Clearing the
    // stored scale makes the next Approach a first one again.
    requested_ = *before_approach_;
    before_approach_.reset();
  }
  waypoint_ = waypoint;
}

}  // namespace orvane
