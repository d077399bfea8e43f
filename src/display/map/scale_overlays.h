#pragma once

#include <string>
#include <string_view>

#include "platform/pixels.h"

// The overlays that tell how the map is drawn.

namespace orvane {

class Canvas;
struct MapFrame;

/// "AUTO PAN " and the like, followed by the name of the forecast that is shown.
std::string MapModeLine(const MapFrame& frame, std::string_view weather_label);

/// The corners that the overlays below take, which labels keep clear of.
Rect MapScaleArea(const MapFrame& frame, std::string_view weather_label);
Rect CompassArea(const MapFrame& frame);

/// The distance across the map, in red until the map has caught up with it, and above it the mode line.
void DrawMapScale(Canvas& canvas, const MapFrame& frame, std::string_view weather_label);
/// Along the right edge, in steps of a power of ten that start at the aircraft.
void DrawScaleBar(Canvas& canvas, const MapFrame& frame);
void DrawCompass(Canvas& canvas, const MapFrame& frame);

}  // namespace orvane
