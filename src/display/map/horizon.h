#pragma once

namespace orvane {

class Canvas;
struct MapFrame;

/// A small attitude indicator below the compass, from the estimated bank and pitch. The map itself does not show it.
void DrawHorizon(Canvas& canvas, const MapFrame& frame);

}  // namespace orvane
