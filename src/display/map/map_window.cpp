/*
 * Shows the frames that the drawing thread hands over, and turns mouse and key events into map
 * actions. Frames arrive by a swap under picture_mutex_, which painting holds as well. A press is
 * remembered when the button goes down and taken out when it comes up. EndPress then goes by
 * distance and time to choose between panning, steering the simulator, an airspace query and a
 * waypoint popup.
 */
#include "display/map/map_window.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/flight_data.h"
#include "core/run_state.h"
#include "display/map/map_hooks.h"
#include "display/map/map_queries.h"
#include "display/map/map_view.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "ui/screen_layout.h"
#include "util/geometry.h"

namespace orvane {
namespace {

constexpr int kLongestTap = 36;  // reference pixels, times the layout scale
constexpr int kLongPressMs = 1000;
constexpr double kTapRangePerScale = 500;  // metres
constexpr double kDragPixelsPerSpeed = 3;
constexpr double kFastestSimulatedSpeed = 100;

}  // namespace

MapWindow::MapWindow(Window& parent, const ScreenLayout& layout, RunState& state, FlightData& flight, MapView& view,
                     MapQueries& queries, const MapHooks& hooks)
    : Window(parent, layout.ClientRect),
      layout_scale_(layout.LayoutScale),
      state_(state),
      flight_(flight),
      view_(view),
      queries_(queries),
      hooks_(hooks),
      picture_(layout.ClientRect.Extent()) {
  SendToBack();
}

void MapWindow::Present(Bitmap& frame) {
  {
    const ScopedLock lock(picture_mutex_);
    std::swap(picture_, frame);
  }
  // After the lock is released, so that a paint set off from here finds the mutex free.
  Invalidate();
}

void MapWindow::OnPaint(Canvas& canvas) {
  const ScopedLock lock(picture_mutex_);
  canvas.DrawBitmap({}, picture_);
}

void MapWindow::ShowMainWindowAndRedraw() {
  if (state_.SettingsDialogOpen) return;
  Post([this] { GetDesktop().Raise(); });
  view_.WakeDrawingThread();
  state_.InfoBoxRefreshPending = true;
}

bool MapWindow::OnKeyUp(KeyCode key) {
  // A key released while the button is down cancels the press, so the mouse release that follows
  // starts no map action.
  press_.reset();
  hooks_.ProcessKeyPress(key);
  return true;
}

void MapWindow::OnMouseDown(Point point) {
  // The place on the ground is worked out now, since the projection may have changed by the time
  // the button comes up.
  press_ = Press{GetDesktop().GetClock().Milliseconds(), point, view_.Projection().ScreenToGeo(point)};
  // A drag may end over an infobox.
  CaptureMouse();
  ShowMainWindowAndRedraw();
}

void MapWindow::OnDoubleClick(Point) { hooks_.OpenMenu(); }

void MapWindow::OnMouseUp(Point point) {
  ReleaseMouse();
  // Taken out before the focus test, so that a release that just defocuses an infobox uses up its
  // press too.
  const std::optional<Press> press = std::exchange(press_, std::nullopt);
  if (state_.InfoBoxHasFocus) {
    hooks_.DefocusInfoBox();
    SetFocus();
  } else if (press) {
    EndPress(*press, point);
  }
}

// Distance is tested before time, so a slow drag is still a drag. Outside pan mode and the
// simulator, a drag ends in the query or the popup for the place where it began.
void MapWindow::EndPress(const Press& press, Point release) {
  const Point moved = release - press.Pixel;
  const int length = static_cast<int>(std::hypot(moved.X, moved.Y)) / layout_scale_;
  const bool dragged = length > kLongestTap * layout_scale_;
  const GeoPoint end = view_.Projection().ScreenToGeo(release);

  if (dragged && view_.IsPanMode()) {
    view_.DragPanLocation(press.Position, end);
  } else if (dragged && state_.IsSimulator) {
    SteerSimulator(press.Position, end, length);
  } else if (GetDesktop().GetClock().Milliseconds() - press.TimeMs >= kLongPressMs) {
    queries_.AirspaceQueryAt(press.Position);
  } else {
    queries_.PopupNearestWaypointDetails(press.Position, view_.MapScale() * kTapRangePerScale, false);
  }
}

void MapWindow::SteerSimulator(GeoPoint from, GeoPoint to, int drag_length) {
  auto flight = flight_.Lock();
  flight.Sensor().GroundTrack = ComputeBearing(from, to);
  // A drag of 150 gives a speed of 50; from 300 on it stays at 100. Course and speed are set under
  // one lock, so they change together.
  flight.Sensor().GroundSpeed = std::min(drag_length / kDragPixelsPerSpeed, kFastestSimulatedSpeed);
}

}  // namespace orvane
