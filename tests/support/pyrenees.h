#pragma once

#include <algorithm>
#include <optional>

#include "maps/raster_files.h"
#include "support/field_data.h"
#include "util/archive.h"

namespace orvane {

/// A square degree of real mountains, with its voids of -32768. Nothing without the field data.
inline std::optional<RasterData> ReadPyrenees() {
  constexpr int kSide = 1201;
  constexpr double kStep = 1.0 / (kSide - 1);
  const auto path = FieldDataPath("terrain/N42E001.hgt.zip/N42E001.hgt");
  const auto bytes = path ? ReadArchiveFile(*path) : std::nullopt;
  if (!bytes) return std::nullopt;

  // The source's samples lie on the whole degrees, so its outer cells reach half a step beyond.
  RasterData data{{{1 - kStep / 2, 42 - kStep / 2, 2 + kStep / 2, 43 + kStep / 2}, kStep, kSide, kSide}};
  for (std::size_t at = 0; at < bytes->size(); at += 2) {
    data.Samples.push_back(static_cast<std::int16_t>((*bytes)[at] << 8 | static_cast<std::uint8_t>((*bytes)[at + 1])));
  }
  return data;
}

/// Each void of -32768 raised to the highest known cell of the block of 16 x 16 that holds it, or failing any, of its
/// block of 64 x 64, and so on, each block aligned to the grid's north-west corner: as every raster must read it.
/// The cells of `unknown` give no height to the voids, and are left as they are.
inline RasterData WithVoidsFilled(RasterData grid, const Rect& unknown = {}) {
  constexpr int kVoid = -32768;
  RasterData out = grid;
  const auto highest_known = [&](int side, int column, int row) {
    std::optional<int> highest;
    const int left = column / side * side;
    const int top = row / side * side;
    for (int y = top; y < std::min(top + side, grid.Grid.Rows); ++y) {
      for (int x = left; x < std::min(left + side, grid.Grid.Columns); ++x) {
        if (unknown.Contains(PointF{x + 0.5, y + 0.5})) continue;
        if (const int height = grid.At(x, y); height != kVoid) highest = std::max(highest.value_or(height), height);
      }
    }
    return highest;
  };
  for (int row = 0; row < grid.Grid.Rows; ++row) {
    for (int column = 0; column < grid.Grid.Columns; ++column) {
      if (grid.At(column, row) != kVoid || unknown.Contains(PointF{column + 0.5, row + 0.5})) continue;
      for (int side = 16; side < 4 * std::max(grid.Grid.Rows, grid.Grid.Columns); side *= 4) {
        if (const auto highest = highest_known(side, column, row)) {
          out.At(column, row) = static_cast<std::int16_t>(*highest);
          break;
        }
      }
    }
  }
  return out;
}

}  // namespace orvane
