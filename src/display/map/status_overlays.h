#pragma once

// The overlays that tell what the program is doing.

#include "platform/pixels.h"

namespace orvane {

class Canvas;
class LabelPlacer;
struct MapFrame;

/// The corner that the indicators below take, which labels keep clear of.
Rect FlightModeIndicatorArea(const MapFrame& frame);

/// The flight mode and the logger's lamp, which blinks with the fixes, and is crossed out while the records cannot be
/// written. For the drawing thread.
class FlightModeIndicators {
 public:
  void DrawFlightModeIndicators(Canvas& canvas, const MapFrame& frame);

 private:
  bool AdvanceLamp(double fix_time, bool logging);

  double last_fix_time_ = 0;
  bool lit_ = true;
  bool was_logging_ = false;
};

/// Nothing while there is a fix.
void DrawGpsStatus(Canvas& canvas, const MapFrame& frame, LabelPlacer& labels);

}  // namespace orvane
