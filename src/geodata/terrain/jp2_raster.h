#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "geodata/terrain/jp2_file.h"
#include "geodata/terrain/kept_overview.h"
#include "geodata/terrain/raster.h"
#include "geodata/terrain/tile_cache.h"

namespace orvane {

/// Where the overview of a file may have been kept, so that it need not be decoded whole (see OverviewKey). Either may
/// be empty.
struct OverviewFiles {
  std::string_view Kept;     ///< Written whenever the file had to be decoded.
  std::string_view Shipped;  ///< Made with the file, by WriteOverviewFile; only read.
  /// When neither holds it, Open leaves it to be found by ScanStep, rather than decoding all of the file at once.
  bool FindLater = false;
};

/// A JPEG 2000 raster, in full detail around the view's centre and coarse elsewhere.
class Jp2TerrainRaster final : public TerrainRaster {
 public:
  /// Takes the overview from the first of `overview` that holds this very file's, or else decodes every tile once, on
  /// all processors, to find it, and keeps it. Null when the file is missing or its structure is damaged; a tile that
  /// cannot be decoded, or that the file lacks, stays unknown (see TerrainTileCache::MarkDamaged), and the overview is
  /// then not kept.
  static std::unique_ptr<Jp2TerrainRaster> Open(std::string_view path, Voids voids, const ProgressStep& progress = {},
                                                const OverviewFiles& overview = {});
  /// Decodes every tile of a file once to write its overview to `overview`, where Open takes it from. False when the
  /// file is missing or any tile of it is damaged or missing, or the overview cannot be written.
  static bool WriteOverviewFile(std::string_view path, std::string_view overview);

  int GetFieldAt(int x, int y) override { return cache_.GetHeight(x, y); }
  bool IsJpeg2000() const override { return true; }
  int GroundLevels() const override { return cache_.GroundLevels(); }
  GroundBlock GetGroundBlock(int column, int row, int level) override {
    return cache_.GetGroundBlock({column, row}, level);
  }
  /// A piece is a tile.
  void LoadDetail(GeoPoint centre, int pieces, const UnderLock& under_lock) override;
  bool IsKnown() const override { return cache_.IsOverviewFinished(); }
  /// Decodes one tile into the overview, the one nearest the last centre of LoadDetail. A damaged or missing tile stays
  /// unknown, and the scan goes on with the rest; an overview with one is not kept.
  bool ScanStep(const UnderLock& under_lock) override;

 private:
  Jp2TerrainRaster(std::unique_ptr<Jp2File> file, Voids voids);

  std::optional<OverviewKey> KeyOfOverview() const;
  /// Leaves the overview as it was before it was finished in `scanned`. False when a tile was damaged.
  bool ScanOverview(const ProgressStep& progress, std::vector<std::int16_t>& scanned);

  std::unique_ptr<Jp2File> file_;
  TerrainTileCache cache_;
  // For ScanStep.
  std::string kept_;
  std::optional<OverviewKey> key_;
};

}  // namespace orvane
