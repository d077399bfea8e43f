/*
 * Turns a task into rows of text for a list. SummariseTask makes a row for each place up to the
 * last set one, then a row for adding a point, and a total if the first point is set. TotalRow
 * also has the course tested as an FAI triangle when the task is not an area task. The functions
 * that read the task data each lock the task themselves, so the lock is taken again while
 * SummariseTask still holds it.
 */
#include "dialogs/task/task_summary.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/core.h"
#include "glide/task/task.h"
#include "util/geometry.h"

namespace orvane {
namespace {

// The FAI's triangles, as shares of the whole course: below the long length every leg has the shortest share at
// least, and from it on the long shares hold.
constexpr int kTrianglePoints = 4;
constexpr double kShortestFaiLeg = 0.28;
constexpr double kLongFaiTriangle = 750'000;  // m
constexpr double kShortestLongFaiLeg = 0.25;
constexpr double kLongestLongFaiLeg = 0.45;
constexpr double kSamePlace = 1;  // m

/// A closed course round two turn points whose legs meet the FAI's rule.
bool IsFaiTriangle(const Task& task) {
  const auto task_data = task.Lock();
  if (CountTaskPoints(task) != kTrianglePoints) return false;
  // The count only finds the last set point, so an empty place can still lie before it.
  for (int point = 0; point < kTrianglePoints; ++point) {
    if (!task.IsValidTaskPoint(point)) return false;
  }
  if (ComputeDistance(task.WaypointAt(0)->Position, task.WaypointAt(kTrianglePoints - 1)->Position) > kSamePlace) {
    return false;
  }

  double total = 0, shortest = 0, longest = 0;
  // Point 0 is left out: the three legs belong to the points at which they end.
  for (int point = 1; point < kTrianglePoints; ++point) {
    const double leg = task_data.State().TaskPoints[point].LegDistance;
    total += leg;
    // The first leg seeds the minimum, since a starting 0 would win every comparison.
    shortest = point == 1 ? leg : std::min(shortest, leg);
    longest = std::max(longest, leg);
  }
  if (total <= 0) return false;
  // A 500 km course needs 140 km in its shortest leg; at 800 km the legs must lie between 200 and
  // 360 km.
  if (total < kLongFaiTriangle) return shortest >= kShortestFaiLeg * total;
  return shortest >= kShortestLongFaiLeg * total && longest <= kLongestLongFaiLeg * total;
}

TaskSummaryRow PointRow(const Task& task, int index, const Units& units) {
  const auto task_data = task.Lock();
  const WaypointRecord* waypoint = task.WaypointAt(index);
  // An empty place gives a blank row, so that row numbers stay equal to point numbers.
  if (!waypoint) return {};
  const TaskPoint& point = task_data.State().TaskPoints[index];
  return {waypoint->Name.str(),
          fmt::format("{:.0f} {}", point.LegDistance * units.DistanceFactor(), units.GetDistanceUnitName()),
          fmt::format("{}°", RoundToInt(point.InBound))};
}

TaskSummaryRow TotalRow(const Task& task, double target_distance, const Core& core) {
  const auto task_data = task.Lock();
  const std::string total = core.Translation.TranslateText("Total:");
  const double factor = core.Units.DistanceFactor();
  const std::string_view unit = core.Units.GetDistanceUnitName();
  double length = 0;
  for (const TaskPoint& point : task_data.State().TaskPoints) length += point.LegDistance;

  if (task_data.State().AatEnabled) {
    return {fmt::format("{} {:.0f} min", total, task_data.State().AatTaskLength),
            fmt::format("{:.0f} ({:.0f}) {}", length * factor, target_distance * factor, unit)};
  }
  return {total, fmt::format("{:.0f} {}{}", length * factor, unit, IsFaiTriangle(task) ? " FAI" : "")};
}

}  // namespace

int CountTaskPoints(const Task& task) {
  // Searches from the end, so gaps count: with only points 0 and 2 set the result is 3.
  int count = kMaxTaskPoints;
  while (count > 0 && !task.IsValidTaskPoint(count - 1)) --count;
  return count;
}

std::vector<TaskSummaryRow> SummariseTask(const Task& task, double target_distance, const Core& core) {
  const auto task_data = task.Lock();
  const int count = CountTaskPoints(task);
  std::vector<TaskSummaryRow> rows;
  for (int point = 0; point < count; ++point) rows.push_back(PointRow(task, point, core.Units));
  rows.push_back({fmt::format("  ({})", core.Translation.TranslateText("add waypoint"))});
  if (task.IsValidTaskPoint(0)) rows.push_back(TotalRow(task, target_distance, core));
  return rows;
}

}  // namespace orvane
