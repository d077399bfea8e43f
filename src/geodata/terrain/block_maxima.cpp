/*
 * The constructor builds each level of maxima from the one below until a single block is left.
 * FillVoids uses such a pyramid to look up, for each void, the highest sample around it in ever
 * larger blocks.
 */
#include "geodata/terrain/block_maxima.h"

#include <algorithm>

#include "geodata/terrain/raster.h"

namespace orvane {
namespace {

int BlocksAcross(int samples) { return (samples + BlockMaxima::kSide - 1) / BlockMaxima::kSide; }

}  // namespace

BlockMaxima::BlockMaxima(const std::int16_t* samples, int columns, int rows, std::size_t stride) {
  // A grid of 17 x 3 gives levels of 5 x 1, 2 x 1 and 1 x 1.
  while (columns > 1 || rows > 1) {
    Level level{BlocksAcross(columns), BlocksAcross(rows), {}};
    level.Maxima.assign(static_cast<std::size_t>(level.Columns) * level.Rows, INT16_MIN);
    for (int row = 0; row < rows; ++row) {
      const std::int16_t* in = samples + row * stride;
      std::int16_t* out = &level.Maxima[static_cast<std::size_t>(row / kSide) * level.Columns];
      for (int column = 0; column < columns; ++column) {
        out[column / kSide] = std::max(out[column / kSide], in[column]);
      }
    }
    levels_.push_back(std::move(level));
    // The finished level is the next one's input; its rows are packed, so the stride becomes its
    // column count.
    samples = levels_.back().Maxima.data();
    columns = levels_.back().Columns;
    rows = levels_.back().Rows;
    stride = columns;
  }
}

BlockMaxima FillVoids(std::int16_t* samples, int columns, int rows, std::size_t stride, int first_level) {
  BlockMaxima maxima(samples, columns, rows, stride);
  bool filled = false;
  for (int row = 0; row < rows; ++row) {
    std::int16_t* line = samples + row * stride;
    for (int column = 0; column < columns; ++column) {
      if (line[column] != kNoData) continue;
      // A grid of one sample has no levels, and this loop is then skipped.
      for (int level = std::clamp(first_level, 1, std::max(maxima.Levels(), 1)); level <= maxima.Levels(); ++level) {
        if (const int highest = maxima.Highest(level, column, row); highest != kNoData) {
          line[column] = static_cast<std::int16_t>(highest);
          filled = true;
          break;
        }
      }
    }
  }
  // The first maxima predate the filling, so blocks that held only voids would still read as void.
  return filled ? BlockMaxima(samples, columns, rows, stride) : maxima;
}

}  // namespace orvane
