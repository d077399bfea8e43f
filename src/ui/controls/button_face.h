#pragma once

#include "platform/pixels.h"

namespace orvane {

class Canvas;

void DrawButtonFace(Canvas& canvas, Rect area, int scale, bool pressed);

/// A button with a triangle that points left (-1) or right (1).
void DrawArrowButton(Canvas& canvas, Rect area, int direction, int scale, bool pressed);

}  // namespace orvane
