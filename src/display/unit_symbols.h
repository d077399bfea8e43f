#pragma once

#include "core/units.h"
#include "platform/bitmap.h"

namespace orvane {

/// In reference pixels: 5 x 11, twice as wide for "km/h" and "mph", and nothing for Unit::None.
Size UnitSymbolSize(Unit unit);

/// The unit's name in tiny stacked letters, on a see-through ground; empty for Unit::None. It is drawn anew for each
/// call.
Bitmap GetUnitSymbol(Unit unit, int layout_scale, Colour ink = kBlack);

}  // namespace orvane
