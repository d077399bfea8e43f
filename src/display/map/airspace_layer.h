#pragma once

#include "glide/airspace/airspace.h"

namespace orvane {

class Canvas;
class Hatching;
struct MapFrame;

/// The fills of all airspace that the pilot has chosen to see, and over them the outlines.
void DrawAirspace(Canvas& canvas, const MapFrame& frame, const AirspaceList& airspaces, Hatching& hatching);

}  // namespace orvane
