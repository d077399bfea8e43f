#pragma once

#include "display/label_macros.h"

namespace orvane {

struct Layers;

/// Gathers from all layers what the labels of the screen buttons depend on. Call it under no lock.
LabelState ReadLabelState(Layers& layers);

}  // namespace orvane
