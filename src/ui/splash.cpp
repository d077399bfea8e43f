#include "ui/splash.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/icon.h"

namespace orvane {

void DrawSplash(Canvas& canvas, Rect area) {
  auto clip = canvas.Clip(area);
  // The landscape is square, and is cut off where the area is not. The emblem is always whole.
  const int side = std::max(area.Width(), area.Height());
  const Point corner{area.Centre().X - side / 2, area.Top - (side - area.Height()) * 4 / 5};
  canvas.DrawIcon(Rect::At(corner, {side, side}), Icon("splash_landscape"));
  canvas.DrawIcon({area.Left, area.Top, area.Right, area.Top + area.Height() * 3 / 4}, Icon("splash_emblem"));
}

}  // namespace orvane
