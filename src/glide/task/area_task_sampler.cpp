/*
 * Keeps for each area a bounded list of places where the aircraft has been, each with the longest
 * path that leads to it. That length builds on the samples of the area before, so when samples
 * change, the later areas have to be worked out again in ascending order. AddSample feeds the
 * lists and can move the active target; DistanceCovered reads the score from them.
 */
#include "glide/task/area_task_sampler.h"

#include <algorithm>

#include "glide/task/area_task.h"
#include "glide/task/task.h"
#include "util/geometry.h"
#include "util/great_circle.h"

namespace orvane {
namespace {

constexpr std::size_t kMaxSamples = 50;
constexpr std::size_t kThinnedSamples = 40;
constexpr double kSpacingGrowth = 1.25;

}  // namespace

void AreaTaskSampler::ResetFrom(int point) { std::fill(areas_.begin() + point, areas_.end(), Area{}); }

void AreaTaskSampler::ErasePoint(int point) {
  std::shift_left(areas_.begin() + point, areas_.end(), 1);
  areas_.back() = {};
  // These samples now follow a different area, so their paths are worked out again.
  UpdateBestPath(point);
}

void AreaTaskSampler::AddSample(GeoPoint position, int point) {
  if (point < 0 || point >= kMaxTaskPoints) return;
  Area& area = areas_[point];
  // ClearEntered leaves the samples in place, so their number tells a return to an area already
  // flown from a first entry.
  const bool first_entry = !area.Entered && area.Samples.size() <= 1;
  area.Entered = true;
  if (!state_.AatEnabled) return;

  if (first_entry && point > 0) AimRadialAtTarget(task_, point, position);
  // Must precede Record, which at point 0 adds no sample and overwrites the one put here.
  AssumeStartAtWaypoint();
  Record(position, point);
  UpdateBestPath(point + 1);

  if (point == 0 || point != state_.ActiveTaskPoint) return;
  const auto best = std::max_element(area.Samples.begin(), area.Samples.end(),
                                     [](const Sample& a, const Sample& b) { return a.PathDistance < b.PathDistance; });
  area.BestSample = best - area.Samples.begin();
  if (!task_.IsValidTaskPoint(point + 1)) return;
  OptimiseTarget(task_, point, position);
  ScoreAtSample(point, area.BestSample, position);
}

double AreaTaskSampler::DistanceCovered(GeoPoint position) {
  if (!task_.HasActivePoint() || state_.ActiveTaskPoint == 0) return 0;
  const int active = *state_.ActiveTaskPoint;
  AssumeStartAtWaypoint();
  Area& previous = areas_[active - 1];
  if (previous.Samples.empty()) return 0;

  // Chosen for the longest way on to the active target, not for the longest path so far, so the
  // two can be different samples.
  previous.BestSample = LongestPathTo(state_.TaskPoints[active].AatTarget, active).BestPrevious;
  state_.TaskPoints[active - 1].AatTarget = previous.Samples[previous.BestSample].Position;
  return ScoreAtSample(active - 1, previous.BestSample, position);
}

void AreaTaskSampler::Record(GeoPoint position, int point) {
  Area& area = areas_[point];
  std::vector<Sample>& samples = area.Samples;
  // The last sample is overwritten until the fix is more than the spacing away from the one before
  // it. The start keeps a single sample, its latest place.
  const bool extend = point > 0 && (samples.size() <= 1 || ComputeDistance(samples[samples.size() - 2].Position,
                                                                           position) > area.SampleSpacing);
  if (extend) samples.emplace_back();
  samples.back() = {position, LongestPathTo(position, point).Distance};
  if (samples.size() == kMaxSamples) ThinSamples(point);
}

void AreaTaskSampler::ThinSamples(int point) {
  Area& area = areas_[point];
  while (area.Samples.size() > kThinnedSamples) {
    // The wider spacing stays in force for later samples: 500 m becomes 625, then about 781.
    area.SampleSpacing *= kSpacingGrowth;
    // Measured from the last sample kept: all are about one spacing apart, so going by neighbours would drop them all.
    std::size_t kept = 1;
    for (std::size_t index = 1; index < area.Samples.size(); ++index) {
      const bool is_best = index == area.BestSample;
      if (is_best || index + 1 == area.Samples.size() ||
          ComputeDistance(area.Samples[kept - 1].Position, area.Samples[index].Position) >= area.SampleSpacing) {
        // The index has to follow its sample. The new value never exceeds the current index, so it
        // cannot match again later in this pass.
        if (is_best) area.BestSample = kept;
        area.Samples[kept++] = area.Samples[index];
      }
    }
    area.Samples.resize(kept);
  }
}

/// For a task that was started by hand.
void AreaTaskSampler::AssumeStartAtWaypoint() {
  if (areas_[0].Samples.empty()) areas_[0].Samples.push_back({state_.TaskPoints[0].AatTarget});
}

AreaTaskSampler::Path AreaTaskSampler::LongestPathTo(GeoPoint position, int point) const {
  // When the area before has no samples, the path counts from 0 here.
  Path longest;
  if (point == 0) return longest;
  const std::vector<Sample>& previous = areas_[point - 1].Samples;
  for (std::size_t index = 0; index < previous.size(); ++index) {
    const double distance = previous[index].PathDistance + ComputeDistance(previous[index].Position, position);
    if (distance > longest.Distance) longest = {distance, index};
  }
  return longest;
}

void AreaTaskSampler::UpdateBestPath(int first_point) {
  for (int point = first_point; point < kMaxTaskPoints; ++point) {
    for (Sample& sample : areas_[point].Samples) sample.PathDistance = LongestPathTo(sample.Position, point).Distance;
  }
}

double AreaTaskSampler::ScoreAtSample(int point, std::size_t sample, GeoPoint aircraft) {
  Area& area = areas_[point];
  const GeoPoint from = area.Samples[sample].Position, to = state_.TaskPoints[point + 1].AatTarget;
  // Flying past the next target earns nothing more: 45 km along a leg of 40 counts as 40.
  area.LegProgress = std::min(ProjectedDistance(from, to, aircraft), ComputeDistance(from, to));
  return area.Samples[sample].PathDistance + area.LegProgress;
}

}  // namespace orvane
