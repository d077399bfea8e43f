#pragma once

#include <cstdint>
#include <functional>
#include <limits>

#include "platform/pixels.h"
#include "util/geo_point.h"

namespace orvane {

/// What a raster holds, and answers, where it has no value.
inline constexpr std::int16_t kNoData = -1;
/// Samples further from zero than this mark a void in the file.
inline constexpr int kLargestSample = 16384;
/// Positions within a raster are counted in 1/256 of a cell, from the centre of the north-west cell.
inline constexpr int kCellParts = 256;

/// Whether a sample as a file stores it marks a void.
constexpr bool IsVoidSample(std::int16_t sample) { return sample > kLargestSample || sample < -kLargestSample; }

/// A sample as a file stores it, with every kind of void turned into kNoData.
constexpr std::int16_t CleanSample(std::int16_t sample) { return IsVoidSample(sample) ? kNoData : sample; }

/// The highest ground of a rectangle of cells, in columns from the west and rows from the north.
struct GroundBlock {
  Rect Cells;
  int Highest = kNoData;  ///< Not below any cell within; kNoData when all of them are voids.
  bool IsFinest = true;   ///< Nothing smaller within it is known.
};

/// Called on the caller's own thread, now and then, while a file is being decoded. May be empty.
using ProgressStep = std::function<void()>;

/// Runs a change of a raster under whatever lock guards its look-ups.
using UnderLock = std::function<void(const std::function<void()>& change)>;

/// Square cells, in rows from the north and columns from the west.
struct RasterGrid {
  ScreenBounds Bounds;  ///< The outer edges of the outer cells.
  double Step = 0;      ///< The side of a cell in degrees.
  int Rows = 0;
  int Columns = 0;

  /// Whether the numbers, which come from a file, are safe to calculate with.
  bool IsPlausible() const;
  /// The edges count as inside.
  bool Contains(GeoPoint position) const;
  GeoPoint Centre() const;
  GeoPoint CellCentre(int column, int row) const;
  /// How many pixels of `pixel_size` metres the diagonal of a cell spans; at least 1.
  int GetEffectivePixelSize(double pixel_size) const;
  /// The side of a cell in 1/100,000 degree, which is roughly metres.
  double StepSize() const { return Step * 100'000; }
  /// How many times `kilometres` goes into the side of two cells, rounded; at least 1.
  int StepsInTwoCells(double kilometres) const;
};

/// A grid of heights, or of one forecast parameter. Not thread-safe: even a look-up may update a cache.
class TerrainRaster {
 public:
  static constexpr int kAllDetail = std::numeric_limits<int>::max();

  virtual ~TerrainRaster() = default;

  const RasterGrid& Grid() const { return grid_; }

  /// The value at a position in 1/256 cell, which must lie within the grid; kNoData where there is none.
  virtual int GetFieldAt(int x, int y) = 0;
  /// False when every cell costs a read from the file; such a raster does not interpolate.
  virtual bool IsInMemory() const { return true; }
  virtual bool IsJpeg2000() const { return false; }
  /// How many sizes of block above a single cell GetGroundBlock knows.
  virtual int GroundLevels() const { return 0; }
  /// The block at `level` (from 0 to GroundLevels()) that holds a cell of the grid. Level 0 is the cell itself where
  /// cells are known one by one; a higher level is a block about four times as wide as the level below.
  virtual GroundBlock GetGroundBlock(int column, int row, int level);
  /// Loads up to `pieces` pieces of the detail around `centre`, nearest first, and lets go of distant ones. Every
  /// change of the raster runs through `under_lock`, but the decoding does not, so look-ups go on meanwhile. One call
  /// at a time.
  virtual void LoadDetail(GeoPoint /*centre*/, int /*pieces*/, const UnderLock& /*under_lock*/) {}
  /// For a raster that nobody else uses meanwhile: one short step towards holding full detail around `centre`.
  void SetViewCenter(GeoPoint centre) { LoadDetail(centre, 1, kUnlocked); }
  /// Loads all the detail around `centre`, however long that takes.
  void ServiceFullReload(GeoPoint centre) { LoadDetail(centre, kAllDetail, kUnlocked); }
  /// Ages the cache, if there is one. Wanted about once a second.
  virtual void ServiceCache() {}

  /// False while what the raster holds is still being found (see ScanStep). Until then, where it does not know, a
  /// look-up answers kNoData and a ground block is a wall: nothing answers lower than the ground.
  virtual bool IsKnown() const { return true; }
  /// One step towards knowing it, with the same locking as LoadDetail, with which it takes turns. False once there is
  /// nothing more to do.
  virtual bool ScanStep(const UnderLock& /*under_lock*/) { return false; }

 protected:
  explicit TerrainRaster(const RasterGrid& grid) : grid_(grid) {}

 private:
  static inline const UnderLock kUnlocked = [](const std::function<void()>& change) { change(); };

  RasterGrid grid_;
};

/// The four cells around a position.
struct CellCorners {
  int NorthWest;
  int NorthEast;
  int SouthWest;
  int SouthEast;
};

enum class Rounding { Down, TowardsNorthWest };

/// Interpolates on the two triangles that the diagonal from the north-west splits the square into.
/// `east` and `south` are in 1/256 cell. Beside a void the nearest cell answers, for a void is not a valley.
inline int Interpolate(const CellCorners& c, int east, int south, Rounding rounding = Rounding::Down) {
  const int side = east > south ? c.NorthEast : c.SouthWest;
  if (c.NorthWest == kNoData || side == kNoData || c.SouthEast == kNoData) [[unlikely]] {
    constexpr int kHalf = kCellParts / 2;
    if (south < kHalf) return east < kHalf ? c.NorthWest : c.NorthEast;
    return east < kHalf ? c.SouthWest : c.SouthEast;
  }
  const int first = east > south ? east : south;
  const int second = east > south ? south : east;
  const int rise = (side - c.NorthWest) * first + (c.SouthEast - side) * second;
  return c.NorthWest + (rounding == Rounding::Down ? rise >> 8 : rise / kCellParts);
}

/// How far apart, in degrees, a run of samples may be rounded. Zeros ask for exact, interpolated heights.
struct SampleSpacing {
  double Latitude = 0;
  double Longitude = 0;
};

/// Looks up positions in a raster at one spacing. A spacing of two cells or more reads only every n-th cell.
class RasterSampler {
 public:
  explicit RasterSampler(TerrainRaster& raster, SampleSpacing spacing = {});

  /// kNoData outside the grid and in its voids.
  int GetTerrainHeight(GeoPoint position) const {
    double east = position.Longitude - west_;
    if (east < 0) east += 360;
    if (east >= 360) east -= 360;
    const double x = east * parts_per_degree_;
    const double y = (north_ - position.Latitude) * parts_per_degree_;
    if (!(x >= 0 && x < width_ && y >= 0 && y < height_)) return kNoData;
    if (interpolates_) return raster_->GetFieldAt(FromFirstCentre(x), FromFirstCentre(y));
    return raster_->GetFieldAt(static_cast<int>(x) / x_step_ * x_step_, static_cast<int>(y) / y_step_ * y_step_);
  }

 private:
  static int FromFirstCentre(double from_edge) {
    const int parts = static_cast<int>(from_edge + 0.5) - kCellParts / 2;
    return parts < 0 ? 0 : parts;
  }

  TerrainRaster* raster_;
  double west_;
  double north_;
  double parts_per_degree_;
  // These four are in 1/256 cell.
  double width_;
  double height_;
  int x_step_;
  int y_step_;
  bool interpolates_;
};

}  // namespace orvane
