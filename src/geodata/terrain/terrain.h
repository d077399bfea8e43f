#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

#include "core/locks.h"
#include "core/trigger.h"
#include "geodata/terrain/ground_contact.h"
#include "geodata/terrain/raster.h"
#include "util/geo_point.h"

namespace orvane {

/// Opens a plain file or a member of an archive: as JPEG 2000 when the path contains ".jp2", else as a raw grid.
/// Null when the file is missing or damaged, or is JPEG 2000 whose bounds do not make its cells square; a JPEG 2000
/// tile that cannot be decoded, or that the file lacks, only stays unknown, as ground whose overview is not found yet
/// does. A JPEG 2000 file's overview is taken from `kept_overview` or from beside the file (OverviewBeside), whichever
/// holds this very file's; when neither does, it is found and kept at `kept_overview`, if that is given, for the next
/// time. With `find_later`, a JPEG 2000 file whose overview is not kept is opened at once and its overview found by
/// ScanStep.
std::unique_ptr<TerrainRaster> CreateTerrainRaster(std::string_view path, const ProgressStep& progress = {},
                                                   std::string_view kept_overview = {}, bool find_later = false);

/// A run of look-ups under one hold of the terrain's lock, which lasts as long as this object. It can be neither copied
/// nor moved, so that no reader is left looking without the lock.
/// The lock is a leaf: take no other while a reader lives.
class TerrainReader {
 public:
  TerrainReader(TerrainReader&&) = delete;
  TerrainReader& operator=(TerrainReader&&) = delete;

  /// Metres above sea level, negative below it. Nothing without terrain, outside it, and in its voids.
  std::optional<int> LookupTerrainHeight(GeoPoint position) const {
    const int height = sampler_ ? sampler_->GetTerrainHeight(position) : kNoData;
    return height == kNoData ? std::nullopt : std::optional(height);
  }

  /// As a share of the line; see FindGroundContact. Rounding does not apply.
  std::optional<double> FindGroundContact(const DescentLine& line) const {
    return orvane::FindGroundContact(raster_, line);
  }

  /// As GroundUnder.
  double GroundUnder(GeoPoint position) const { return orvane::GroundUnder(raster_, position); }

  /// Changes the spacing of this reader's later look-ups.
  void SetTerrainRounding(SampleSpacing spacing);

  /// Null without terrain. Valid while the reader lives.
  TerrainRaster* Raster() const { return raster_; }

 private:
  friend class Terrain;
  TerrainReader(Guard lock, TerrainRaster* raster, SampleSpacing spacing);

  Guard lock_;
  TerrainRaster* raster_;
  std::optional<RasterSampler> sampler_;
};

/// The height of the ground. Thread-safe. Starts empty; `Geodata::StartupTerrain` fills it.
class Terrain {
 public:
  /// How a raster that is not known yet (TerrainRaster::IsKnown) comes to be.
  enum class Scanning {
    Now,        ///< It is not given one: its files find what they need as they open.
    OwnThread,  ///< By a thread of its own, which the next SetRaster and the destructor stop within a tile.
    Stepped,    ///< By the owner's calls of ScanStep.
  };

  /// `found` is raised, on the thread that scans, whenever a scan has made the terrain known, and again once the
  /// detail around the view, which waited for that, has loaded: so that the map is drawn again at once.
  explicit Terrain(Scanning scanning = Scanning::Now, Trigger* found = nullptr) : scanning_(scanning), found_(found) {}
  Terrain(const Terrain&) = delete;
  ~Terrain() { StopScanning(); }

  /// Makes `raster` the terrain; null leaves none.
  void SetRaster(std::unique_ptr<TerrainRaster> raster);
  /// Whether a raster may be given before it is known.
  bool ScansLater() const { return scanning_ != Scanning::Now; }
  /// One step of finding what the raster does not know yet. False when there is nothing more to do.
  bool ScanStep();
  /// Counts the rasters set, so that what was worked out over an earlier one can tell.
  std::uint64_t Generation() const { return generation_.load(std::memory_order_acquire); }
  /// Counts the times that `found` was raised, so that the map can tell that its background is out of date.
  std::uint64_t Findings() const { return findings_.load(std::memory_order_acquire); }

  /// For many look-ups. Samplers along a path pass half the distance between their samples.
  /// The reader keeps the lock, which the analysis cannot follow into it.
  [[nodiscard]] TerrainReader LockTerrain(SampleSpacing spacing = {}) const NO_THREAD_SAFETY_ANALYSIS;
  /// One exact look-up.
  std::optional<int> LookupTerrainHeight(GeoPoint position) const;

  bool TerrainLoaded() const;
  /// Loaded, and no longer being found.
  bool IsTerrainKnown() const;
  /// Both are false without terrain.
  bool IsTerrainInMemory() const;
  bool IsJpeg2000() const;
  /// As RasterGrid's; 1 without terrain.
  int GetEffectivePixelSize(double pixel_size) const;
  /// True everywhere when there is no terrain.
  bool IsInTerrainBounds(GeoPoint position) const;
  std::optional<GeoPoint> GetTerrainCenter() const;

  /// Loads at most one more tile of the detail around `centre`, and lets go of distant ones.
  void SetViewCenter(GeoPoint centre);
  /// Loads all the detail around `centre`.
  void ServiceFullReload(GeoPoint centre);
  /// Ages the cache of a grid that is too large for memory. Wanted about once a second.
  void ServiceTerrainCache() const;

 private:
  void LoadDetail(GeoPoint centre, int pieces);
  void StopScanning();
  /// One step of ScanStep, under loading_; `found` tells whether it made more of the terrain known at once.
  bool ScanOnce(bool& found) REQUIRES(loading_);

  /// Held while detail is decoded or the raster scanned, which look-ups need not wait for, and while the raster is
  /// replaced. Decoding is done under it, not under mutex_, which is taken only to publish each tile.
  SharedLock loading_{LockRank::TerrainLoading, SharedLock::Reentry::Plain};
  mutable SharedLock mutex_{LockRank::Terrain, SharedLock::Reentry::Plain};
  std::unique_ptr<TerrainRaster> raster_ GUARDED_BY(mutex_);
  // Under loading_: the centre of the last detail asked for, and how many of its tiles a scan that has just finished
  // still loads, one a step, since none could be loaded before.
  std::optional<GeoPoint> view_centre_ GUARDED_BY(loading_);
  int detail_after_scan_ GUARDED_BY(loading_) = 0;
  const Scanning scanning_;
  Trigger* const found_;
  std::jthread scanner_;
  std::atomic<std::uint64_t> generation_{0};
  std::atomic<std::uint64_t> findings_{0};
};

}  // namespace orvane
