#pragma once

#include <array>
#include <vector>

#include "glide/task/task_definition.h"
#include "util/geo_point.h"

namespace orvane {

class Task;
struct TaskState;

/// Where the aircraft has been in each of the task's areas, and the longest path through those places, which is what
/// an area task scores. Guarded by the task-data lock, which the caller takes.
class AreaTaskSampler {
 public:
  /// `state` is that of `task`.
  AreaTaskSampler(Task& task, TaskState& state) : task_(task), state_(state) {}

  void ResetAll() { ResetFrom(0); }
  /// Forgets this point and those after it, for when they are to be flown anew or have become other places.
  void ResetFrom(int point);
  /// Follows the task when a point is deleted from it.
  void ErasePoint(int point);

  bool HasEntered(int point) const { return areas_[point].Entered; }
  void ClearEntered(int point) { areas_[point].Entered = false; }
  int SampleCount(int point) const { return static_cast<int>(areas_[point].Samples.size()); }
  double SampleSpacing(int point) const { return areas_[point].SampleSpacing; }
  /// How far the aircraft was along the next leg when the point was last scored.
  double LegProgress(int point) const { return areas_[point].LegProgress; }

  /// For each fix inside the point's sector or area. In an area task this may move the active point's target.
  /// A point outside the ten places is ignored.
  void AddSample(GeoPoint position, int point);

  /// The scored distance so far. Moves the previous point's target to where that area was best turned.
  double DistanceCovered(GeoPoint position);

 private:
  struct Sample {
    GeoPoint Position;
    double PathDistance = 0;  ///< The longest way here through one sample of each earlier area.
  };

  struct Area {
    bool Entered = false;
    double SampleSpacing = 500;
    double LegProgress = 0;
    std::size_t BestSample = 0;
    std::vector<Sample> Samples;  ///< The last one follows the aircraft.
  };

  /// The best way to a place in one area from the start.
  struct Path {
    double Distance = 0;
    std::size_t BestPrevious = 0;  ///< Its sample in the area before.
  };

  void Record(GeoPoint position, int point);
  void ThinSamples(int point);
  void AssumeStartAtWaypoint();
  Path LongestPathTo(GeoPoint position, int point) const;
  void UpdateBestPath(int first_point);
  double ScoreAtSample(int point, std::size_t sample, GeoPoint aircraft);

  Task& task_;
  TaskState& state_;
  std::array<Area, kMaxTaskPoints> areas_;
};

}  // namespace orvane
