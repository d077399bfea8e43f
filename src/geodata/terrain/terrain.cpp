/*
 * Picks the raster type by path and shares one raster between look-ups, detail loading and
 * scanning. Look-ups hold mutex_ alone; loading, scanning and replacing hold loading_ first and
 * take mutex_ inside it, briefly, to fetch or change the raster. A scan repeats ScanStep until it
 * returns false, on scanner_ or by the owner's calls, and ends by loading the detail that had to
 * wait.
 */
#include "geodata/terrain/terrain.h"

#include <utility>

#include "geodata/terrain/jp2_raster.h"
#include "geodata/terrain/raw_raster.h"
#include "geodata/terrain/tile_cache.h"
#include "platform/memory.h"

namespace orvane {

std::unique_ptr<TerrainRaster> CreateTerrainRaster(std::string_view path, const ProgressStep& progress,
                                                   std::string_view kept_overview, bool find_later) {
  if (path.find(".jp2") == std::string_view::npos) return OpenRawGrid(path, GetFreeMemory());
  const std::string shipped = OverviewBeside(path);
  return Jp2TerrainRaster::Open(path, Voids::Filled, progress, {kept_overview, shipped, find_later});
}

TerrainReader::TerrainReader(Guard lock, TerrainRaster* raster, SampleSpacing spacing)
    : lock_(std::move(lock)), raster_(raster) {
  SetTerrainRounding(spacing);
}

void TerrainReader::SetTerrainRounding(SampleSpacing spacing) {
  if (raster_) sampler_.emplace(*raster_, spacing);
}

void Terrain::SetRaster(std::unique_ptr<TerrainRaster> raster) {
  // The scanner is joined before loading_ is taken, because its steps take that lock and the join
  // could otherwise wait forever.
  StopScanning();
  {
    const ScopedLock loading(loading_);
    const ScopedLock lock(mutex_);
    // The old raster leaves in the parameter, so it is destroyed after both locks are released.
    raster_.swap(raster);
    detail_after_scan_ = 0;
    generation_.fetch_add(1, std::memory_order_release);
  }
  if (scanning_ != Scanning::OwnThread || IsTerrainKnown()) return;
  scanner_ = std::jthread([this](const std::stop_token& stop) {
    while (!stop.stop_requested() && ScanStep()) {
    }
  });
}

// The destructor needs this call: findings_ is declared after scanner_, so it would be gone before
// scanner_'s own destructor joined the thread.
void Terrain::StopScanning() {
  if (!scanner_.joinable()) return;
  scanner_.request_stop();
  scanner_.join();
}

bool Terrain::ScanStep() {
  bool found = false;
  bool more = false;
  {
    const ScopedLock loading(loading_);
    more = ScanOnce(found);
  }
  if (found) {
    // Counted before the trigger is raised, so whoever it wakes can already see the new number.
    findings_.fetch_add(1, std::memory_order_release);
    if (found_) found_->Raise();
  }
  return more;
}

bool Terrain::ScanOnce(bool& found) {
  // The raster stays while loading_ is held, since only SetRaster replaces it.
  TerrainRaster* raster = LockTerrain().Raster();
  if (!raster) return false;
  const UnderLock under_lock = [this](const std::function<void()>& change) {
    const ScopedLock lock(mutex_);
    change();
  };
  // Only this thread changes what the raster knows.
  const bool was_known = raster->IsKnown();
  if (raster->ScanStep(under_lock)) {
    // Set anew by each step with work left, so the countdown below starts only once the scan is
    // done.
    detail_after_scan_ = TerrainTileCache::kMostLoadedTiles;
    return true;
  }
  found = !was_known && raster->IsKnown();
  if (detail_after_scan_ == 0 || !view_centre_ || !raster->IsKnown()) return false;
  raster->LoadDetail(*view_centre_, 1, under_lock);
  // With 3 left, three calls return true, true and false, and the last also sets found.
  const bool more = --detail_after_scan_ > 0;
  found = found || !more;
  return more;
}

TerrainReader Terrain::LockTerrain(SampleSpacing spacing) const {
  Guard lock(mutex_);
  // The guard is moved, not released, so mutex_ stays held from this read of raster_ until the
  // reader dies.
  return {std::move(lock), raster_.get(), spacing};
}

std::optional<int> Terrain::LookupTerrainHeight(GeoPoint position) const {
  return LockTerrain().LookupTerrainHeight(position);
}

bool Terrain::TerrainLoaded() const {
  const ScopedLock lock(mutex_);
  return raster_ != nullptr;
}

bool Terrain::IsTerrainKnown() const {
  const ScopedLock lock(mutex_);
  return raster_ && raster_->IsKnown();
}

bool Terrain::IsTerrainInMemory() const {
  const ScopedLock lock(mutex_);
  return raster_ && raster_->IsInMemory();
}

bool Terrain::IsJpeg2000() const {
  const ScopedLock lock(mutex_);
  return raster_ && raster_->IsJpeg2000();
}

int Terrain::GetEffectivePixelSize(double pixel_size) const {
  const ScopedLock lock(mutex_);
  return raster_ ? raster_->Grid().GetEffectivePixelSize(pixel_size) : 1;
}

bool Terrain::IsInTerrainBounds(GeoPoint position) const {
  const ScopedLock lock(mutex_);
  return !raster_ || raster_->Grid().Contains(position);
}

std::optional<GeoPoint> Terrain::GetTerrainCenter() const {
  const ScopedLock lock(mutex_);
  if (!raster_) return std::nullopt;
  return raster_->Grid().Centre();
}

void Terrain::SetViewCenter(GeoPoint centre) { LoadDetail(centre, 1); }

void Terrain::ServiceFullReload(GeoPoint centre) { LoadDetail(centre, TerrainRaster::kAllDetail); }

void Terrain::LoadDetail(GeoPoint centre, int pieces) {
  // The raster stays while loading_ is held, since only SetRaster replaces it.
  const ScopedLock loading(loading_);
  // Kept even when nothing can load yet, for the steps after a scan to use.
  view_centre_ = centre;
  // The temporary reader releases mutex_ at the end of this statement, leaving it free for the
  // callback below to take.
  TerrainRaster* raster = LockTerrain().Raster();
  if (!raster) return;
  raster->LoadDetail(centre, pieces, [this](const std::function<void()>& change) {
    const ScopedLock lock(mutex_);
    change();
  });
}

void Terrain::ServiceTerrainCache() const {
  const ScopedLock lock(mutex_);
  if (raster_) raster_->ServiceCache();
}

}  // namespace orvane
