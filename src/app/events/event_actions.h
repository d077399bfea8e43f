#pragma once

#include "app/events/library_cache.h"

namespace orvane {

struct Layers;

/// What the event handlers keep from one call to the next. Main thread only.
struct EventMemory {
  LibraryCache Libraries;
  /// Which of the accelerometer's parameters the vario is asked for next.
  std::size_t AccelerometerReadStep = 0;
};

/// Tells the input-event engine what each event name does. Must come before the input-event file is read.
void RegisterEventActions(Layers& layers);

}  // namespace orvane
