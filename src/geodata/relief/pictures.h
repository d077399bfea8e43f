#pragma once

#include <cstdint>
#include <span>

#include "platform/bitmap.h"

namespace orvane {

/// From three bytes a pixel, red first, in rows from the top. Bytes beyond the last whole row are ignored.
Bitmap FromRgbRows(std::span<const std::uint8_t> bytes, int width);

/// Each pixel becomes a block of `factor` by `factor`.
Bitmap ScaleUp(const Bitmap& picture, int factor);

/// Each pixel becomes the mean of those within `radius` of it in its row, or in its column.
Bitmap BlurHorizontal(const Bitmap& picture, int radius);
Bitmap BlurVertical(const Bitmap& picture, int radius);

}  // namespace orvane
