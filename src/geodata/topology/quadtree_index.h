#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "util/geo_point.h"

namespace orvane {

/// The shapes in those nodes of a .qix index that meet `area`, in ascending order, each once. Only the nodes entered
/// are read. Nothing when `path` is not a plain file, or not a sound index of a shapefile of `shape_count` shapes.
std::optional<std::vector<int>> SearchQuadtreeIndex(std::string_view path, const ScreenBounds& area, int shape_count);

}  // namespace orvane
