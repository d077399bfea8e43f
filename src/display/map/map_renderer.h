#pragma once

#include <vector>

#include "core/locks.h"
#include "display/map/airspace_layer.h"
#include "display/map/map_labels.h"
#include "display/map/status_overlays.h"
#include "display/map/trail_layer.h"
#include "display/map/waypoint_layer.h"

namespace orvane {

class ActivePolar;
class AirspaceDatabase;
class RaspWeather;
class ReachWorker;
class ReliefRenderer;
class Terrain;
class Topology;
struct FlightSettings;

/// Where the content of the map comes from.
struct MapSources {
  orvane::Terrain& Terrain;
  RaspWeather& Weather;
  ReliefRenderer& Relief;
  orvane::Topology& Topology;
  const AirspaceDatabase& Airspaces;
  const orvane::Task& Task;
  const SnailTrail& Trail;
  const ContestOptimizer& Contest;
  const ActivePolar& Polar;
  const FlightSettings& Conditions;
  const orvane::ReachWorker& Reach;
};

/// Knows the order of the layers, and keeps the slow background on which the quick overlays are drawn.
/// For the drawing thread.
class MapRenderer {
 public:
  MapRenderer(const MapSources& sources, Size size);

  /// Copies the waypoints for the next background. It takes the task-data lock, so call it before the map-drawing one.
  void PrepareBackground(const MapFrame& frame);
  /// `forced` says that the pilot is waiting for it.
  void DrawBackground(const MapFrame& frame, bool forced) REQUIRES(Locks::kMapDrawing);
  /// The last background with this frame's overlays.
  void ComposeFrame(const MapFrame& frame, Bitmap& target);

 private:
  void DrawGround(const MapSurface& map, const MapFrame& frame, bool forced) REQUIRES(Locks::kMapDrawing);
  /// The overlays come later, over the map, and their corners are taken before any label is placed.
  void ClaimOverlayCorners(const MapFrame& frame);
  void DrawSymbols(Canvas& canvas, const MapFrame& frame);
  bool ShowsRelief(const MapFrame& frame) const;

  const MapSources sources_;
  Bitmap background_;
  LabelStore labels_;
  AirspaceLayer airspace_;
  TrailLayer trail_;
  FlightModeIndicators indicators_;
  std::vector<WaypointMark> waypoints_;
  bool landable_reachable_ = false;
};

}  // namespace orvane
