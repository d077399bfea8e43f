#pragma once

namespace orvane {

class Canvas;
struct MapFrame;

/// While circling, the core of the thermal. In cruise, where earlier thermals should be at this height.
void DrawThermalMarks(Canvas& canvas, const MapFrame& frame);

/// How far the glider reaches over the terrain, and where the final glide would meet it.
void DrawTerrainFootprint(Canvas& canvas, const MapFrame& frame);

}  // namespace orvane
