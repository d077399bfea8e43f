/*
 * Turns the waypoints within the map's bounds into icons and labels, in separate passes over one
 * vector of marks. CollectWaypointMarks copies what a frame needs under the task-data lock, and
 * CalculateWaypointReachable then adds the glide results. That second step has to come before
 * labels are chosen or icons drawn, since both ask IsReachable. The chosen labels point into the
 * vector of marks, so it must neither change nor go away while they are in use.
 */
#include "display/map/waypoint_layer.h"

#include <fmt/core.h>

#include <algorithm>
#include <tuple>

#include "display/map/map_frame.h"
#include "display/map/map_labels.h"
#include "display/map/waypoint_reach.h"
#include "glide/task/task.h"
#include "util/text.h"

namespace orvane {
namespace {

using Kind = WaypointMark::Kind;

constexpr double kLargestLandableScale = 20;
constexpr double kLargestTurnpointRingScale = 4;
constexpr std::size_t kMostLabels = 49;
constexpr int kLabelOffset = 5;  // reference pixels

// Beyond the largest landable scale even an airport counts as a turnpoint. It then gets a
// turnpoint's icon and no arrival height, and CollectWaypointMarks keeps it only if it is at scale
// or in the task.
Kind KindAtScale(const WaypointRecord& waypoint, double map_scale) {
  if (map_scale > kLargestLandableScale || !waypoint.IsLandable()) return Kind::Turnpoint;
  return waypoint.Has(kAirportFlag) ? Kind::Airport : Kind::Field;
}

const Bitmap& IconOf(const MapFrame& frame, const WaypointMark& mark) {
  const MapIcons& icons = frame.Icons;
  const bool reachable = mark.IsReachable();
  if (mark.Shown == Kind::Turnpoint) {
    return frame.MapScale <= kLargestTurnpointRingScale ? icons.Turnpoint : icons.SmallTurnpoint;
  }
  // At 0 airports and fields share one pair of icons, so the test for airports has to come after
  // this one.
  if (frame.Settings.AppIndLandable == 0) return reachable ? icons.ReachableLandable : icons.Landable;
  if (mark.Shown == Kind::Airport) return reachable ? icons.ReachableAirport : icons.Airport;
  return reachable ? icons.ReachableField : icons.Field;
}

std::string Caption(const WaypointMark& mark, WaypointLabels style) {
  switch (style) {
    case WaypointLabels::Numbers:
      return std::to_string(mark.Number);
    case WaypointLabels::FirstFive:
      return std::string(FirstCharacters(mark.Name, 5));
    case WaypointLabels::FirstThree:
      return std::string(FirstCharacters(mark.Name, 3));
    case WaypointLabels::None:
      return {};
    default:
      return mark.Name;
  }
}

// A reachable place gets its arrival height cut to a whole number: caption "ABC" and 1234.7 in the
// user's unit give "ABC:1234" and the unit's name. Without a caption the height stands alone, with
// no colon. The height may be dereferenced because CalculateWaypointReachable sets Reachable only
// together with it.
std::string LabelText(const WaypointMark& mark, WaypointLabels style, const Units& units) {
  const std::string caption = Caption(mark, style);
  if (!mark.IsReachable()) return caption;
  return fmt::format("{}{}{}{}", caption, style == WaypointLabels::None ? "" : ":",
                     TruncateToInt(units.AltitudeToUser(*mark.ArrivalAltitude)), units.GetAltitudeUnitName());
}

}  // namespace

std::vector<WaypointMark> CollectWaypointMarks(const MapFrame& frame, const Task& task) {
  std::vector<WaypointMark> marks;
  // Held until the function returns, as the loop reads records and task membership. The marks own
  // copies of the names, so they can be used after the lock is gone.
  const auto task_data = task.Lock();
  for (const int index : task.Waypoints().WaypointsInBounds(frame.Projection.Bounds())) {
    const WaypointRecord& waypoint = task.Waypoints()[index];
    const Kind kind = KindAtScale(waypoint, frame.MapScale);
    const bool at_scale = IsWaypointVisibleAtScale(waypoint, frame.MapScale);
    const bool in_task = task.InTask(index);
    // Only turnpoints are dropped for the scale; a landing place that still counts as one stays,
    // with AtScale false to hold back its label.
    if (kind == Kind::Turnpoint && !at_scale && !in_task) continue;
    const PointF pixel = frame.ToScreen(waypoint.Position);
    // Lying within the geographic bounds does not yet put a waypoint in the map area, so its pixel
    // decides.
    if (!frame.Projection.IsPointInMapArea(pixel)) continue;
    marks.push_back({kind,
                     pixel,
                     waypoint.Position,
                     waypoint.Altitude,
                     waypoint.Name.str(),
                     waypoint.Number,
                     index,
                     in_task,
                     at_scale,
                     {}});
  }
  return marks;
}

// Turnpoints are skipped and keep an empty arrival height. A landing place gets its height even
// when that is negative or terrain is in the way; only Reachable tells whether the glide works
// out.
void CalculateWaypointReachable(std::vector<WaypointMark>& marks, const WaypointReach& reach) {
  for (WaypointMark& mark : marks) {
    if (mark.Shown == Kind::Turnpoint) continue;
    mark.ArrivalAltitude = reach.ArrivalAltitude(mark.Position, mark.Altitude);
    mark.Reachable = reach.IsReachable(mark.Index, *mark.ArrivalAltitude);
  }
}

std::vector<WaypointLabel> ChooseWaypointLabels(const MapFrame& frame, const std::vector<WaypointMark>& marks) {
  const WaypointLabels style = frame.PanMode ? WaypointLabels::Names : frame.Settings.DisplayText;
  const bool labels_on = !frame.State.MapLabelsOff;

  std::vector<WaypointLabel> labels;
  for (const WaypointMark& mark : marks) {
    const bool wanted = mark.InTask || (labels_on && mark.IsReachable());
    // Labels of the task and of reachable places pass whatever the scale and style. The others
    // need labels switched on, a close enough scale and a style not limited to the task. With
    // labels off, only the task's remain.
    if (!wanted && (!labels_on || !mark.AtScale || style == WaypointLabels::NamesInTask)) continue;
    labels.push_back({LabelText(mark, style, frame.Units), &mark, mark.InTask});
  }
  // Empty texts go before the cut below, or they would use up places among the labels that are
  // kept.
  std::erase_if(labels, [](const WaypointLabel& label) { return label.Text.empty(); });

  const auto arrival = [](const WaypointLabel& label) { return label.Mark->ArrivalAltitude.value_or(0); };
  // Descending: the task's first, then reachable places, then by arrival height. A mark without a
  // height counts as 0 and so ranks above an unreachable field at -200.
  std::ranges::stable_sort(labels, std::greater(), [&](const WaypointLabel& label) {
    return std::tuple(label.Mark->InTask, label.Mark->IsReachable(), arrival(label));
  });
  // The cut takes the lowest ranks. With 5 task labels and 60 others, the task's 5 and the best 44
  // others stay.
  labels.resize(std::min(labels.size(), kMostLabels));

  // Of the task's labels, which may overlap, the highest arrival comes last and so lies on top. The others keep out of
  // each other's way, so the highest arrival comes first and has its pick.
  const auto others = std::ranges::find(labels, false, &WaypointLabel::Priority);
  // The first sort put the task's labels in front, so the first one without priority ends their
  // range. Only that range is turned to ascending order: heights 300 and 120 become 120 and 300.
  std::ranges::stable_sort(labels.begin(), others, {}, arrival);
  return labels;
}

std::vector<PlacedLabel> PlaceWaypointLabels(const MapFrame& frame, LabelPlacer& labels,
                                             const std::vector<WaypointMark>& marks) {
  std::vector<PlacedLabel> placed;
  for (const WaypointLabel& label : ChooseWaypointLabels(frame, marks)) {
    // The task's labels come first in the list and may overlap, while a later label that finds no
    // place is left out.
    const auto where = PlaceLabelBeside(frame, labels, label.Text, label.Mark->Pixel, frame.Scaled(kLabelOffset),
                                        label.Mark->IsReachable() ? kArrivalLabel : LabelMode{},
                                        label.Priority ? Overlap::Allow : Overlap::Avoid);
    if (where) placed.push_back(*where);
  }
  return placed;
}

void DrawWaypoints(Canvas& canvas, const MapFrame& frame, LabelPlacer& labels, const std::vector<WaypointMark>& marks) {
  // Icons go first, so that none is painted over a label.
  for (const WaypointMark& mark : marks) frame.DrawMaskedIcon(canvas, mark.Pixel, IconOf(frame, mark));
  for (const PlacedLabel& label : PlaceWaypointLabels(frame, labels, marks)) DrawPlacedLabel(canvas, frame, label);
}

}  // namespace orvane
