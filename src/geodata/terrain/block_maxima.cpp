#include "geodata/terrain/block_maxima.h"

#include <algorithm>

namespace orvane {
namespace {

int BlocksAcross(int samples) { return (samples + BlockMaxima::kSide - 1) / BlockMaxima::kSide; }

}  // namespace

BlockMaxima::BlockMaxima(const std::int16_t* samples, int columns, int rows, std::size_t stride) {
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
    samples = levels_.back().Maxima.data();
    columns = levels_.back().Columns;
    rows = levels_.back().Rows;
    stride = columns;
  }
}

}  // namespace orvane
