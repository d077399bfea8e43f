#pragma once

// The symbols that move with the map.

#include <vector>

#include "platform/pixels.h"

namespace orvane {

class Canvas;
class LabelPlacer;
struct MapFrame;

/// What the glider, the best-cruise arrow and the wind arrow with its figure will cover, which labels keep clear of.
std::vector<Rect> FlightSymbolAreas(const MapFrame& frame);

void DrawBestCruiseTrack(Canvas& canvas, const MapFrame& frame);
/// At the aircraft, or in target pan at the target. It points the way that the wind blows.
void DrawWindArrow(Canvas& canvas, const MapFrame& frame, LabelPlacer& labels);
void DrawTraffic(Canvas& canvas, const MapFrame& frame, LabelPlacer& labels);
void DrawPanCross(Canvas& canvas, const MapFrame& frame);
void DrawAircraft(Canvas& canvas, const MapFrame& frame);

}  // namespace orvane
