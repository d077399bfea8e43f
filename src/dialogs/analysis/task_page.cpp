/*
 * Draws the task over the flight's plan, and words the time and distance still to go. A task with
 * areas also gets its areas and a route through their targets, and its summary adds the remaining
 * time and the target speed. The helpers count the valid points themselves and read the waypoints
 * without a check for null, so they rely on `RenderTaskChart` having found a first point and
 * holding the task's lock.
 */
#include "core/core.h"
#include "dialogs/analysis/chart.h"
#include "dialogs/analysis/pages.h"
#include "dialogs/analysis/plan_view.h"
#include "dialogs/dialog_context.h"
#include "display/map/airspace_style.h"
#include "glide/glide.h"
#include "ui/ui.h"
#include "util/format.h"

namespace orvane {
namespace {

// Stops at the first invalid point, so the valid ones must follow each other from 0 without a gap.
int CountPoints(const Task& task) {
  int count = 0;
  while (task.IsValidTaskPoint(count)) ++count;
  return count;
}

void DrawAreas(Chart& chart, const PlanView& plan, const Task& task, const Brush& brush) {
  constexpr Pen kOutline{kWhite};
  const auto task_data = task.Lock();
  // Leaves out the start and the finish: 5 points give 3, 2, 1. Going backwards paints earlier
  // areas over later ones where they overlap.
  for (int point = CountPoints(task) - 2; point >= 1; --point) {
    const TaskPoint& area = task_data.State().TaskPoints[point];
    const PointF centre = chart.ToPixel(plan.ToChart(task.WaypointAt(point)->Position));
    const double radius = plan.ToPixels(area.AreaRadius());
    if (area.AatType == AreaShape::Sector) {
      chart.GetCanvas().DrawSector(centre, radius, area.AatStartRadial, area.AatFinishRadial, kOutline, brush);
    } else {
      chart.GetCanvas().DrawCircle(centre, radius, kOutline, brush);
    }
  }
}

void DrawLegs(Chart& chart, const PlanView& plan, const Task& task) {
  // A task of one point gives 0, and the loop then draws no leg.
  const int last = CountPoints(task) - 1;
  const auto task_data = task.Lock();
  for (int point = last; point >= 1; --point) {
    // In an aborted task each leg runs from its waypoint to the aircraft, not to the next
    // waypoint.
    const GeoPoint end = task.TaskAborted ? plan.Aircraft() : task.WaypointAt(point)->Position;
    plan.DrawLeg(task.WaypointAt(point - 1)->Position, end, LineStyle::GreenDashes);

    // A task of 4 points that ends at its start gets the label 1 there instead of 4. The start of
    // an open task stays without a label, as the loop labels just the ends of legs.
    const bool closes_task = point == last && task.WaypointAt(point) == task.WaypointAt(0);
    chart.ChartDrawLabel(std::to_string(closes_task ? 1 : point + 1), plan.ToChart(end));
    if (point == task_data.State().ActiveTaskPoint && !task_data.State().AatEnabled)
      plan.DrawLeg(plan.Aircraft(), end, LineStyle::RedDashes);
  }
}

void DrawTargets(const PlanView& plan, const Task& task) {
  const auto task_data = task.Lock();
  std::vector<GeoPoint> route{task.WaypointAt(0)->Position};
  // Begins at 1 because the start contributes its waypoint, not a target.
  for (int point = 1; task.IsValidTaskPoint(point); ++point)
    route.push_back(task_data.State().TaskPoints[point].AatTarget);
  plan.DrawRoute(route, LineStyle::RedDashes);
}

}  // namespace

void RenderTaskChart(Chart& chart, const DialogContext& context) {
  const Task& task = context.Glide.Task;
  // The plan reads the flight data, whose lock comes before the task's.
  const PlanView plan(chart, context);
  // Held to the end, so that the task stays the same between the check and the drawing. The
  // helpers lock again meanwhile, so the lock must let one thread take it repeatedly.
  const auto task_data = task.Lock();
  if (!task.IsValidTaskPoint(0)) return chart.ChartDrawNoData();

  const auto& area_style = context.Core.Settings.AirspaceClasses[static_cast<int>(AirspaceClass::Aat)];
  // Areas come first, since their filled shapes would cover the lines.
  if (task_data.State().AatEnabled) DrawAreas(chart, plan, task, AirspaceBrush(area_style));
  plan.DrawTrace();
  DrawLegs(chart, plan, task);
  if (task_data.State().AatEnabled) DrawTargets(plan, task);
  plan.DrawAircraft();
}

std::string SummariseTask(const DialogContext& context) {
  // Has to precede the copy below, which would otherwise carry the old figures. Like the copy, it
  // uses the flight data and so stands before the task's lock.
  context.Glide.TaskStatistics.RecomputeTaskStatistics(context.Core.Flight);
  const DerivedData derived = context.Core.Flight.CopyDerived();
  const Units& units = context.Core.Units;
  const Translation& texts = context.Core.Translation;

  const Task& task = context.Glide.Task;
  const auto task_data = task.Lock();
  if (!task.IsValidTaskPoint(0)) return texts.TranslateText("No task");
  // In landscape the column is too narrow for a name and its value on one line.
  const bool narrow = context.Ui.Layout.LandscapeLayout;
  if (!task_data.State().AatEnabled) {
    const std::string_view format = narrow ? "%s:\r\n  %s\r\n%s:\r\n  %5.0f %s\r\n" : "%s: %s\r\n%s: %5.0f %s\r\n";
    return Printf(format, texts.TranslateText("Task to go"), FormatDuration(derived.TaskTimeToGo),
                  texts.TranslateText("Distance to go"), derived.TaskDistanceToGo * units.DistanceFactor(),
                  units.GetDistanceUnitName());
  }
  // With areas, the distance is the one by way of the targets, not `TaskDistanceToGo`.
  const std::string_view format = narrow ? "%s:\r\n  %s\r\n%s:\r\n  %s\r\n%s:\r\n  %5.0f %s\r\n%s:\r\n  %5.0f %s\r\n"
                                         : "%s: %s\r\n%s: %s\r\n%s: %5.0f %s\r\n%s: %5.0f %s\r\n";
  return Printf(format, texts.TranslateText("Task to go"), FormatDuration(derived.TaskTimeToGo),
                texts.TranslateText("AAT to go"), FormatDuration(derived.AatTimeRemaining),
                texts.TranslateText("Distance to go"), derived.AatTargetDistance * units.DistanceFactor(),
                units.GetDistanceUnitName(), texts.TranslateText("Target speed"),
                derived.AatTargetSpeed * units.TaskSpeedFactor(), units.GetTaskSpeedUnitName());
}

}  // namespace orvane
