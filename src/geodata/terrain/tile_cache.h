#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "geodata/terrain/block_maxima.h"
#include "geodata/terrain/jp2_file.h"
#include "platform/lock_order.h"
#include "platform/pixels.h"

namespace orvane {

/// The samples of a tile made ready to be taken in, which needs no lock.
struct TileSamples {
  int Index = 0;
  /// One column and one row larger than the tile, to interpolate towards. They repeat the edge until stitched.
  std::vector<std::int16_t> Samples;
  BlockMaxima Maxima;
};

/// One tile of a raster, with or without its samples.
class TerrainTile {
 public:
  explicit TerrainTile(const Rect& area) : area_(area) {}

  const Rect& Area() const { return area_; }
  bool HasSamples() const { return !samples_.empty(); }
  bool IsWanted(Point view) const;
  /// A tile that is not wanted keeps its samples until it is distant, so that a turn does not load it again.
  bool IsDistant(Point view) const;

  /// `samples` covers the area, row by row.
  static TileSamples Prepare(int index, const Rect& area, std::span<const std::int16_t> samples);
  void TakeSamples(TileSamples&& prepared) {
    samples_ = std::move(prepared.Samples);
    maxima_ = std::move(prepared.Maxima);
  }
  void FreeSamples() {
    samples_ = std::vector<std::int16_t>();
    maxima_ = BlockMaxima();
  }
  /// Takes whatever `neighbour` knows of the column to the east and the row to the south.
  void StitchTile(const TerrainTile& neighbour);

  /// At a position of the image, in 1/256 pixel, that lies within the area.
  int GetHeight(int x, int y) const;
  /// Of a pixel within the area, while the tile has samples: the pixel alone, or its block of 4 x 4.
  GroundBlock GetGroundBlock(Point pixel, bool alone) const;

 private:
  std::size_t IndexOf(Point pixel) const {
    return static_cast<std::size_t>(pixel.Y - area_.Top) * (area_.Width() + 1) + (pixel.X - area_.Left);
  }

  Rect area_;
  std::vector<std::int16_t> samples_;  ///< As TileSamples holds them.
  BlockMaxima maxima_;
};

/// What the ground blocks give where the ground is not known yet: higher than any ground.
inline constexpr std::int16_t kUnknownGround = INT16_MAX;

/// What becomes of the voids of an image.
enum class Voids {
  Kept,    ///< They stay kNoData, as a forecast's do.
  Filled,  ///< They read as high as the highest known ground around them (FillVoids), as terrain's must.
};

/// What is held of a tiled image: the highest of every 16 x 16 samples of all of it, and a few whole tiles around the
/// view.
class TerrainTileCache {
 public:
  static constexpr int kMostLoadedTiles = 16;
  /// Tiles from this index on are only ever seen through the overview.
  static constexpr int kMostTiles = 1024;
  /// What an overview holds, so that one kept from an earlier start is used only when it was made the same way. Raise
  /// it whenever what AddToOverview leaves in the overview changes.
  static constexpr int kOverviewFormat = 1;

  TerrainTileCache(const TileLayout& layout, Voids voids);

  /// Several threads may add different tiles at once.
  void AddToOverview(int index, std::span<const std::int16_t> samples);
  /// Once every tile has been added. What no tile reached is a void. A filled void of a tile added later reads as
  /// high as its overview sample.
  void FinishOverview();
  bool IsOverviewFinished() const { return finished_; }

  // The overview can also be found while it answers, one tile at a time, nearest the view first. Until it is
  // finished, no tile is loaded; a look-up where it lacks a block, or has only voids there that cannot be filled yet,
  // answers kNoData, and such a block is a wall (kUnknownGround) to GetGroundBlock. So nothing answers lower than the
  // ground.

  /// Before the first AddScannedTile.
  void BeginScan();
  /// The tile not yet scanned that is nearest the view; nothing once every one is.
  std::optional<int> NextToScan() const;
  void AddScannedTile(int index, std::span<const std::int16_t> samples);
  /// For a tile that could not be decoded, or that the file lacks.
  void AddDamagedTile(int index);

  /// A tile that could not be decoded stays unknown, as ground not yet scanned is, also once the overview is
  /// finished: a look-up there answers kNoData, its blocks are walls, and no void is filled from it. Several threads
  /// may mark different tiles at once, as with AddToOverview.
  void MarkDamaged(int index);
  /// Whether a tile was marked so. Such an overview is not for keeping.
  bool HasDamage() const { return damaged_; }
  /// Row by row. Once every tile has been added, and before FinishOverview, this is what RestoreOverview takes.
  std::span<const std::int16_t> Overview() const { return overview_; }
  /// Takes in, and finishes, an overview that was found before in the same file. False when it cannot be one.
  bool RestoreOverview(std::vector<std::int16_t> overview);

  /// Frees the tiles far from `view`, and lists those that should be loaded, nearest first.
  std::vector<int> UpdateViewCenter(Point view);
  /// Needs no lock, so the work of taking in a tile can be done beside look-ups; AddTile then only publishes it.
  TileSamples PrepareTile(int index, std::span<const std::int16_t> samples) const;
  void AddTile(TileSamples prepared);

  /// At a position within the image, in 1/256 pixel. Where no tile holds it, the overview answers, never lower than
  /// the ground that a tile would give there.
  int GetHeight(int x, int y);

  /// Blocks of pixels: one pixel, 4 x 4 and, from level 2, the overview's 16 x 16 and blocks of those. Where no tile
  /// holds the pixel, the overview's block is the finest.
  int GroundLevels() const { return kOverviewLevel + overview_maxima_.Levels(); }
  GroundBlock GetGroundBlock(Point pixel, int level) const;

 private:
  static constexpr int kOverviewLevel = 2;

  int GetOverviewHeight(int x, int y) const;
  /// Whether an overview sample is of ground that is not known, or not known yet.
  bool IsUnknownHere(std::int16_t sample) const;
  int OverviewSample(int column, int row) const {
    return overview_[static_cast<std::size_t>(row) * overview_size_.Width + column];
  }

  /// Builds the maxima of an overview that is not finished, with what is not known yet as walls.
  void RefreshUnfinishedMaxima();

  TileLayout layout_;
  Voids voids_;
  bool finished_ = false;
  std::atomic<bool> damaged_ = false;
  Point view_;
  std::vector<bool> scanned_;  ///< Of every tile of the image, while the overview is found one at a time.
  std::vector<TerrainTile> tiles_;
  int last_hit_ = 0;
  Size overview_size_;
  std::vector<std::int16_t> overview_;
  PrivateMutex overview_mutex_{"terrain overview"};  ///< Guards the overview while tiles are being added; a leaf.
  BlockMaxima overview_maxima_;
};

}  // namespace orvane
