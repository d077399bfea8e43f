#pragma once

#include <string>
#include <vector>

namespace orvane {

class Task;
struct Core;

/// One line of the task overview's list.
struct TaskSummaryRow {
  std::string Name{};
  std::string Distance{};
  std::string Bearing{};
};

/// Up to and including the last one that is set.
int CountTaskPoints(const Task& task);

/// The points, the row that adds one and, unless the task is empty, the total. An area task's total also shows
/// `target_distance`, which is by way of its targets.
std::vector<TaskSummaryRow> SummariseTask(const Task& task, double target_distance, const Core& core);

}  // namespace orvane
