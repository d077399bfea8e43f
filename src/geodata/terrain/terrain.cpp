#include "geodata/terrain/terrain.h"

#include <utility>

namespace orvane {

TerrainReader::TerrainReader(std::unique_lock<std::recursive_mutex> lock, TerrainRaster* raster, SampleSpacing spacing)
    : lock_(std::move(lock)), raster_(raster) {
  SetTerrainRounding(spacing);
}

void TerrainReader::SetTerrainRounding(SampleSpacing spacing) {
  if (raster_) sampler_.emplace(*raster_, spacing);
}

void Terrain::SetRaster(std::unique_ptr<TerrainRaster> raster) {
  const std::lock_guard lock(mutex_);
  raster_.swap(raster);
}

TerrainReader Terrain::LockTerrain(SampleSpacing spacing) const {
  std::unique_lock lock(mutex_);
  return {std::move(lock), raster_.get(), spacing};
}

std::optional<int> Terrain::LookupTerrainHeight(GeoPoint position) const {
  return LockTerrain().LookupTerrainHeight(position);
}

bool Terrain::TerrainLoaded() const {
  const std::lock_guard lock(mutex_);
  return raster_ != nullptr;
}

bool Terrain::IsInTerrainBounds(GeoPoint position) const {
  const std::lock_guard lock(mutex_);
  return !raster_ || raster_->Grid().Contains(position);
}

std::optional<GeoPoint> Terrain::GetTerrainCenter() const {
  const std::lock_guard lock(mutex_);
  if (!raster_) return std::nullopt;
  return raster_->Grid().Centre();
}

void Terrain::ServiceTerrainCache() const {
  const std::lock_guard lock(mutex_);
  if (raster_) raster_->ServiceCache();
}

}  // namespace orvane
