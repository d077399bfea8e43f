#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/sensor_data.h"

namespace orvane {

/// A recorded flight, read without the program's own replay so that each can be checked against the other.
struct IgcFlight {
  struct TaskPoint {
    std::string Name;
    GeoPoint Position;
  };

  /// One a second, on a smooth curve through the recorded ones. The time keeps rising over midnight.
  std::vector<SensorData> Fixes;
  /// From the start to the finish, without the places of take-off and landing.
  std::vector<TaskPoint> DeclaredTask;
};

/// Empty when the file cannot be read. The file must be well formed.
IgcFlight ReadIgcFlight(std::string_view path);

}  // namespace orvane
