#include "geodata/terrain/raw_raster.h"

#include <algorithm>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "platform/lock_order.h"
#include "util/binary.h"

namespace orvane {
namespace {

constexpr std::size_t kHeaderSize = 48;
constexpr std::size_t kSampleSize = 2;
constexpr std::uint64_t kMemoryToLeave = 5'000'000;

// The side, in cells, of the blocks whose highest cell the cell-by-cell grid keeps once it has read them.
constexpr int kBlockSide = 16;
constexpr std::int16_t kUnread = INT16_MIN;
constexpr std::int16_t kAllVoid = INT16_MIN + 1;

int BlocksAcross(int cells) { return (cells + kBlockSide - 1) / kBlockSide; }
// The groups of blocks, by their side in blocks, that a void in a block without known cells takes its height from.
constexpr int kFillGroups[] = {4, 16};

// A cell can live in any entry of one set, and pushes out the entry that has gone unused for longest.
constexpr int kCacheSetBits = 11;
constexpr std::size_t kEntriesPerSet = 8;

std::int16_t DecodeSample(const char* bytes) {
  return static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[0]) | static_cast<std::uint8_t>(bytes[1]) << 8);
}

std::uint64_t BytesOfHeights(const RasterGrid& grid) { return kSampleSize * grid.Rows * grid.Columns; }

std::optional<RasterGrid> ReadHeader(ArchiveFile& file) {
  char bytes[kHeaderSize];
  BinaryReader header({bytes, file.Read(bytes, sizeof bytes)});
  RasterGrid grid;
  grid.Bounds.West = header.F64();
  grid.Bounds.East = header.F64();
  grid.Bounds.North = header.F64();
  grid.Bounds.South = header.F64();
  grid.Step = header.F64();
  grid.Rows = header.I32();
  grid.Columns = header.I32();
  if (!header.Ok() || !grid.IsPlausible() || file.Size() < kHeaderSize + BytesOfHeights(grid)) return std::nullopt;
  return grid;
}

std::unique_ptr<TerrainRaster> ReadIntoMemory(const RasterGrid& grid, ArchiveFile& file) {
  std::vector<std::int16_t> heights;
  // An archive may lie about the size of a member, so there the grid grows only as its rows arrive.
  if (file.IsPlainFile()) heights.reserve(BytesOfHeights(grid) / kSampleSize);
  std::string row(kSampleSize * grid.Columns, '\0');
  for (int rows_read = 0; rows_read < grid.Rows; ++rows_read) {
    if (file.Read(row.data(), row.size()) != row.size()) return nullptr;
    for (std::size_t at = 0; at < row.size(); at += kSampleSize) heights.push_back(DecodeSample(&row[at]));
  }
  if (!file.VerifyChecksum()) return nullptr;
  return std::make_unique<RawTerrainRaster>(grid, std::move(heights));
}

}  // namespace

std::unique_ptr<TerrainRaster> OpenRawGrid(std::string_view path, std::uint64_t free_memory) {
  auto file = ArchiveFile::Open(path);
  const auto grid = file ? ReadHeader(*file) : std::nullopt;
  if (!grid) return nullptr;
  try {
    if (free_memory > BytesOfHeights(*grid) + kMemoryToLeave) return ReadIntoMemory(*grid, *file);
  } catch (const std::bad_alloc&) {
    // The memory was not there after all, so the grid stays in its file.
  }
  if (!file->IsPlainFile()) return nullptr;
  return std::make_unique<CachedTerrainRaster>(*grid, std::move(file));
}

RawTerrainRaster::RawTerrainRaster(const RasterGrid& grid, std::vector<std::int16_t> heights)
    : TerrainRaster(grid), heights_(std::move(heights)) {
  for (std::int16_t& height : heights_) height = CleanSample(height);
  maxima_ = FillVoids(heights_.data(), grid.Columns, grid.Rows, grid.Columns);
}

GroundBlock RawTerrainRaster::GetGroundBlock(int column, int row, int level) {
  level = std::min(level, maxima_.Levels());
  if (level <= 0) {
    return {{column, row, column + 1, row + 1}, heights_[static_cast<std::size_t>(row) * Grid().Columns + column]};
  }
  const int shift = 2 * level;
  const int left = column >> shift << shift;
  const int top = row >> shift << shift;
  const Rect cells{left, top, std::min(left + (1 << shift), Grid().Columns), std::min(top + (1 << shift), Grid().Rows)};
  return {cells, maxima_.Highest(level, column, row), false};
}

int RawTerrainRaster::GetFieldAt(int x, int y) {
  const int column = x / kCellParts;
  const int row = y / kCellParts;
  const std::size_t stride = Grid().Columns;
  const std::int16_t* cell = &heights_[row * stride + column];
  if (column + 1 >= Grid().Columns || row + 1 >= Grid().Rows) return *cell;
  return Interpolate({cell[0], cell[1], cell[stride], cell[stride + 1]}, x % kCellParts, y % kCellParts);
}

CachedTerrainRaster::CachedTerrainRaster(const RasterGrid& grid, std::unique_ptr<ArchiveFile> file)
    : TerrainRaster(grid),
      file_(std::move(file)),
      entries_(kEntriesPerSet << kCacheSetBits),
      block_maxima_(static_cast<std::size_t>(BlocksAcross(grid.Columns)) * BlocksAcross(grid.Rows), kUnread) {}

GroundBlock CachedTerrainRaster::GetGroundBlock(int column, int row, int level) {
  if (level <= 0) return TerrainRaster::GetGroundBlock(column, row, 0);
  const int left = column / kBlockSide * kBlockSide;
  const int top = row / kBlockSide * kBlockSide;
  const Rect cells{left, top, std::min(left + kBlockSide, Grid().Columns), std::min(top + kBlockSide, Grid().Rows)};
  const std::int16_t known = HighestKnownOfBlock(column / kBlockSide, row / kBlockSide);
  const std::int16_t highest = known == kAllVoid ? FillOfBlock(column / kBlockSide, row / kBlockSide) : known;
  return {cells, std::max(highest, kNoData), false};
}

std::int16_t CachedTerrainRaster::HighestKnownOfBlock(int block_column, int block_row) {
  std::int16_t& highest =
      block_maxima_[static_cast<std::size_t>(block_row) * BlocksAcross(Grid().Columns) + block_column];
  if (highest == kUnread) {
    const int left = block_column * kBlockSide;
    const int top = block_row * kBlockSide;
    highest = ReadHighestOfBlock(
        {left, top, std::min(left + kBlockSide, Grid().Columns), std::min(top + kBlockSide, Grid().Rows)});
  }
  return highest;
}

std::int16_t CachedTerrainRaster::FillOfBlock(int block_column, int block_row) {
  std::int16_t highest = HighestKnownOfBlock(block_column, block_row);
  const int across = BlocksAcross(Grid().Columns);
  const int down = BlocksAcross(Grid().Rows);
  for (const int side : kFillGroups) {
    if (highest != kAllVoid) break;
    const int left = block_column / side * side;
    const int top = block_row / side * side;
    for (int row = top; row < std::min(top + side, down); ++row) {
      for (int column = left; column < std::min(left + side, across); ++column) {
        highest = std::max(highest, HighestKnownOfBlock(column, row));
      }
    }
  }
  return highest == kAllVoid ? kNoData : std::max(highest, kNoData);
}

std::int16_t CachedTerrainRaster::ReadHighestOfBlock(const Rect& cells) {
  const lock_order::AllowFileWork under_the_terrain_lock;
  // A row of the block at a time, past the cell cache, which would only be flooded.
  std::int16_t highest = kAllVoid;
  char bytes[kSampleSize * kBlockSide];
  const std::size_t length = kSampleSize * cells.Width();
  for (int row = cells.Top; row < cells.Bottom; ++row) {
    const std::uint64_t offset =
        kHeaderSize + kSampleSize * (static_cast<std::uint64_t>(row) * Grid().Columns + cells.Left);
    // A cell that cannot be read is not known to be low, so the block answers as high as a cell can be.
    if (!file_->Seek(offset) || file_->Read(bytes, length) != length) return kLargestSample;
    for (std::size_t at = 0; at < length; at += kSampleSize) {
      const std::int16_t sample = DecodeSample(&bytes[at]);
      if (!IsVoidSample(sample)) highest = std::max(highest, sample);
    }
  }
  return highest;
}

int CachedTerrainRaster::GetFieldAt(int x, int y) { return LookupCell(x / kCellParts, y / kCellParts); }

int CachedTerrainRaster::LookupCell(int column, int row) {
  const std::uint64_t offset = kHeaderSize + kSampleSize * (static_cast<std::uint64_t>(row) * Grid().Columns + column);
  constexpr std::uint64_t kScatter = 0x9E3779B97F4A7C15;  // Spreads the cells of a column over the sets.
  const std::size_t set_index = offset * kScatter >> (64 - kCacheSetBits);
  const auto set = std::span(entries_).subspan(set_index * kEntriesPerSet, kEntriesPerSet);
  auto entry = std::ranges::find(set, offset, &TerrainCacheEntry::Offset);
  if (entry == set.end()) {
    entry = std::ranges::min_element(set, {}, &TerrainCacheEntry::Stamp);
    *entry = {.Offset = offset, .Height = ReadCell(column, row)};
  }
  entry->Stamp = stamp_;
  return entry->Height;
}

// A grid too large for memory is read where a look-up wants it, under the terrain lock: a cell or a row of a block,
// mostly from the page cache.
std::int16_t CachedTerrainRaster::ReadCell(int column, int row) {
  const lock_order::AllowFileWork under_the_terrain_lock;
  const std::uint64_t offset = kHeaderSize + kSampleSize * (static_cast<std::uint64_t>(row) * Grid().Columns + column);
  char bytes[kSampleSize];
  if (!file_->Seek(offset) || file_->Read(bytes, sizeof bytes) != sizeof bytes) return kNoData;
  const std::int16_t sample = DecodeSample(bytes);
  if (IsVoidSample(sample)) return FillOfBlock(column / kBlockSide, row / kBlockSide);
  return std::max(sample, kNoData);
}

}  // namespace orvane
