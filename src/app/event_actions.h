#pragma once

namespace orvane {

struct Layers;

/// Tells the input-event engine what each event name does. Must come before the input-event file is read.
void RegisterEventActions(Layers& layers);

}  // namespace orvane
