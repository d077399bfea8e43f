#pragma once

#include "platform/bitmap.h"

namespace orvane {

/// Each pixel becomes a block of `factor` by `factor`.
Bitmap ScaleUp(const Bitmap& picture, int factor);

/// Each pixel becomes the mean of those within `radius` of it in its row, or in its column.
Bitmap BlurHorizontal(const Bitmap& picture, int radius);
Bitmap BlurVertical(const Bitmap& picture, int radius);

}  // namespace orvane
