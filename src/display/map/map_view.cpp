/*
 * Keeps the state of the map view, which input handlers change and the drawing thread reads,
 * behind one mutex. Requests for scale, pan, target and full screen are stored first, and
 * RefreshMap wakes the drawing thread. BeginFrame then puts them into force when a new background
 * is due, and works out the projection. Whatever needs the task is read before the mutex is taken,
 * so the order is the task lock first and the view's mutex second. Queries from elsewhere get
 * copies, among them the projection of the last background.
 */
#include "display/map/map_view.h"

#include <algorithm>
#include <utility>

#include "core/flight_data.h"
#include "core/run_state.h"
#include "core/settings.h"
#include "core/trigger.h"
#include "core/units.h"
#include "display/map/map_hooks.h"
#include "display/map/map_orientation.h"
#include "glide/task/task.h"
#include "ui/screen_layout.h"
#include "util/geometry.h"

namespace orvane {
namespace {

// The scale limits are in the pilot's distance unit, while the zoom distance is in metres and is
// converted before use.
constexpr double kLowestAutoScale = 0.44;
constexpr double kLowestAutoScaleInArea = 0.88;
constexpr double kLeastTargetZoomDistance = 2000;
/// How many scales fit between the aircraft and the edge ahead of it.
constexpr double kScalesAheadCentred = 2.5;
// With track up the aircraft can sit low on the screen, which leaves more room ahead than when it
// is centred.
constexpr double kScalesAheadTrackUp = 4;
constexpr double kScalesAcrossTarget = 4;
/// The projection has no width at the poles.
constexpr double kHighestPanLatitude = 89;

}  // namespace

MapView::MapView(Settings& settings, const Units& units, const RunState& state, Trigger& map_dirty, const Task& task,
                 const ScreenLayout& layout, const MapHooks& hooks)
    : settings_(settings),
      units_(units),
      state_(state),
      map_dirty_(map_dirty),
      task_(task),
      layout_(layout),
      hooks_(hooks) {}

void MapView::RefreshMap() {
  // The flag is set before the trigger, so that a thread woken by it already finds the background
  // forced.
  background_forced_ = true;
  map_dirty_.Raise();
}

void MapView::WakeDrawingThread() { map_dirty_.Wake(); }

bool MapView::IsCircling() const { return state_.DisplayMode == FlightDisplay::Climb; }

// Scale

double MapView::LowestScale() const {
  if (!settings_.AutoZoom || IsCircling()) return MapZoom::kLowestScale;
  const auto task_data = task_.Lock();
  // Without an active task point the comparison is false, since an empty optional ranks below any
  // number, and the lower limit applies.
  return task_.IsAreaTask() && task_data.State().ActiveTaskPoint > 0 ? kLowestAutoScaleInArea : kLowestAutoScale;
}

void MapView::LoadScaleList() {
  // The list is loaded before locking, so the drawing thread does not wait for it.
  MapZoom zoom(settings_.LoadScaleList());
  const double lowest = LowestScale();
  const Lock lock(mutex_);
  zoom_ = std::move(zoom);
  zoom_.ApplyMapScale(Limits(lowest));
}

void MapView::SetMapScale(double scale) {
  const double lowest = LowestScale();
  {
    const Lock lock(mutex_);
    // A refused request ends here, with neither a pending scale nor a redraw.
    if (!zoom_.Request(scale, Limits(lowest))) return;
    scale_changed_ = true;
  }
  RefreshMap();
}

void MapView::StepZoom(int step) {
  UniqueLock lock(mutex_);
  const double scale = zoom_.Stepped(step, MapArea().Width());
  // SetMapScale takes the task lock and then this mutex, so the mutex must be free before the
  // call.
  lock.unlock();
  SetMapScale(scale);
}

double MapView::MapScale() const {
  const Lock lock(mutex_);
  return zoom_.InForce();
}

std::optional<double> MapView::PendingScale() const {
  const Lock lock(mutex_);
  return scale_changed_ ? std::optional(zoom_.Requested()) : std::nullopt;
}

double MapView::PixelsPerMetre() const {
  // With a factor of 0.001 and a scale of 5, a distance of 5000 metres takes up kScalePixels times
  // the layout scale.
  return MapZoom::kScalePixels * layout_.LayoutScale * units_.DistanceFactor() / zoom_.InForce();
}

double MapView::ScreenExtent() const {
  return std::max(layout_.ClientRect.Width(), layout_.ClientRect.Height()) / PixelsPerMetre();
}

double MapView::MapScreenExtent() const {
  const Lock lock(mutex_);
  return ScreenExtent();
}

bool MapView::IsAutoZoom() const { return settings_.AutoZoom; }

void MapView::SetAutoZoom(AutoZoomRequest request) {
  const bool on = request == AutoZoomRequest::Toggle ? !IsAutoZoom() : request == AutoZoomRequest::On;
  settings_.AutoZoom = on;
  // Pan mode would otherwise hold the centre away from the aircraft. PanRequest::Off does not
  // touch full screen, so that is put back first.
  if (on && IsPanMode()) {
    {
      const Lock lock(mutex_);
      RestoreFullScreen();
    }
    SetPanMode(PanRequest::Off);
  }
  RefreshMap();
}

void MapView::RequestKeptScale(bool circling, double lowest) {
  zoom_.Request(zoom_.Kept(circling), Limits(lowest));
  scale_changed_ = true;
}

void MapView::SwitchZoomForFlightMode() {
  const bool circling = IsCircling();
  const double lowest = LowestScale();
  const Lock lock(mutex_);
  // In target pan the switch is put off: zoomed_for_circling_ stays as it was, so a later call can
  // still make it.
  if (target_ || !settings_.CircleZoom || circling == zoomed_for_circling_) return;
  // The present scale is filed under the mode being left before the flag changes; the other way
  // round it would overwrite the scale about to be fetched.
  zoom_.Keep(zoomed_for_circling_);
  zoomed_for_circling_ = circling;
  RequestKeptScale(circling, lowest);
}

std::optional<MapView::ActiveLeg> MapView::FindActiveLeg(GeoPoint aircraft) const {
  const auto task_data = task_.Lock();
  const WaypointRecord* waypoint = task_.ActiveWaypoint();
  if (!waypoint) return std::nullopt;
  const int point = *task_data.State().ActiveTaskPoint;
  // The farther of the waypoint and the destination counts, so both fit ahead. Without a
  // destination the aircraft stands in for it, which gives 0 and leaves the waypoint to decide.
  const double distance = std::max(ComputeDistance(aircraft, waypoint->Position),
                                   ComputeDistance(aircraft, task_.ActiveDestination().value_or(aircraft)));
  return ActiveLeg{point, *task_data.State().TaskPoints[point].Index, distance};
}

void MapView::UpdateAutoZoom(const std::optional<ActiveLeg>& leg, ScaleLimits limits) {
  // This request has to come before the next line, which puts it into force. A zoom distance of
  // 2000 metres at a factor of 0.001 asks for 2 / 4 = 0.5.
  if (target_) zoom_.Request(target_->ZoomDistance * units_.DistanceFactor() / kScalesAcrossTarget, limits);
  if (zoom_.InForce() != zoom_.Requested()) zoom_.ApplyMapScale(limits);
  if (target_ || !leg) return;

  if (settings_.AutoZoom && leg->ZoomDistance > 0) {
    const bool track_up = ChooseUpDirection(settings_.DisplayUp, IsCircling()) == UpDirection::Track;
    const double scales_ahead = track_up ? kScalesAheadTrackUp : kScalesAheadCentred;
    // At a factor of 0.001, a leg of 20000 metres aims at 20 / 4 = 5 with track up and at 20 / 2.5
    // = 8 when centred.
    zoom_.Approach(leg->ZoomDistance * units_.DistanceFactor() / scales_ahead, limits);
  }
  zoom_.FollowWaypoint(leg->Waypoint);
}

// Centre

bool MapView::IsPanMode() const {
  const Lock lock(mutex_);
  return pan_.On;
}

bool MapView::IsTargetPanMode() const {
  const Lock lock(mutex_);
  return target_.has_value();
}

GeoPoint MapView::PanLocation() const {
  const Lock lock(mutex_);
  return pan_.Location;
}

void MapView::SetPanMode(PanRequest request) {
  UniqueLock lock(mutex_);
  const bool was_on = pan_.On;
  // Both toggles reverse the present state, while On and Off set it whatever it was.
  const bool on = request == PanRequest::On || (request != PanRequest::Off && !was_on);
  if (request == PanRequest::ToggleWithFullScreen && on) {
    // Full screen is switched on and its earlier state remembered, for RestoreFullScreen to use
    // when pan mode ends.
    full_screen_before_pan_ = std::exchange(full_screen_requested_, true);
  } else if (request == PanRequest::ToggleWithFullScreen) {
    RestoreFullScreen();
  }
  // Panning starts at the aircraft's position from the last frame. A repeated On changes nothing,
  // so a view that was already moved stays put.
  if (on != was_on) pan_ = {on, aircraft_};
  // The hook runs without the mutex, so it may call back into the view.
  lock.unlock();

  if (on != was_on) hooks_.SetInputMode(on ? "pan" : "default");
  RefreshMap();
}

void MapView::MovePanLocation(int dx, int dy) {
  const MapProjection projection = Projection();
  const Rect& area = projection.MapArea();
  // With an area 800 pixels wide, a dx of 1 shifts the picture by 200 pixels.
  const Point shift{area.Width() * dx / 4, area.Height() * dy / 4};
  DragPanLocation(projection.ScreenToGeo(area.Centre()), projection.ScreenToGeo(area.Centre() + shift));
}

void MapView::DragPanLocation(GeoPoint from, GeoPoint to) {
  if (const Lock lock(mutex_); pan_.On) {
    auto& [latitude, longitude] = pan_.Location;
    // The centre moves against the drag: from 47.0 to 46.8 adds 0.2 degrees, and the picture
    // follows the pointer.
    latitude = std::clamp(latitude + from.Latitude - to.Latitude, -kHighestPanLatitude, kHighestPanLatitude);
    // Keeps the longitude in range across the date line: 179.9 plus 0.3 becomes -179.8.
    longitude = WrapAngle180(longitude + from.Longitude - to.Longitude);
  }
  RefreshMap();
}

double MapView::TargetRadius(int task_point) const {
  const auto task_data = task_.Lock();
  if (task_point == 0) return settings_.StartRadius;
  // A point with no valid successor is the finish. Point 0 was dealt with above, so a task of one
  // point uses the start radius.
  if (!task_.IsValidTaskPoint(task_point + 1)) return settings_.FinishRadius;
  return task_.IsAreaTask() ? task_data.State().TaskPoints[task_point].AreaRadius() : settings_.Radius;
}

bool MapView::SetTargetPan(bool on, int task_point) {
  // TargetRadius and LowestScale lock the task again on this thread, so the task lock has to allow
  // nesting.
  const auto task_data = task_.Lock();
  const WaypointRecord* waypoint = task_.WaypointAt(task_point);
  // The full width of the area counts, but at least 2000 metres: a radius of 500 gives 2000, one
  // of 3000 gives 6000.
  const double zoom_distance = waypoint ? std::max(2 * TargetRadius(task_point), kLeastTargetZoomDistance) : 0;
  const double lowest = LowestScale();

  UniqueLock lock(mutex_);
  // Only the first call saves the view and the scale. Stepping on to another task point keeps
  // them, so leaving returns to the view from before target pan.
  if (on && !target_) {
    target_ = TargetView{pan_};
    pan_.On = true;
    zoom_.Keep(IsCircling());
  }
  // Read before target_ is reset, because Before is lost with it. During target pan pan_.On is
  // true and says nothing about the earlier state.
  const bool was_panning = target_ ? target_->Before.On : pan_.On;
  if (on) {
    target_->TaskPoint = task_point;
    // A task point without a waypoint leaves the centre and zoom distance as they were.
    if (waypoint) {
      pan_.Location = waypoint->Position;
      target_->ZoomDistance = zoom_distance;
    }
  } else if (target_) {
    pan_ = target_->Before;
    target_.reset();
    RequestKeptScale(IsCircling(), lowest);
  }
  lock.unlock();

  RefreshMap();
  return was_panning;
}

// Extent and content

const Rect& MapView::MapArea() const { return full_screen_applied_ ? layout_.ClientRect : layout_.MapRect; }

bool MapView::IsFullScreen() const {
  const Lock lock(mutex_);
  return full_screen_requested_;
}

void MapView::SetFullScreen(bool on) {
  {
    const Lock lock(mutex_);
    full_screen_requested_ = on;
  }
  RefreshMap();
}

void MapView::ToggleFullScreen() { SetFullScreen(!IsFullScreen()); }

void MapView::RestoreFullScreen() {
  // True only if a state was remembered and it was not full screen. An empty optional does not
  // equal false, so nothing changes then.
  if (full_screen_before_pan_ == false) full_screen_requested_ = false;
  full_screen_before_pan_.reset();
}

void MapView::SetTerrainTopologyDisplay(GroundRequest request) {
  using enum GroundRequest;
  // The old values are copied because the terrain step of Cycle depends on topology as it was.
  // From both off, Cycle gives topology alone, terrain alone, both, and then both off again.
  const bool topology = settings_.DrawTopology, terrain = settings_.DrawTerrain;
  if (request == Cycle || request == ToggleTopology) settings_.DrawTopology = !topology;
  if ((request == Cycle && topology) || request == ToggleTerrain) settings_.DrawTerrain = !terrain;
  if (request == TopologyOn || request == TopologyOff) settings_.DrawTopology = request == TopologyOn;
  if (request == TerrainOn || request == TerrainOff) settings_.DrawTerrain = request == TerrainOn;
  RefreshMap();
}

// Frames

MapProjection MapView::Projection() const {
  const Lock lock(mutex_);
  return shown_;
}

MapProjection MapView::CalculateOrientation(const SensorData& sensor, const DerivedData& derived,
                                            const std::optional<ActiveLeg>& leg) const {
  UpDirection up = ChooseUpDirection(settings_.DisplayUp, IsCircling());
  // The target is shown track up only while it is also the active point; any other target has
  // north up, whatever the setting.
  if (target_) up = leg && leg->TaskPoint == target_->TaskPoint ? UpDirection::Track : UpDirection::North;
  const bool centred = up != UpDirection::Track || pan_.On;
  const Point origin = ChooseScreenOrigin(MapArea(), centred, settings_.GliderScreenPosition);
  const auto round = [&](GeoPoint centre) REQUIRES(mutex_) {
    return MapProjection(MapArea(), origin, centre, PixelsPerMetre(), DisplayAngleOf(up, sensor, derived));
  };

  if (pan_.On) return round(pan_.Location);
  // The map centres on the lift only outside pan mode and with a positive thermal estimate; if
  // that would push the aircraft too far out, the aircraft becomes the centre again.
  if (centred && derived.Circling && settings_.ThermalLocator == LiftCentre::Pan && derived.ThermalEstimateW > 0) {
    const MapProjection round_thermal = round(derived.ThermalEstimatePosition);
    if (ShowsAircraftNearCentre(round_thermal, sensor.FixPosition)) return round_thermal;
  }
  return round(sensor.FixPosition);
}

FrameView MapView::BeginFrame(const SensorData& sensor, const DerivedData& derived, bool new_background) {
  // Both reads lock the task, so they come before the mutex.
  const std::optional<ActiveLeg> leg = FindActiveLeg(sensor.FixPosition);
  const double lowest = LowestScale();

  const Lock lock(mutex_);
  aircraft_ = sensor.FixPosition;
  // Between two backgrounds the overlays keep to the size and the scale of the one that they lie on.
  if (new_background) {
    full_screen_applied_ = full_screen_requested_;
    UpdateAutoZoom(leg, Limits(lowest));
    scale_changed_ = false;
  }
  // Follows the update above, because it uses the scale and the map area that are now in force.
  const MapProjection projection = CalculateOrientation(sensor, derived, leg);
  pan_.Location = projection.PanLocation();
  // Frames that only renew overlays leave shown_ alone, so positions looked up on the screen match
  // the background beneath.
  if (new_background) shown_ = projection;
  return {.Projection = projection,
          .MapScale = zoom_.InForce(),
          .PendingScale = scale_changed_ ? std::optional(zoom_.Requested()) : std::nullopt,
          .ScreenExtent = ScreenExtent(),
          .PanMode = pan_.On,
          .TargetPan = target_.has_value(),
          .FullScreen = full_screen_applied_};
}

}  // namespace orvane
