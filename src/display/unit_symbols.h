#pragma once

#include "core/units.h"
#include "platform/bitmap.h"

namespace orvane {

/// The unit's name in tiny stacked letters, on a see-through ground; empty for Unit::None. It is drawn anew for each
/// call. In reference pixels it is 5 x 11, and twice as wide for "km/h" and "mph".
Bitmap GetUnitSymbol(Unit unit, int layout_scale, Colour ink = kBlack);

}  // namespace orvane
