#pragma once

#include <mutex>

namespace orvane {

using Guard = std::unique_lock<std::recursive_mutex>;

/// The locks that several layers share. Each is re-entrant and is held for as long as its guard lives.
///
/// A thread that needs several takes them in this order: flight data, task data, map drawing, the airspace warning
/// list, serial ports. The private lock of any other object comes last, and nothing is called while it is held.
class Locks {
 public:
  /// `SensorData` and `DerivedData`.
  [[nodiscard]] Guard AcquireFlightData() { return Guard(flight_data_); }

  /// The task, its start points and the waypoint list.
  [[nodiscard]] Guard AcquireTaskData() { return Guard(task_data_); }

  /// Keeps changes of terrain, topology and markers away from a frame that is being drawn.
  [[nodiscard]] Guard AcquireMapDrawing() { return Guard(map_drawing_); }

  /// The serial ports' queues of output. Nobody holds it while waiting for an instrument.
  [[nodiscard]] Guard AcquireCommLock() { return Guard(comm_); }

 private:
  std::recursive_mutex flight_data_;
  std::recursive_mutex task_data_;
  std::recursive_mutex map_drawing_;
  std::recursive_mutex comm_;
};

}  // namespace orvane
