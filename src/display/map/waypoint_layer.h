#pragma once

#include <optional>
#include <string>
#include <vector>

#include "display/map/map_labels.h"
#include "platform/pixels.h"
#include "util/geo_point.h"

namespace orvane {

class Canvas;
class Task;
class WaypointReach;
struct MapFrame;

/// A waypoint as one frame shows it.
struct WaypointMark {
  enum class Kind { Turnpoint, Field, Airport };

  bool IsReachable() const { return Reachable; }

  Kind Shown = Kind::Turnpoint;
  PointF Pixel;
  GeoPoint Position;
  double Altitude = 0;
  std::string Name;
  int Number = 0;
  int Index = 0;  ///< In the waypoint list.
  bool InTask = false;
  /// The map is close enough for its label.
  bool AtScale = false;
  /// Only for landing places.
  std::optional<double> ArrivalAltitude;
  /// A landing place that the glide reaches, over the terrain too.
  bool Reachable = false;
};

/// The waypoints that the frame shows. Takes the task-data lock to copy them.
std::vector<WaypointMark> CollectWaypointMarks(const MapFrame& frame, const Task& task);
void CalculateWaypointReachable(std::vector<WaypointMark>& marks, const WaypointReach& reach);

struct WaypointLabel {
  std::string Text;
  const WaypointMark* Mark;
  /// Drawn even over another label: only the task's are.
  bool Priority;
};

/// The labels that matter most, in the order in which they are drawn.
std::vector<WaypointLabel> ChooseWaypointLabels(const MapFrame& frame, const std::vector<WaypointMark>& marks);

/// Places the labels in that order, each beside its waypoint, where the others have left room.
std::vector<PlacedLabel> PlaceWaypointLabels(const MapFrame& frame, LabelPlacer& labels,
                                             const std::vector<WaypointMark>& marks);

void DrawWaypoints(Canvas& canvas, const MapFrame& frame, LabelPlacer& labels, const std::vector<WaypointMark>& marks);

}  // namespace orvane
