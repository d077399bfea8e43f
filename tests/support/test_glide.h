#pragma once

#include <span>
#include <string>
#include <vector>

#include "geodata/terrain/terrain.h"
#include "glide/glide.h"
#include "support/scripted_flight.h"
#include "support/task_state.h"
#include "support/test_core.h"

namespace orvane {

/// A started glide computer with the standard-class polar and no files, fed by hand in place of its thread.
struct TestGlide : TestCore {
  TestGlide();

  /// Puts the fix into the shared record, runs the three passes and then the reach thread's step. True when the fix
  /// time had advanced.
  bool Fly(const SensorData& fix);
  /// The same without the reach thread's step, which the test takes when it likes.
  bool FlyAheadOfReach(const SensorData& fix);
  void Fly(std::span<const SensorData> fixes);
  /// The fixes that have been added to the script since it was last flown.
  void Fly(ScriptedFlight& flight) { Fly(flight.TakeNewFixes()); }

  DerivedData Derived() const { return Flight.CopyDerived(); }

  /// Returns the waypoint's index.
  int AddWaypoint(std::string name, GeoPoint position, double altitude = 0, std::uint8_t flags = kTurnpointFlag);
  /// As it is, under the task-data lock.
  int AddWaypoint(WaypointRecord waypoint);
  /// Makes these waypoints the task, with the first one active.
  void SetTask(const std::vector<int>& waypoints);

  /// The fix times at which the event was raised. Fly empties the event queue into this record.
  std::vector<double> TimesOf(GlideComputerEvent event) const;

  struct TimedEvent {
    GlideComputerEvent Event;
    double Time;
  };

  orvane::Terrain Terrain;
  orvane::Glide Glide;
  std::vector<TimedEvent> Raised;
};

}  // namespace orvane
