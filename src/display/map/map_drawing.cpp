#include "display/map/map_drawing.h"

#include <utility>

#include "core/trigger.h"
#include "display/map/map_hooks.h"
#include "display/map/map_window.h"
#include "geodata/terrain/terrain.h"
#include "geodata/topology/topology.h"
#include "geodata/weather/rasp_weather.h"
#include "glide/task/reach_worker.h"
#include "platform/clock.h"

namespace orvane {
namespace {

constexpr int kBackgroundPeriodMs = 800;
constexpr int kFrameBudgetMs = 700;
constexpr int kCachePeriodMs = 5000;

}  // namespace

MapDrawing::MapDrawing(const MapKit& kit, const MapSources& sources, const Clock& clock, Locks& locks,
                       Trigger& map_dirty, const FlightData& flight, MapView& view, MapWindow& window,
                       const MapHooks& hooks)
    : kit_(kit),
      sources_(sources),
      clock_(clock),
      locks_(locks),
      map_dirty_(map_dirty),
      flight_(flight),
      view_(view),
      window_(window),
      hooks_(hooks),
      renderer_(sources, kit.Layout.ClientRect.Extent()),
      picture_(kit.Layout.ClientRect.Extent()) {}

void MapDrawing::MeasureDrawTime() { frame_start_ms_ = clock_.Milliseconds(); }

void MapDrawing::ForceCacheUpdate() {
  cache_update_forced_ = true;
  view_.RefreshMap();
}

bool MapDrawing::RenderTimeAvailable() const {
  return !map_dirty_.IsRaised() && clock_.Milliseconds() - frame_start_ms_ < kFrameBudgetMs;
}

bool MapDrawing::IsDue(const std::optional<std::int64_t>& last_ms, int period_ms) const {
  return !last_ms || clock_.Milliseconds() - *last_ms > period_ms;
}

bool MapDrawing::Step() {
  if (!kit_.State.IsMapDrawingActive()) return false;
  if (!map_dirty_.Take() && last_frame_) {
    window_.Invalidate();
    return false;
  }
  MeasureDrawTime();
  const bool forced = view_.TakeBackgroundForced();
  // A terrain that its scan has just made known shows its relief at once.
  const std::uint64_t findings = sources_.Terrain.Findings();
  const bool terrain_found = std::exchange(terrain_findings_, findings) != findings;
  const bool new_background = forced || terrain_found || IsDue(background_ms_, kBackgroundPeriodMs);
  if (new_background) {
    background_ms_ = clock_.Milliseconds();
    AcknowledgeZoom();
  }

  FlightRecords records = flight_.Copy();
  // A reach is shown only while it holds for what the pilot has set now, not only for what the last calculation saw.
  records.Derived.ReachWanted = sources_.Reach.InputsNow(records.Derived);
  const MapFrame frame{kit_, view_.BeginFrame(records.Sensor, records.Derived, new_background), records,
                       TaskPicture(sources_.Task), kit_.State.DisplayMode};
  hooks_.RenderGauges(frame.Sensor, frame.Derived);
  if (new_background) renderer_.PrepareBackground(frame);

  const ScopedLock drawing(locks_.MapDrawingLock());
  if (!kit_.State.DrawingEnabled()) return false;
  if (new_background) renderer_.DrawBackground(frame, forced);
  // The first frame is drawn before the caches are filled. Filling them asks for the next.
  if (last_frame_) ShowFrame(frame);
  last_frame_.emplace(frame);
  UpdateTerrainCenter(frame);
  return true;
}

/// Shows a new scale's number at once, in case its map takes a while.
void MapDrawing::AcknowledgeZoom() {
  if (!last_frame_) return;
  last_frame_->PendingScale = view_.PendingScale();
  if (!last_frame_->PendingScale) return;
  const ScopedLock drawing(locks_.MapDrawingLock());
  if (kit_.State.DrawingEnabled()) ShowFrame(*last_frame_);
}

void MapDrawing::ShowFrame(const MapFrame& frame) {
  renderer_.ComposeFrame(frame, picture_);
  window_.Present(picture_);
  if (std::exchange(full_screen_shown_, frame.FullScreen) != frame.FullScreen) {
    window_.Post([&hooks = hooks_, on = frame.FullScreen] { hooks.ApplyFullScreen(on); });
  }
}

void MapDrawing::UpdateTerrainCenter(const MapFrame& frame) {
  const bool force = cache_update_forced_.Exchange(false);
  const auto time_available = [this] { return RenderTimeAvailable(); };
  const bool new_shapes =
      sources_.Topology.UpdateTopologyBounds(frame.Projection, frame.MapScale, force, time_available).has_value();

  if (force || IsDue(terrain_centre_ms_, kCachePeriodMs)) {
    terrain_centre_ms_ = clock_.Milliseconds();
    SetTerrainViewCenter(sources_.Terrain, sources_.Weather, frame.Sensor.FixPosition);
  }
  if (frame.Settings.DrawTerrain && (force || time_available() || IsDue(cache_service_ms_, kCachePeriodMs))) {
    cache_service_ms_ = clock_.Milliseconds();
    sources_.Terrain.ServiceTerrainCache();
  }
  // Otherwise the country that a pan or a zoom has uncovered would stay bare until the next fix.
  if (force || (new_shapes && frame.Settings.DrawTopology)) view_.RefreshMap();
}

}  // namespace orvane
