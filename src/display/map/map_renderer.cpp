/*
 * Draws the map in two stages: a full background into a bitmap of its own, and then overlays on a
 * copy of that bitmap. PrepareBackground gathers the waypoint marks and whether a landing place is
 * in reach, and DrawBackground paints the layers from the ground up. ComposeFrame can then run
 * many times on one background. The label store links the stages, because layers and overlays that
 * receive it share one record of occupied places.
 */
#include "display/map/map_renderer.h"

#include <algorithm>

#include "display/button_labels.h"
#include "display/map/flight_symbols.h"
#include "display/map/glide_layers.h"
#include "display/map/glide_overlays.h"
#include "display/map/map_frame.h"
#include "display/map/scale_overlays.h"
#include "display/map/status_overlays.h"
#include "display/map/task_layer.h"
#include "display/map/waypoint_reach.h"
#include "geodata/relief/relief_renderer.h"
#include "geodata/topology/topology.h"
#include "geodata/weather/rasp_weather.h"
#include "glide/airspace/airspace_database.h"
#include "glide/flight/flight_times.h"
#include "glide/polar/active_polar.h"

namespace orvane {
namespace {

/// The light comes with the wind, so that the slopes that give lift are the bright ones.
double LightAzimuth(const MapFrame& frame) {
  constexpr double kCalm = 0.5;
  constexpr double kNorthWest = -45;
  // Below a wind speed of 0.5 the bearing is ignored and the light comes from the north-west, so
  // the shading does not swing about in a calm.
  return -frame.ToScreenAngle(frame.Derived.WindSpeed < kCalm ? kNorthWest : frame.Derived.WindBearing);
}

}  // namespace

MapRenderer::MapRenderer(const MapSources& sources, Size size)
    : sources_(sources), background_(size), trail_(sources.Trail, sources.Contest) {}

void MapRenderer::PrepareBackground(const MapFrame& frame) {
  // The local holds the polar while reach, which is built on the dereferenced value, is in use.
  const auto polar = sources_.Polar.Get();
  const WaypointReach reach(frame.Settings, *polar, frame);
  waypoints_ = CollectWaypointMarks(frame, sources_.Task);
  CalculateWaypointReachable(waypoints_, reach);
  // The question about the whole task data is asked only if no collected mark is reachable. The
  // answer is kept for the final glide bar of each frame composed until the next call.
  landable_reachable_ =
      std::ranges::any_of(waypoints_, &WaypointMark::IsReachable) || reach.IsSomeLandableReachable(sources_.Task);
}

bool MapRenderer::ShowsRelief(const MapFrame& frame) const {
  // A chosen weather item brings up the relief even with terrain switched off or not valid, since
  // the weather is drawn through the same renderer.
  return (frame.Settings.DrawTerrain && frame.Derived.TerrainValid) || IsRaspItem(sources_.Weather.WeatherOverlayItem);
}

void MapRenderer::DrawGround(const MapSurface& map, const MapFrame& frame, bool forced) {
  if (frame.State.InfoBoxHasFocus) map.Target.DrawRectangle(frame.Area(), Pen{kBlack});
  if (ShowsRelief(frame)) {
    sources_.Relief.DrawTerrain(map, {LightAzimuth(frame), frame.Sensor.FixPosition,
                                      LocalTimeOfLastFix(frame.Sensor, frame.Settings.UTCOffset), forced});
  }
  if (frame.Settings.DrawTopology) {
    // A null font stands for no labels; the topology itself is still drawn.
    sources_.Topology.DrawTopology(map, frame.State.MapLabelsOff ? nullptr : &frame.Fonts.MapLabelFont);
  }
}

void MapRenderer::ClaimOverlayCorners(const MapFrame& frame) {
  labels_.KeepClear(MapScaleArea(frame, GetRaspItemLabel(sources_.Weather.WeatherOverlayItem, frame.Translation)));
  labels_.KeepClear(CompassArea(frame));
  labels_.KeepClear(FlightModeIndicatorArea(frame));
  for (const Rect& bar : FinalGlideBarAreas(frame)) labels_.KeepClear(bar);
  for (const Rect& symbol : FlightSymbolAreas(frame)) labels_.KeepClear(symbol);
  for (int button = 0; button < ButtonLabels::kCount; ++button) {
    // One bit stands for each button: button 3 is shown when the bit of value 8 is set.
    if (frame.State.ShownScreenButtons & (1u << button)) labels_.KeepClear(ScreenButtonArea(frame.Layout, button));
  }
}

void MapRenderer::DrawSymbols(Canvas& canvas, const MapFrame& frame) {
  const bool gps = frame.State.GpsConnected;
  DrawBestCruiseTrack(canvas, frame);
  if (gps) DrawNavigationLines(canvas, frame);
  DrawWindArrow(canvas, frame, labels_);
  DrawTraffic(canvas, frame, labels_);
  // In target pan the map centres on a task point, and the cross is left out.
  if (frame.PanMode && !frame.TargetPan) DrawPanCross(canvas, frame);
  DrawAircraft(canvas, frame);
}

void MapRenderer::DrawBackground(const MapFrame& frame, bool forced) {
  Canvas canvas(background_);
  // The whole bitmap is cleared before the clip is set, so the part outside the map area is white
  // too.
  canvas.Clear(kWhite);
  const auto clip = canvas.Clip(frame.Area());
  const MapSurface map{canvas, frame.Projection, labels_, frame.Layout.LayoutScale, frame.MapScale};

  labels_.Clear();
  DrawGround(map, frame, forced);
  // The names of towns must not keep out those of waypoints, but the overlays drawn over the map later must.
  labels_.Clear();
  ClaimOverlayCorners(frame);

  // Later layers paint over earlier ones, so this order decides what stays visible: areas and
  // airspaces lie under the trail and the task, and waypoints and symbols lie above them.
  DrawAATAreas(canvas, frame);
  airspace_.Draw(canvas, frame, sources_.Airspaces.Snapshot());
  trail_.DrawTrail(canvas, frame);
  DrawThermalMarks(canvas, frame);
  (frame.Task.Aborted ? DrawAbortedTask : DrawTask)(canvas, frame);
  DrawTerrainFootprint(canvas, frame);
  // Uses the marks from PrepareBackground, so a background drawn without that call shows the
  // previous ones.
  DrawWaypoints(canvas, frame, labels_, waypoints_);
  if (ShowsRelief(frame)) sources_.Relief.DrawWeatherSpotValues(map, frame.Fonts.TitleWindowFont);
  DrawSymbols(canvas, frame);
  sources_.Topology.DrawMarkerLayer(map);
}

void MapRenderer::ComposeFrame(const MapFrame& frame, Bitmap& target) {
  Canvas canvas(target);
  // The copy is made before clipping, so it replaces everything the target held from the frame
  // before.
  canvas.DrawBitmap({}, background_);
  const auto clip = canvas.Clip(frame.Area());

  DrawMapScale(canvas, frame, GetRaspItemLabel(sources_.Weather.WeatherOverlayItem, frame.Translation));
  DrawScaleBar(canvas, frame);
  DrawCompass(canvas, frame);
  indicators_.DrawFlightModeIndicators(canvas, frame);
  DrawThermalBand(canvas, frame, sources_.Conditions.MacCready);
  // The label store still holds the places taken while the background was drawn.
  DrawFinalGlideBar(canvas, frame, labels_, landable_reachable_);
  DrawGpsStatus(canvas, frame, labels_);
}

}  // namespace orvane
