#include "dialogs/task/task_summary.h"

#include <fmt/core.h>

#include "core/core.h"
#include "core/geometry.h"
#include "glide/task/task.h"

namespace orvane {
namespace {

constexpr double kShortestFaiLeg = 0.1;
constexpr double kLongestFaiLeg = 0.45;

bool HasFaiShape(const Task& task) {
  for (int point = 1; point < kMaxTaskPoints; ++point) {
    const double share = task.LegFractions[point];
    if (task.IsValidTaskPoint(point) && (share < kShortestFaiLeg || share > kLongestFaiLeg)) return false;
  }
  return task.IsValidTaskPoint(1);
}

TaskSummaryRow PointRow(const Task& task, int index, const Units& units) {
  const WaypointRecord* waypoint = task.WaypointAt(index);
  if (!waypoint) return {};
  const TaskPoint& point = task.TaskPoints[index];
  return {waypoint->Name,
          fmt::format("{:.0f} {}", point.LegDistance * units.DistanceFactor(), units.GetDistanceUnitName()),
          fmt::format("{}°", RoundToInt(point.InBound))};
}

TaskSummaryRow TotalRow(const Task& task, double target_distance, const Core& core) {
  const std::string total = core.Translation.TranslateText("Total:");
  const double factor = core.Units.DistanceFactor();
  const std::string_view unit = core.Units.GetDistanceUnitName();
  double length = 0;
  for (const TaskPoint& point : task.TaskPoints) length += point.LegDistance;

  if (task.AatEnabled) {
    return {fmt::format("{} {:.0f} min", total, task.AatTaskLength),
            fmt::format("{:.0f} ({:.0f}) {}", length * factor, target_distance * factor, unit)};
  }
  return {total, fmt::format("{:.0f} {}{}", length * factor, unit, HasFaiShape(task) ? " FAI" : "")};
}

}  // namespace

int CountTaskPoints(const Task& task) {
  int count = kMaxTaskPoints;
  while (count > 0 && !task.IsValidTaskPoint(count - 1)) --count;
  return count;
}

std::vector<TaskSummaryRow> SummariseTask(const Task& task, double target_distance, const Core& core) {
  const auto guard = task.Lock();
  const int count = CountTaskPoints(task);
  std::vector<TaskSummaryRow> rows;
  for (int point = 0; point < count; ++point) rows.push_back(PointRow(task, point, core.Units));
  rows.push_back({fmt::format("  ({})", core.Translation.TranslateText("add waypoint"))});
  if (task.IsValidTaskPoint(0)) rows.push_back(TotalRow(task, target_distance, core));
  return rows;
}

}  // namespace orvane
