#pragma once

#include "display/map/map_drawing.h"
#include "display/map/map_hooks.h"
#include "display/map/map_icons.h"
#include "display/map/map_queries.h"
#include "display/map/map_view.h"
#include "display/map/map_window.h"

namespace orvane {

struct Core;
struct Geodata;
struct Glide;

/// The pieces of the moving map, connected. Each member may refer to those above it.
struct MovingMap {
  MovingMap(Core& core, Geodata& geodata, Glide& glide, orvane::Window& parent, const ScreenLayout& layout,
            const Fonts& fonts);

  MapHooks Hooks;
  MapView View;
  MapQueries Queries;
  MapWindow Window;
  const MapIcons Icons;
  const MapKit Kit;
  MapDrawing Drawing;
};

}  // namespace orvane
