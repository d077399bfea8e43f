#pragma once

#include <cstdint>
#include <optional>

#include "display/map/map_frame.h"
#include "display/map/map_renderer.h"

namespace orvane {

class Clock;
class MapWindow;
class Trigger;

/// The work of the drawing thread: when to draw what, and keeping the terrain and topology caches near the aircraft.
class MapDrawing {
 public:
  MapDrawing(const MapKit& kit, const MapSources& sources, const Clock& clock, Locks& locks, Trigger& map_dirty,
             const FlightData& flight, MapView& view, MapWindow& window, const MapHooks& hooks);

  /// What the thread does each time it wakes. True when it has drawn a frame.
  ///
  /// All that needs another lock is copied first. The drawing itself is done under the map-drawing lock, and not at
  /// all once `DrawingEnabled` has been cleared under it.
  bool Step();

  /// The time for a frame starts now. Any thread.
  void MeasureDrawTime();
  /// The terrain or the topology is new: has the caches filled and the map drawn again. Any thread.
  void ForceCacheUpdate();

 private:
  bool RenderTimeAvailable() const;
  bool IsDue(const std::optional<std::int64_t>& last_ms, int period_ms) const;
  void AcknowledgeZoom();
  void ShowFrame(const MapFrame& frame) REQUIRES(locks_.MapDrawingLock());
  void UpdateTerrainCenter(const MapFrame& frame) REQUIRES(locks_.MapDrawingLock());

  const MapKit kit_;
  const MapSources sources_;
  const Clock& clock_;
  Locks& locks_;
  Trigger& map_dirty_;
  const FlightData& flight_;
  MapView& view_;
  MapWindow& window_;
  const MapHooks& hooks_;

  Shared<std::int64_t> frame_start_ms_;
  Shared<bool> cache_update_forced_ = true;

  MapRenderer renderer_;
  Bitmap picture_;
  std::optional<MapFrame> last_frame_;
  bool full_screen_shown_ = false;
  std::optional<std::int64_t> background_ms_;
  std::optional<std::int64_t> terrain_centre_ms_;
  std::optional<std::int64_t> cache_service_ms_;
  /// Terrain::Findings as the last frame saw it.
  std::uint64_t terrain_findings_ = 0;
};

}  // namespace orvane
