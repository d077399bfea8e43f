/*
 * Runs the glide computer without its threads. A fix goes into the shared flight record, the
 * calculation passes work on a copy of the derived data, and the copy is written back before the
 * reach worker takes its step. Events queued by then move into Raised, stamped with the time of
 * the fix, where TimesOf looks them up.
 */
#include "support/test_glide.h"

namespace orvane {

TestGlide::TestGlide() : Glide(*this, Terrain, Pilot, Pilot) {
  Glide.Calculations.InitCalculations();
  Glide.Polar.SetBallast();
  Glide.AirspaceWarnings.AirspaceWarnListInit();
}

bool TestGlide::Fly(const SensorData& fix) {
  const bool advanced = FlyAheadOfReach(fix);
  Glide.ReachWorker.Step();
  return advanced;
}

bool TestGlide::FlyAheadOfReach(const SensorData& fix) {
  {
    auto flight = Flight.Lock();
    flight.Sensor() = fix;
  }
  DerivedData derived = Flight.CopyForCalculation().Derived;
  Glide.Calculations.RunVarioCalculations(fix, derived);
  const bool advanced = Glide.Calculations.RunFixCalculations(fix, derived);
  // A fix whose time has not advanced still goes through the first two passes and is written back,
  // but skips this one.
  if (advanced) Glide.Calculations.RunSlowCalculations(fix, derived);
  // As the calculation cycle does.
  derived.ReachWanted = Glide.ReachWorker.InputsNow(derived);
  Flight.WriteBack(derived);

  // The queue is emptied here, so an event raised between two flown fixes gets the time of the
  // later one.
  for (const GlideComputerEvent event : TakeEvents()) Raised.push_back({event, fix.FixTime});
  return advanced;
}

void TestGlide::Fly(std::span<const SensorData> fixes) {
  for (const SensorData& fix : fixes) Fly(fix);
}

int TestGlide::AddWaypoint(std::string name, GeoPoint position, double altitude, std::uint8_t flags) {
  // Numbers start at 1: with three waypoints present the new one gets 4.
  return AddWaypoint({.Number = Glide.Waypoints.WaypointCount() + 1,
                      .Flags = flags,
                      .Position = position,
                      .Altitude = altitude,
                      .Name = std::move(name)});
}

int TestGlide::AddWaypoint(WaypointRecord waypoint) {
  const ScopedLock task_data(Locks.TaskDataLock());
  return Glide.Waypoints.AllocateWaypoint(std::move(waypoint));
}

void TestGlide::SetTask(const std::vector<int>& waypoints) {
  // Held from the clearing to the recalculation, so no other holder of the lock meets a half-built
  // task.
  auto task_data = Glide.Task.Lock();
  Glide.Task.ClearTaskPoints();
  for (std::size_t point = 0; point < waypoints.size(); ++point)
    task_data.State().TaskPoints[point].Index = waypoints[point];
  task_data.State().ActiveTaskPoint = 0;
  Glide.Task.RecalculateTask();
}

std::vector<double> TestGlide::TimesOf(GlideComputerEvent event) const {
  std::vector<double> times;
  for (const TimedEvent& raised : Raised) {
    if (raised.Event == event) times.push_back(raised.Time);
  }
  return times;
}

}  // namespace orvane
