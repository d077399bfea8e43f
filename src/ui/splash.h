#pragma once

#include "platform/pixels.h"

namespace orvane {

class Canvas;

/// Covers an area of any shape with the program's picture and name.
void DrawSplash(Canvas& canvas, Rect area);

}  // namespace orvane
