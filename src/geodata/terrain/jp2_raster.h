#pragma once

#include <memory>
#include <string_view>

#include "geodata/terrain/jp2_file.h"
#include "geodata/terrain/raster.h"
#include "geodata/terrain/tile_cache.h"

namespace orvane {

/// A JPEG 2000 raster, in full detail around the view's centre and coarse elsewhere.
class Jp2TerrainRaster final : public TerrainRaster {
 public:
  /// Decodes every tile once, on all processors, for the overview. Null when the file is missing or damaged.
  static std::unique_ptr<Jp2TerrainRaster> Open(std::string_view path, Voids voids, const ProgressStep& progress = {});

  int GetFieldAt(int x, int y) override { return cache_.GetHeight(x, y); }
  bool IsJpeg2000() const override { return true; }
  int GroundLevels() const override { return cache_.GroundLevels(); }
  GroundBlock GetGroundBlock(int column, int row, int level) override {
    return cache_.GetGroundBlock({column, row}, level);
  }
  void SetViewCenter(GeoPoint centre) override { LoadTiles(centre, 1); }
  void ServiceFullReload(GeoPoint centre) override { LoadTiles(centre, TerrainTileCache::kMostLoadedTiles); }

 private:
  Jp2TerrainRaster(std::unique_ptr<Jp2File> file, Voids voids);

  bool ScanOverview(const ProgressStep& progress);
  void LoadTiles(GeoPoint centre, int at_most);

  std::unique_ptr<Jp2File> file_;
  TerrainTileCache cache_;
};

}  // namespace orvane
