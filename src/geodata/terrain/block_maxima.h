#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvane {

/// The highest sample of every block of 4 x 4 samples of a grid, of every block of 4 x 4 of those, and so on until one
/// block covers the grid. Blocks are aligned to the grid's north-west corner; those at the east and south edges may be
/// short. A void (kNoData) is just a low sample here. Immutable once built, so any thread may read it.
class BlockMaxima {
 public:
  static constexpr int kSide = 4;

  BlockMaxima() = default;
  /// `samples` holds `rows` rows of `columns`, each row `stride` samples after the last.
  BlockMaxima(const std::int16_t* samples, int columns, int rows, std::size_t stride);

  /// Level n has blocks of 4^n samples on a side. 0 for a grid of a single sample.
  int Levels() const { return static_cast<int>(levels_.size()); }
  /// The highest sample of the block at `level`, from 1 to Levels(), that holds sample (column, row) of the grid.
  int Highest(int level, int column, int row) const {
    const Level& blocks = levels_[level - 1];
    const int shift = 2 * level;
    return blocks.Maxima[static_cast<std::size_t>(row >> shift) * blocks.Columns + (column >> shift)];
  }

 private:
  struct Level {
    int Columns = 0;
    int Rows = 0;
    std::vector<std::int16_t> Maxima;
  };

  std::vector<Level> levels_;
};

/// The level of the smallest block whose highest known sample a void takes: 16 x 16 samples.
inline constexpr int kVoidFillLevel = 2;

/// Raises every void (kNoData) of a grid of heights to the highest known sample of its block at `first_level`, or
/// failing any, of the smallest block above that has one, so that no void reads lower than the ground it lies in. A
/// grid with no known sample is left as it is. Returns the maxima of the grid as filled. The other arguments are
/// those of BlockMaxima.
BlockMaxima FillVoids(std::int16_t* samples, int columns, int rows, std::size_t stride,
                      int first_level = kVoidFillLevel);

}  // namespace orvane
