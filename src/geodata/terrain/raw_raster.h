#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "geodata/terrain/block_maxima.h"
#include "geodata/terrain/raster.h"
#include "util/archive.h"

// A raw grid file holds, little-endian: the west, east, north and south edges and the step as doubles, the rows and
// the columns as int32, and then an int16 height for every cell, row by row from the north.

namespace orvane {

/// Holds the grid in memory when that leaves some of `free_memory` bytes over, else reads it cell by cell, which only
/// a plain file allows. Null when the file is missing, damaged or cut short.
std::unique_ptr<TerrainRaster> OpenRawGrid(std::string_view path, std::uint64_t free_memory);

/// A grid that is held in memory whole, its voids filled (FillVoids).
class RawTerrainRaster final : public TerrainRaster {
 public:
  /// `heights` holds every cell, row by row from the north.
  RawTerrainRaster(const RasterGrid& grid, std::vector<std::int16_t> heights);

  int GetFieldAt(int x, int y) override;
  int GroundLevels() const override { return maxima_.Levels(); }
  GroundBlock GetGroundBlock(int column, int row, int level) override;

 private:
  std::vector<std::int16_t> heights_;
  BlockMaxima maxima_;
};

/// A grid that stays in its file, behind a cache of single cells. Ground below sea level reads as no data. Voids are
/// filled as FillVoids would, from blocks of up to 256 x 256 cells; beyond, a void reads as no data.
class CachedTerrainRaster final : public TerrainRaster {
 public:
  CachedTerrainRaster(const RasterGrid& grid, std::unique_ptr<ArchiveFile> file);

  int GetFieldAt(int x, int y) override;
  bool IsInMemory() const override { return false; }
  void ServiceCache() override { ++stamp_; }
  /// Blocks of 16 x 16 cells above single ones, each read from the file the first time it is wanted.
  int GroundLevels() const override { return 1; }
  GroundBlock GetGroundBlock(int column, int row, int level) override;

 private:
  struct TerrainCacheEntry {
    std::uint64_t Offset = 0;  ///< In the file; 0 while the entry is unused.
    std::uint32_t Stamp = 0;   ///< When it was last wanted.
    std::int16_t Height = 0;
  };

  int LookupCell(int column, int row);
  std::int16_t ReadCell(int column, int row);
  std::int16_t ReadHighestOfBlock(const Rect& cells);
  /// The highest known cell of a block, or a mark that it has none; read once.
  std::int16_t HighestKnownOfBlock(int block_column, int block_row);
  /// What the voids of a block read as.
  std::int16_t FillOfBlock(int block_column, int block_row);

  std::unique_ptr<ArchiveFile> file_;
  std::vector<TerrainCacheEntry> entries_;
  std::uint32_t stamp_ = 1;
  /// The highest known cell of each block, row by row; kUnread until it is first wanted.
  std::vector<std::int16_t> block_maxima_;
};

}  // namespace orvane
