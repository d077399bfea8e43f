#pragma once

// The two instruments at the left edge of the map.

#include <vector>

#include "platform/pixels.h"

namespace orvane {

class Canvas;
class LabelPlacer;
struct MapFrame;

/// The climb rate by height, with an arrow as long as the MacCready setting at the glider's own.
void DrawThermalBand(Canvas& canvas, const MapFrame& frame, double mac_cready);

/// The height above or below the glide to the finish: green above, and below it orange while some field is within
/// reach, else red. A hollow arrow shows the same at MacCready 0.
/// What the bar and its figure take of the map, which labels keep clear of. Nothing while the bar is not shown.
std::vector<Rect> FinalGlideBarAreas(const MapFrame& frame);
void DrawFinalGlideBar(Canvas& canvas, const MapFrame& frame, LabelPlacer& labels, bool landable_reachable);

}  // namespace orvane
