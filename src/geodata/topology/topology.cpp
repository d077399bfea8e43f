/*
 * Reads a topology description, opens the layers it lists and keeps their caches around the view.
 * DrawTopology paints what those caches hold; UpdateTopologyBounds, called after the frame, moves
 * `cached_bounds_` and has the layers read what they lack. The pilot's markers form one more
 * layer, `marks_`, backed by a point shapefile that is emptied when markers start afresh, and
 * DrawMarkerLayer serves its cache itself.
 */
#include "geodata/topology/topology.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/data_folder.h"
#include "core/locks.h"
#include "core/settings.h"
#include "core/startup_log.h"
#include "core/units.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "util/archive.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr std::uint64_t kLargestDescription = 1 << 20;

constexpr std::string_view kMarksName = "orvane-marks";
constexpr std::string_view kMarksLogName = "orvane-marks.txt";
constexpr double kMarksScaleThreshold = 30;
constexpr Colour kMarksColour{208, 208, 208};

// The cached area is this much larger than the view, and a closer view counts as this many degrees wide.
constexpr double kCacheMargin = 1.4;
constexpr double kSmallestView = 0.2;
// With 1.4 degrees cached, a view of 0.4 degrees still uses the cache (a ratio of 3.5), but one of
// 0.3 rebuilds it (about 4.7).
constexpr double kLargestZoomWithinCache = 4;

double LongerSide(const ScreenBounds& bounds) {
  return std::max(bounds.East - bounds.West, bounds.North - bounds.South);
}

bool IsBoundsInside(const ScreenBounds& inner, const ScreenBounds& outer) {
  return inner.West >= outer.West && inner.East <= outer.East && inner.South >= outer.South &&
         inner.North <= outer.North;
}

}  // namespace

void Topology::OpenTopology() {
  log_.WriteStartupLog("OpenTopology");
  const ScopedLock frame(locks_.MapDrawingLock());
  // OpenLayers appends, so without this a second opening would list the layers twice.
  layers_.clear();
  settings_.TopologyFile.Load(
      [&](const std::string& path) REQUIRES(locks_.MapDrawingLock()) {
        if (!path.empty()) return OpenLayers(path);
        const std::string archive = settings_.MapFile.PathInUse();
        if (archive.empty()) return false;
        const std::string member = JoinPath(archive, "topology.tpl");
        if (OpenLayers(member)) return true;
        // The path that failed was built here from the map file, not passed in by the loader, so
        // it is noted here by its own name.
        settings_.Unusable().NoteFailedMember(member, kLargestDescription);
        return false;
      },
      {}, kLargestDescription);
}

// True means that the description was read, even if it lists no layers or some of their shapefiles
// do not open.
bool Topology::OpenLayers(const std::string& description_path) {
  const auto bytes = ReadArchiveFile(description_path, kLargestDescription);
  if (!bytes) return false;
  // TopologyLayer joins folder and name as they stand, so any separator between them must already
  // be there.
  const std::string folder(GetDirectoryPart(description_path));
  for (const LayerDescription& description : ParseTopologyDescription(*bytes)) {
    layers_.emplace_back(folder, description);
  }
  return true;
}

void Topology::CloseTopology() {
  log_.WriteStartupLog("CloseTopology");
  const ScopedLock frame(locks_.MapDrawingLock());
  layers_.clear();
  // The layer holds the shapefile open, so it goes before the files are removed.
  marks_.reset();
  RemoveShapefile(MarksBase());
}

std::string Topology::MarksBase() const { return folder_.GetDataPath(kMarksName); }

void Topology::OpenMarks() {
  const ScopedLock frame(locks_.MapDrawingLock());
  OpenMarksLocked();
}

void Topology::OpenMarksLocked() {
  CreatePointShapefile(MarksBase());
  ReopenMarks();
}

void Topology::ReopenMarks() {
  // A new layer starts with a refresh pending, so the next DrawMarkerLayer reads the file again,
  // with any point just appended. The empty folder leaves MarksBase() unchanged.
  marks_.emplace("", LayerDescription{MarksBase(), kMarksScaleThreshold, kMarkerIcon, std::nullopt, kMarksColour});
}

void Topology::DropMarker(GeoPoint position) {
  if (settings_.SoundModes) sound_.PlaySoundResource("IDR_WAV_CLEAR");
  // The doubled carriage return is part of the log's format.
  // Neither file may lead the marker out of the data folder through a link.
  if (const auto log = folder_.ResolveInside(folder_.GetDataPath(kMarksLogName))) {
    AppendToFile(*log, fmt::format("Lon:{:f} Lat:{:f}\r\r\n", position.Longitude, position.Latitude));
  }

  const ScopedLock frame(locks_.MapDrawingLock());
  if (!marks_) return;
  // A reset that is still waiting for a frame is not meant for this marker.
  if (MarkerResetRequested.Exchange(false)) OpenMarksLocked();
  const auto stays_inside = [&](std::string_view extension) {
    return folder_.ResolveInside(MarksBase() + std::string(extension)).has_value();
  };
  if (stays_inside(".shp") && stays_inside(".shx") && AppendShapefilePoint(MarksBase(), position)) ReopenMarks();
}

// Returns true when the cached area has been set anew, as it is on the first call. A view 1 degree
// wide caches 1.4 degrees. One of 0.1 counts as 0.2, so the factor is 1.4 * 0.2 / 0.1 = 2.8 and
// the area 0.28 degrees wide.
bool Topology::FollowView(const MapProjection& projection, bool force) {
  const ScreenBounds view = projection.ComputeScreenBounds(1);
  const double counted_size = std::max(LongerSide(view), kSmallestView);
  if (cached_bounds_ && !force && IsBoundsInside(view, *cached_bounds_)) {
    const double zoom = counted_size / LongerSide(*cached_bounds_);
    if (std::max(zoom, 1 / zoom) <= kLargestZoomWithinCache) return false;
  }
  cached_bounds_ = projection.ComputeScreenBounds(kCacheMargin * counted_size / LongerSide(view));
  return true;
}

std::optional<ScreenBounds> Topology::UpdateTopologyBounds(const MapProjection& projection, double map_scale,
                                                           bool force,
                                                           const std::function<bool()>& render_time_available) {
  const bool moved = FollowView(projection, force);
  if (moved && marks_) marks_->RequestRefresh();

  bool first = true;
  for (TopologyLayer& layer : layers_) {
    if (moved) layer.RequestRefresh();
    layer.CheckScaleChange(map_scale);
    // While topology is switched off the request stays set, so the layer catches up once it is
    // switched on again.
    if (!settings_.DrawTopology || !layer.NeedsRefresh()) continue;
    // The first layer in need is served even when no time is left, so every such frame makes
    // progress. A deferred layer keeps its old shapes and its request for a later frame.
    layer.UpdateCache(*cached_bounds_, map_scale, !(first || force || render_time_available()));
    first = false;
  }
  return moved ? cached_bounds_ : std::nullopt;
}

void Topology::DrawTopology(const MapSurface& map, const Font* label_font) {
  std::optional<LabelStyle> labels;
  if (label_font) labels.emplace(LabelStyle{*label_font, units_.AltitudeFactor()});
  for (TopologyLayer& layer : layers_) layer.Paint(map, labels ? &*labels : nullptr);
}

void Topology::DrawMarkerLayer(const MapSurface& map) {
  if (!marks_) return;
  if (MarkerResetRequested.Exchange(false)) OpenMarksLocked();
  // There are few markers, so a new one need not wait for the caches to be served after the frame.
  marks_->CheckScaleChange(map.MapScale);
  // Before the first UpdateTopologyBounds there is no cached area, so the map's own bounds serve.
  // That call then requests a refresh for the wider area.
  marks_->UpdateCache(cached_bounds_.value_or(map.Projection.Bounds()), map.MapScale);
  marks_->Paint(map, nullptr);
}

}  // namespace orvane
