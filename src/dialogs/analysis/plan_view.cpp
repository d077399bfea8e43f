/*
 * Lays positions on a flat chart that is centred on what has to be seen. The constructor scales
 * twice: first in plain degrees to find the centre, then in the projected coordinates that the
 * drawing uses. The drawing methods rely on that centre and scale, and on the chart outliving the
 * plan, which holds just a reference to it.
 */
#include "dialogs/analysis/plan_view.h"

#include <cmath>

#include "core/core.h"
#include "dialogs/dialog_context.h"
#include "glide/glide.h"

namespace orvane {
namespace {

/// The task's points, and the four sides of each area.
std::vector<GeoPoint> TaskOutline(const Task& task) {
  const auto task_data = task.Lock();
  std::vector<GeoPoint> outline;
  for (int point = 0; point < kMaxTaskPoints; ++point) {
    const WaypointRecord* waypoint = task.WaypointAt(point);
    if (!waypoint) continue;
    outline.push_back(waypoint->Position);
    // The last point has no valid one after it, so it adds no area.
    if (!task_data.State().AatEnabled || !task.IsValidTaskPoint(point + 1)) continue;
    for (const double bearing : {0, 90, 180, 270}) {
      outline.push_back(
          ProjectPositionOnSphere(waypoint->Position, bearing, task_data.State().TaskPoints[point].AreaRadius()));
    }
  }
  return outline;
}

}  // namespace

PlanView::PlanView(Chart& chart, const DialogContext& context, std::span<const GeoPoint> also_shown)
    : chart_(chart), aircraft_(context.Core.Flight.CopySensor().FixPosition) {
  for (const ContestPoint& point : context.Glide.Contest.SnapshotPoints()) trace_.push_back(point.Position);

  std::vector<GeoPoint> shown = TaskOutline(context.Glide.Task);
  shown.insert(shown.end(), trace_.begin(), trace_.end());
  shown.insert(shown.end(), also_shown.begin(), also_shown.end());
  shown.push_back(aircraft_);

  // Longitudes count from the aircraft's, so that the middle is right across the date line too.
  for (const GeoPoint position : shown) {
    // With the aircraft at 179.9 and a point at -179.8, the difference of -359.7 wraps to 0.3.
    chart.ChartScaleFromPoint({WrapAngle180(position.Longitude - aircraft_.Longitude), position.Latitude});
  }
  // The longitude may pass 180 here; `ToChart` wraps the difference from it.
  centre_ = {chart.Middle().Y, chart.Middle().X + aircraft_.Longitude};

  // Drops the ranges in plain degrees, which would otherwise mix with the projected ones.
  chart.ChartResetScales();
  for (const GeoPoint position : shown) chart.ChartScaleFromPoint(ToChart(position));
  chart.ChartScaleMakeSquare();
}

ChartPoint PlanView::ToChart(GeoPoint position) const {
  // The cosine narrows a degree of longitude to its true width: at latitude 60 it counts as half a
  // degree.
  return {WrapAngle180(position.Longitude - centre_.Longitude) * std::cos(ToRadians(position.Latitude)),
          position.Latitude - centre_.Latitude};
}

// Goes through degrees of latitude, the unit of the chart's Y axis.
double PlanView::ToPixels(double metres) const { return ToDegrees(metres / kEarthRadius) * chart_.YScale(); }

void PlanView::DrawRoute(std::span<const GeoPoint> route, LineStyle style) const {
  std::vector<ChartPoint> points;
  for (const GeoPoint position : route) points.push_back(ToChart(position));
  chart_.ChartDrawCurve(points, style);
}

void PlanView::DrawLeg(GeoPoint from, GeoPoint to, LineStyle style) const {
  chart_.ChartDrawLineValues(ToChart(from), ToChart(to), style);
}

}  // namespace orvane
