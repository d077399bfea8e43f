/*
 * Serves heights from a JPEG 2000 file through a cache that holds a coarse overview of it all and
 * full tiles near the view's centre. Open takes a stored overview if one fits; otherwise it
 * decodes the tiles at once on several threads, or leaves them to ScanStep, one for each call.
 * ScanStep and LoadDetail decode outside the caller's lock and take it only to ask the cache what
 * is wanted and to hand over the result.
 */
#include "geodata/terrain/jp2_raster.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <utility>
#include <vector>

#include "util/geometry.h"

namespace orvane {
namespace {

// Bounds the memory that decoding takes when the tiles are large.
constexpr double kMostSamplesInFlight = 1 << 24;
// In pixels: far enough that no tile is wanted, near enough that distances fit an int.
constexpr double kFurthestView = 1 << 26;

int CountDecodingThreads(const Jp2File& file) {
  const Size tile = file.Layout().Tile;
  // Tiles of 1024 by 1024 allow 16 threads, those of 4096 by 4096 one. Larger ones give 0, as may
  // hardware_concurrency; ScanOverview then still decodes on its own thread.
  const int affordable = TruncateToInt(kMostSamplesInFlight / tile.Width / tile.Height);
  return std::min({static_cast<int>(std::thread::hardware_concurrency()), file.TileCount(), affordable});
}

Point PixelAt(const RasterGrid& grid, GeoPoint position) {
  const GeoPoint centre = grid.Centre();
  // The distance from the centre as a share of the width, wrapped so that it stays short across
  // the date line. In a raster 10 degrees wide with 1000 columns, 2 degrees east of the centre is
  // 0.2, and (0.2 + 0.5) * 1000 gives column 700.
  const double east = WrapAngle180(position.Longitude - centre.Longitude) / (grid.Bounds.East - grid.Bounds.West);
  const double south = (centre.Latitude - position.Latitude) / (grid.Bounds.North - grid.Bounds.South);
  const auto pixel = [](double from_centre, int count) {
    return RoundToInt(std::clamp((from_centre + 0.5) * count, -kFurthestView, kFurthestView));
  };
  return {pixel(east, grid.Columns), pixel(south, grid.Rows)};
}

// The step is taken from the width alone. Were the rows of another size than the columns, every row would be looked up
// at the wrong latitude.
bool HasSquareCells(const RasterGrid& grid) {
  // Allows one cell of difference. With a step of 1/1200 degree, 1200 rows fit a height of one
  // degree, while 600 rows are half a degree off.
  return std::abs(grid.Bounds.North - grid.Bounds.South - grid.Rows * grid.Step) <= grid.Step;
}

}  // namespace

// The base reads the grid before `file` is moved from, and file_ is declared before cache_, which
// needs its layout.
Jp2TerrainRaster::Jp2TerrainRaster(std::unique_ptr<Jp2File> file, Voids voids)
    : TerrainRaster(file->Grid()), file_(std::move(file)), cache_(file_->Layout(), voids) {}

std::unique_ptr<Jp2TerrainRaster> Jp2TerrainRaster::Open(std::string_view path, Voids voids,
                                                         const ProgressStep& progress, const OverviewFiles& overview) {
  auto file = Jp2File::Open(path);
  if (!file || !HasSquareCells(file->Grid())) return nullptr;
  std::unique_ptr<Jp2TerrainRaster> raster(new Jp2TerrainRaster(std::move(file), voids));
  const bool looks = !overview.Kept.empty() || !overview.Shipped.empty();
  // The key takes a checksum of the whole file, so it is only made when there is somewhere to
  // look.
  const std::optional<OverviewKey> key = looks ? raster->KeyOfOverview() : std::nullopt;
  for (const std::string_view where : {overview.Kept, overview.Shipped}) {
    if (!key || where.empty()) continue;
    auto kept = ReadKeptOverview(where, *key, raster->cache_.Overview().size());
    if (kept && raster->cache_.RestoreOverview(std::move(*kept))) return raster;
  }
  if (overview.FindLater) {
    // Copied into a string, as ScanStep needs the path long after this call.
    raster->kept_ = overview.Kept;
    raster->key_ = key;
    raster->cache_.BeginScan();
    return raster;
  }
  std::vector<std::int16_t> scanned;
  if (raster->ScanOverview(progress, scanned) && key && !overview.Kept.empty()) {
    WriteKeptOverview(overview.Kept, *key, scanned);
  }
  return raster;
}

bool Jp2TerrainRaster::ScanStep(const UnderLock& under_lock) {
  std::optional<int> next;
  bool finished = false;
  under_lock([&] {
    finished = cache_.IsOverviewFinished();
    next = cache_.NextToScan();
  });
  if (finished) return false;
  if (next) {
    // A tile that the file lacks, since it was cut short, is as unknown as one that cannot be decoded.
    const auto samples = file_->HasTile(*next) ? file_->DecodeTile(*next) : std::nullopt;
    under_lock([&] {
      if (samples) {
        cache_.AddScannedTile(*next, *samples);
      } else {
        cache_.AddDamagedTile(*next);
      }
    });
    return true;
  }
  std::vector<std::int16_t> scanned;
  under_lock([&] {
    // Copied before FinishOverview, because the unfinished overview is what the kept file holds.
    scanned.assign(cache_.Overview().begin(), cache_.Overview().end());
    cache_.FinishOverview();
  });
  // A damaged tile is tried again at the next start, so that a file that was only misread is not held against it.
  if (key_ && !kept_.empty() && !cache_.HasDamage()) WriteKeptOverview(kept_, *key_, scanned);
  return false;
}

bool Jp2TerrainRaster::WriteOverviewFile(std::string_view path, std::string_view overview) {
  auto file = Jp2File::Open(path);
  if (!file || !HasSquareCells(file->Grid())) return false;
  Jp2TerrainRaster raster(std::move(file), Voids::Filled);
  const std::optional<OverviewKey> key = raster.KeyOfOverview();
  std::vector<std::int16_t> scanned;
  // Without a key nothing is decoded, and an overview with damage is not written.
  return key && raster.ScanOverview({}, scanned) && WriteKeptOverview(overview, *key, scanned);
}

std::optional<OverviewKey> Jp2TerrainRaster::KeyOfOverview() const {
  const auto checksum = file_->Checksum();
  if (!checksum) return std::nullopt;
  return OverviewKey{*checksum, file_->Size(), file_->Layout().Image, TerrainTileCache::kOverviewFormat};
}

bool Jp2TerrainRaster::ScanOverview(const ProgressStep& progress, std::vector<std::int16_t>& scanned) {
  std::atomic<int> next_tile = 0;
  const auto scan = [&](const ProgressStep& step) {
    // The shared counter hands each index to one thread, so no tile is decoded twice. The cache is
    // filled from several threads at once here, each with a different tile.
    for (int index = next_tile++; index < file_->TileCount(); index = next_tile++) {
      if (const auto samples = file_->HasTile(index) ? file_->DecodeTile(index) : std::nullopt) {
        cache_.AddToOverview(index, *samples);
      } else {
        cache_.MarkDamaged(index);
      }
      if (step) step();
    }
  };

  std::vector<std::jthread> helpers;
  // The calling thread is one of the count: 4 means three helpers. Only it reports progress.
  for (int count = CountDecodingThreads(*file_); count > 1; --count) helpers.emplace_back(scan, ProgressStep());
  scan(progress);
  // Joins the helpers. The overview may not be read until the last of them has added its tiles.
  helpers.clear();
  scanned.assign(cache_.Overview().begin(), cache_.Overview().end());
  cache_.FinishOverview();
  return !cache_.HasDamage();
}

void Jp2TerrainRaster::LoadDetail(GeoPoint centre, int pieces, const UnderLock& under_lock) {
  std::vector<int> missing;
  under_lock([&] { missing = cache_.UpdateViewCenter(PixelAt(Grid(), centre)); });
  for (const int index : missing) {
    const auto samples = file_->HasTile(index) ? file_->DecodeTile(index) : std::nullopt;
    // A tile that cannot be decoded does not use up a piece, so the next one gets its turn.
    if (!samples) continue;
    TileSamples prepared = cache_.PrepareTile(index, *samples);
    under_lock([&] { cache_.AddTile(std::move(prepared)); });
    if (--pieces == 0) return;
  }
}

}  // namespace orvane
