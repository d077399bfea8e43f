#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/locks.h"
#include "core/shared.h"
#include "geodata/map_surface.h"
#include "geodata/topology/topology_layer.h"

namespace orvane {

class DataFolder;
class Sound;
class StartupLog;
class Units;
struct Settings;

/// The vector layers of the map, and the markers that the pilot drops, which the map-drawing lock guards. Opening,
/// closing and dropping a marker take it; a frame's steps run under the lock that the frame holds.
class Topology {
 public:
  Topology(const Settings& settings, const Units& units, const DataFolder& folder, Locks& locks, StartupLog& log,
           Sound& sound)
      : settings_(settings), units_(units), folder_(folder), locks_(locks), log_(log), sound_(sound) {}

  /// The next frame removes the markers from the map; their log stays.
  Shared<bool> MarkerResetRequested;

  /// Opens the layers of the "TopologyFile" setting, or else those of the map archive.
  void OpenTopology();
  /// Starts with no markers.
  void OpenMarks();
  /// Closes the markers too.
  void CloseTopology();

  /// Puts a marker on the map, and a line in the markers' log.
  void DropMarker(GeoPoint position);

  /// Keeps the layers' caches up with the view; call it after each frame, under the map-drawing lock. Unless `force` is
  /// set, it rebuilds a second and further layers only while `render_time_available`. Returns the cached area when that
  /// has just changed.
  std::optional<ScreenBounds> UpdateTopologyBounds(const MapProjection& projection, double map_scale, bool force,
                                                   const std::function<bool()>& render_time_available)
      REQUIRES(locks_.MapDrawingLock());

  /// Without a font, no labels.
  void DrawTopology(const MapSurface& map, const Font* label_font) REQUIRES(locks_.MapDrawingLock());
  void DrawMarkerLayer(const MapSurface& map) REQUIRES(locks_.MapDrawingLock());

  /// Hold the lock while looking at them.
  const std::vector<TopologyLayer>& Layers() const REQUIRES(locks_.MapDrawingLock()) { return layers_; }

 private:
  bool OpenLayers(const std::string& description_path) REQUIRES(locks_.MapDrawingLock());
  bool FollowView(const MapProjection& projection, bool force) REQUIRES(locks_.MapDrawingLock());
  std::string MarksBase() const;
  void OpenMarksLocked() REQUIRES(locks_.MapDrawingLock());
  void ReopenMarks() REQUIRES(locks_.MapDrawingLock());

  const Settings& settings_;
  const Units& units_;
  const DataFolder& folder_;
  Locks& locks_;
  StartupLog& log_;
  Sound& sound_;

  std::vector<TopologyLayer> layers_ GUARDED_BY(locks_.MapDrawingLock());
  std::optional<TopologyLayer> marks_ GUARDED_BY(locks_.MapDrawingLock());
  std::optional<ScreenBounds> cached_bounds_ GUARDED_BY(locks_.MapDrawingLock());
};

}  // namespace orvane
