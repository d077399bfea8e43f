#pragma once

#include <functional>

#include "platform/pixels.h"

namespace orvane {

class Desktop;

/// The outlines that fly from a pressed button to the dialog that it opens. Rectangles are in screen coordinates.
/// Main thread only.
class ZoomAnimation {
 public:
  /// `enabled` reads the setting "Animation".
  ZoomAnimation(Desktop& desktop, std::function<bool()> enabled) : desktop_(desktop), enabled_(std::move(enabled)) {}

  void SetZoomAnimationSource(Rect source) { source_ = source; }
  /// Blocks while the outlines show, each for the pause. Returns the source.
  Rect AnimateZoomRectangle(Rect destination, int pause_ms);

 private:
  Desktop& desktop_;
  std::function<bool()> enabled_;
  Rect source_;
};

}  // namespace orvane
