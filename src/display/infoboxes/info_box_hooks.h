#pragma once

#include <functional>

namespace orvane {

/// What the infoboxes ask of the map and of the dialogs. They are called on the main thread, with no lock held.
struct InfoBoxHooks {
  /// Pan mode, but not the view of a target.
  std::function<bool()> IsPilotPanning = [] { return false; };
  std::function<bool(int waypoint)> IsWaypointReachable = [](int) { return false; };
  std::function<void()> GiveKeyboardToMap = [] {};
  std::function<void()> ShowMainWindowAndRedraw = [] {};
  /// Of the task's `SelectedWaypoint`.
  std::function<void()> PopupWaypointDetails = [] {};
};

}  // namespace orvane
