#pragma once

// The symbols that move with the map.

namespace orvane {

class Canvas;
class LabelPlacer;
struct MapFrame;

void DrawBestCruiseTrack(Canvas& canvas, const MapFrame& frame);
/// At the aircraft, or in target pan at the target. It points the way that the wind blows.
void DrawWindArrow(Canvas& canvas, const MapFrame& frame, LabelPlacer& labels);
void DrawTraffic(Canvas& canvas, const MapFrame& frame, LabelPlacer& labels);
void DrawPanCross(Canvas& canvas, const MapFrame& frame);
void DrawAircraft(Canvas& canvas, const MapFrame& frame);

}  // namespace orvane
