#pragma once

#include <functional>
#include <string_view>

#include "platform/input.h"

namespace orvane {

struct DerivedData;
struct SensorData;

/// What the map asks of the rest of the program. Set them before the drawing thread starts.
/// They are called on the main thread, except where said, and the map holds no lock meanwhile.
struct MapHooks {
  std::function<void(std::string_view mode)> SetInputMode = [](std::string_view) {};
  std::function<void(KeyCode key)> ProcessKeyPress = [](KeyCode) {};
  std::function<void()> OpenMenu = [] {};
  std::function<void()> DefocusInfoBox = [] {};
  /// Of the task's `SelectedWaypoint`.
  std::function<void()> PopupWaypointDetails = [] {};
  /// The infoboxes and the vario gauge are to make way for the map, or to come back.
  std::function<void(bool full_screen)> ApplyFullScreen = [](bool) {};
  /// On the drawing thread, with the records of each frame.
  std::function<void(const SensorData&, const DerivedData&)> RenderGauges = [](const SensorData&, const DerivedData&) {
  };
};

}  // namespace orvane
