#pragma once

#include <memory>
#include <string_view>

#include "geodata/terrain/jp2_file.h"
#include "geodata/terrain/kept_overview.h"
#include "geodata/terrain/raster.h"
#include "geodata/terrain/tile_cache.h"

namespace orvane {

/// A JPEG 2000 raster, in full detail around the view's centre and coarse elsewhere.
class Jp2TerrainRaster final : public TerrainRaster {
 public:
  /// Decodes every tile once, on all processors, for the overview, unless it was kept at `kept_overview` for this very
  /// file; then it keeps it there. Null when the file is missing or damaged.
  static std::unique_ptr<Jp2TerrainRaster> Open(std::string_view path, Voids voids, const ProgressStep& progress = {},
                                                std::string_view kept_overview = {});

  int GetFieldAt(int x, int y) override { return cache_.GetHeight(x, y); }
  bool IsJpeg2000() const override { return true; }
  int GroundLevels() const override { return cache_.GroundLevels(); }
  GroundBlock GetGroundBlock(int column, int row, int level) override {
    return cache_.GetGroundBlock({column, row}, level);
  }
  /// A piece is a tile.
  void LoadDetail(GeoPoint centre, int pieces, const UnderLock& under_lock) override;

 private:
  Jp2TerrainRaster(std::unique_ptr<Jp2File> file, Voids voids);

  std::optional<OverviewKey> KeyOfOverview() const;
  /// Leaves the overview as it was before it was finished in `scanned`.
  bool ScanOverview(const ProgressStep& progress, std::vector<std::int16_t>& scanned);

  std::unique_ptr<Jp2File> file_;
  TerrainTileCache cache_;
};

}  // namespace orvane
