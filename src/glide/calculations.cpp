/*
 * Takes each sensor record through the steps of the glide computer in a fixed order and writes the
 * results into the derived record it is given. RunFixCalculations is the main path: its first
 * steps run for every fix, the rest only once UpdateFlightTimes has seen the time advance. Between
 * fixes, last_fix_time_ tells a new fix from a repeated one, climb_start_ carries a climb from its
 * beginning to its end, and flight_snapshot_ keeps the record for display after landing. Take-off,
 * a jump back in time and the program's start go through ResetFlightState.
 */
#include "glide/calculations.h"

#include <utility>

#include "core/core.h"
#include "geodata/terrain/terrain.h"
#include "glide/fix_listener.h"
#include "glide/flight/filters.h"
#include "glide/flight/flight_times.h"
#include "glide/flight/speed_to_fly.h"
#include "glide/glide.h"
#include "glide/task/area_task.h"
#include "glide/thermal/thermal_sources.h"

namespace orvane {

Calculations::Calculations(Core& core, const Terrain& terrain, Glide& glide)
    : core_(core), terrain_(terrain), glide_(glide), monitors_(core.Settings, core.Messages, core.Events) {}

void Calculations::InitCalculations() {
  core_.Log.WriteStartupLog("InitCalculations");
  // The file is read and deleted on a copy, since no lock is held while the program waits for the disk.
  DerivedData derived = core_.Flight.CopyDerived();
  // The full reset has to come before the load. After it, the reset would wipe the contest, the
  // statistics and the flight times that the file may have brought back.
  ResetFlightState(derived, Reset::Full);
  glide_.Persist.LoadCalculationsPersist(derived);
  // A file that stops the program must not stop the next start too.
  glide_.Persist.DeleteCalculationsPersist();
  // Clears the thermal band and the thermal sources once more, whatever the file held, but leaves
  // the restored times, statistics and contest alone.
  ResetFlightState(derived, Reset::Partial);
  derived.Flying = derived.Circling = derived.FinalGlide = false;
  derived.GlideFootprint = {};
  derived.ReachOutline.clear();
  derived.ReachFrom.reset();
  derived.ReachedFields.clear();
  derived.TerrainWarningPosition.reset();
  {
    // The lock is held for this one assignment, which replaces the whole shared record.
    auto flight = core_.Flight.Lock();
    flight.Derived() = derived;
  }
}

void Calculations::RunVarioCalculations(const SensorData& sensor, DerivedData& derived) {
  const auto polar = glide_.Polar.Get();
  ComputeNettoVario(sensor, derived, *polar, IsReplay());
  ComputeSpeedToFly(sensor, derived, *polar, core_.Settings, core_.Conditions.MacCready);
}

// The order carries data from step to step. DetectCircling reports a mode change that is used only
// after the thermal gain has been worked out, and FollowTask runs before DescribeTask, so the
// monitors see the task point after any advance.
bool Calculations::RunFixCalculations(const SensorData& sensor, DerivedData& derived) {
  const auto polar = glide_.Polar.Get();
  const Settings& settings = core_.Settings;

  UpdateMotion(sensor, derived, *polar);
  ComputeWaypointDistance(sensor, derived);
  ComputeHomeDistance(sensor, derived);
  ComputeNavAltitude(sensor, derived, *polar, settings.EnableNavBaroAltitude);
  ComputeTerrainHeight(sensor, derived, terrain_);
  glide_.TaskStatistics.ComputeNextAltitudeRequired(derived);
  motion_.ComputeGpsVario(sensor, derived, IsReplay());
  UpdateTaskFigures(sensor, derived);
  // A repeated or earlier fix ends here, so that averages, trail, statistics and contest do not
  // take in the same moment twice. A fix time of zero is let through.
  if (!UpdateFlightTimes(sensor, derived)) return false;

  // Has to precede the steps below that add up over a flight: a take-off resets the record and
  // would wipe what they had just added for this fix.
  DetectTakeoffLanding(sensor, derived, *polar);
  const ModeChange mode_change = DetectCircling(sensor, derived);
  glide_ratio_.ComputeGlideRatio(sensor, derived);
  ComputeCruiseGlideRatio(sensor, derived);
  averager_.ComputeAverages30s(sensor, derived);
  ComputeAverageClimb(sensor, derived);
  AccumulatePolarSamples(sensor, derived, *polar);
  ComputeThermalGain(sensor, derived);
  // The climb is over, but its thermal is recorded here and not in DetectCircling, so that the
  // averages and the gain already include this fix.
  if (mode_change == ModeChange::CruiseBegan) RecordLastThermal(sensor, derived);
  thermal_band_.ComputeThermalBand(sensor, derived, settings.SafetyAltitudeBreakOff);
  ComputeMaxHeightGain(derived);
  PredictPosition(sensor, derived, settings.WarnTime);
  UpdateTeam(sensor, derived);
  // With the task aborted, neither the task point nor the automatic MacCready value is moved on.
  if (!glide_.Task.TaskAborted) FollowTask(sensor, derived);
  ScheduleLogging(sensor, derived);
  if (listener_) listener_->UpdateVoiceAnnouncer(sensor, derived);
  monitors_.UpdateAdvisoryMonitors(sensor, derived, DescribeTask(sensor, derived));
  // Handed over now, the reach is worked out while the map and the slower calculations run.
  glide_.ReachWorker.Request(sensor, derived);
  return true;
}

// The limits are renewed before the scan because the QNH can have changed during this same fix, in
// DetectTakeoffLanding.
void Calculations::RunSlowCalculations(const SensorData& sensor, DerivedData& derived) {
  glide_.Airspaces.RecalcFlightLevelLimits(core_.Conditions.Qnh);
  glide_.AirspaceWarnings.ScanAirspaceWarnings(sensor, derived);
  terrain_.ServiceTerrainCache();
}

void Calculations::UpdateMotion(const SensorData& sensor, DerivedData& derived, const GlidePolar& polar) {
  // The order of this test matters: heading and attitude are needed in a replay too, and with
  // IsReplay() first they would be skipped. Only the wind estimate is left out there.
  if (motion_.ComputeHeadingAndAttitude(sensor, derived) && !IsReplay()) {
    glide_.Wind.EstimateZigZagWind(sensor, derived, polar.MinSinkSpeed());
  }
}

void Calculations::ComputeWaypointDistance(const SensorData& sensor, DerivedData& derived) const {
  const auto destination = glide_.Task.ActiveDestination();
  const DistanceBearing way =
      destination ? ComputeDistanceBearing(sensor.FixPosition, *destination) : DistanceBearing{};
  // Without a destination both fields get their default values, so the figures of an earlier
  // waypoint do not linger.
  derived.WaypointDistance = way.Distance;
  derived.WaypointBearing = way.Bearing;
}

void Calculations::ComputeHomeDistance(const SensorData& sensor, DerivedData& derived) const {
  const auto home = WaypointPosition(core_.Settings.HomeWaypoint);
  // Zero stands both for being at home and for having no known home waypoint.
  derived.HomeDistance = home ? ComputeDistance(*home, sensor.FixPosition) : 0;
}

void Calculations::UpdateTaskFigures(const SensorData& sensor, DerivedData& derived) {
  glide_.Landables.SelectAbortLandables(sensor, derived);
  glide_.TaskStatistics.ComputeTaskStatistics(sensor, derived);
  ComputeAatStatistics(glide_.Task, sensor, derived);
  glide_.TaskStatistics.ComputeTaskSpeed(sensor, derived);
}

// Decides whether time has moved on. For fix times 100, 101, 101, 50, 51 the answers are true,
// true, false, false, true, and the step back to 50 also resets the flight.
bool Calculations::UpdateFlightTimes(const SensorData& sensor, DerivedData& derived) {
  // Stored even when the fix is turned down. After a jump back the next fix is thus compared with
  // the new time, and the reset happens once rather than until the old time is reached again.
  const double previous = std::exchange(last_fix_time_, sensor.FixTime);
  if (sensor.FixTime > previous || sensor.FixTime == 0) {
    derived.FlightTime = GetFlightDuration(sensor, derived);
    return true;
  }
  // A replay has started again or the clock has jumped, so this is another flight.
  if (sensor.FixTime < previous && !sensor.NoFix) {
    ResetFlightState(derived, Reset::Full);
    // The reset has just set TakeoffTime to zero but leaves Flying as it was. An aircraft still in
    // the air needs a new reference, since the statistics count their times from TakeoffTime.
    if (derived.Flying) derived.TakeoffTime = sensor.FixTime;
  }
  return false;
}

void Calculations::DetectTakeoffLanding(const SensorData& sensor, DerivedData& derived, const GlidePolar& polar) {
  // Half the speed of least sink, so the threshold follows the polar: 22 gives 11.
  const double flying_speed = polar.MinSinkSpeed() / 2.0;
  const FlightChange change = takeoff_.DetectTakeoffLanding(sensor, derived, flying_speed, IsReplay());
  if (change == FlightChange::Takeoff) {
    core_.Events.QueueGlideComputerEvent(GlideComputerEvent::Takeoff);
    // The reset zeroes TakeoffTime, so the time is set after it, and the snapshot is taken last to
    // hold both.
    ResetFlightState(derived, Reset::Full);
    derived.TakeoffTime = sensor.FixTime;
    flight_snapshot_ = derived;
  } else if (change == FlightChange::Landing) {
    core_.Events.QueueGlideComputerEvent(GlideComputerEvent::Landing);
    if (derived.ValidFinish) RestoreFinishResults(derived);
  } else if (derived.OnGround && !IsReplay()) {
    // An empty answer leaves the present QNH as it is. No QNH is sought during a replay, so a
    // recorded flight does not change the one in use.
    const auto qnh = qnh_finder_.AutoQnh(sensor, derived, flying_speed, core_.Conditions.Qnh);
    if (qnh) core_.Conditions.Qnh = *qnh;
  }
}

// Does nothing until the aircraft flies, so neither wind nor temperature trace is fed on the
// ground. The external trigger is ignored in a replay.
ModeChange Calculations::DetectCircling(const SensorData& sensor, DerivedData& derived) {
  if (!derived.Flying) return ModeChange::None;
  const auto result = circling_.Update(sensor, derived, core_.Settings.EnableExternalTriggerCruise && !IsReplay());
  if (result.SteadyClimb) glide_.Wind.AddSample(sensor, derived);
  if (result.Change != ModeChange::None) RecordModeChange(result, derived);
  glide_.Wind.NewAltitude(sensor, derived);
  if (core_.Settings.ThermalLocator != LiftCentre::Off) thermal_locator_.Update(sensor, derived);
  glide_.Temperature.UpdateTemperatureTrace(sensor, derived);
  return result.Change;
}

// Expects a real change, since all but ClimbBegan is taken as the start of a cruise. The matching
// start time, ClimbStartTime or CruiseStartTime, must already be set in the record. A cruise start
// goes into the statistics at once, a climb start waits for RecordLastThermal.
void Calculations::RecordModeChange(const CirclingDetector::Result& result, const DerivedData& derived) {
  glide_.Wind.SetCirclingMode(derived);
  if (result.Change == ModeChange::ClimbBegan) {
    // A turn that gains nothing is no thermal, and its base would pull the working band down.
    climb_start_.reset();
    // Before the first cruise climb_start_ stays empty. Later, a climb begun at 36600 after a
    // take-off at 36000 is kept with a flight time of 600.
    if (glide_.Statistics.HasCruised())
      climb_start_ = {*derived.ClimbStartTime - derived.TakeoffTime, result.StartAltitude};
    core_.Events.QueueGlideComputerEvent(GlideComputerEvent::FlightModeClimb);
  } else {
    glide_.Statistics.AddCruiseStart(*derived.CruiseStartTime - derived.TakeoffTime, result.StartAltitude);
    core_.Events.QueueGlideComputerEvent(GlideComputerEvent::FlightModeCruise);
  }
}

void Calculations::RecordLastThermal(const SensorData& sensor, DerivedData& derived) {
  // Taken out before the test below, so a climb that yields no thermal figures leaves no start
  // behind.
  const std::optional<ClimbStart> start = std::exchange(climb_start_, std::nullopt);
  if (!ComputeLastThermalStats(derived)) return;
  glide_.Statistics.AddThermalClimb(derived.LastThermalAverage);
  if (start) glide_.Statistics.AddClimbStart(start->FlightTime, start->Altitude);
  if (core_.Settings.ThermalLocator != LiftCentre::Off) EstimateThermalSource(sensor, derived, terrain_);
}

void Calculations::UpdateTeam(const SensorData& sensor, DerivedData& derived) {
  const auto reference = WaypointPosition(core_.Settings.TeamcodeRefWaypoint);
  if (!reference) return;
  const DistanceBearing from_reference = FastDistanceBearing(*reference, sensor.FixPosition);
  TeamTracker::ComputeOwnTeamCode(from_reference, derived);
  glide_.Team.ComputeTeammatePosition(from_reference, derived);
}

void Calculations::FollowTask(const SensorData& sensor, DerivedData& derived) {
  // Read before AdvanceTask, which may set ValidFinish. The snapshot is then taken only on the fix
  // that finishes the task, and later fixes do not overwrite it.
  const bool had_finished = derived.ValidFinish;
  if (glide_.TaskProgress.AdvanceTask(sensor, derived)) logging_.LogFast();
  if (derived.ValidFinish && !had_finished) flight_snapshot_ = derived;
  glide_.MacCreadyControl.AutoMacCready(sensor, derived);
}

void Calculations::ScheduleLogging(const SensorData& sensor, DerivedData& derived) {
  const LoggingSchedule::Due due = logging_.Update(sensor, derived, core_.Settings);
  if (due.LoggerFix && listener_) listener_->LogFlightFix(sensor);
  if (due.TrailPoint) {
    // A replay draws the trail from the computed vario even if the record has a netto value. In
    // flight the computed vario is only the fallback.
    const double lift = IsReplay() ? derived.Vario : sensor.NettoRate.value_or(derived.Vario);
    glide_.Trail.AddSnailPoint({sensor.FixPosition, sensor.FixTime, lift, derived.Circling});
  }
  if (due.Altitude) glide_.Statistics.AddAltitude(sensor.FixTime - derived.TakeoffTime, derived.NavAltitude);
  if (due.ContestPoint) AddContestPoint(sensor, derived);
}

// The contest gets the point in any case. A new, lower start also becomes the task's start, but
// only with OlcEnabled.
void Calculations::AddContestPoint(const SensorData& sensor, DerivedData& derived) {
  const bool new_start =
      glide_.Contest.AddFix(sensor.FixPosition, derived.NavAltitude, derived.WaypointBearing, sensor.FixTime);
  if (!new_start || !glide_.Task.OlcEnabled) return;
  glide_.TaskProgress.RecordTaskStart(sensor, derived);
  derived.ValidStart = true;
}

TaskSituation Calculations::DescribeTask(const SensorData& sensor, const DerivedData& derived) const {
  const Task& task = glide_.Task;
  // Held until the return, so that all fields describe the same state of the task and the waypoint
  // record is read under the lock.
  const auto task_data = task.Lock();
  const WaypointRecord* active = task.ActiveWaypoint();
  if (!active) return {};
  return {.ActiveWaypoint = active->Position,
          .HasNextPoint = !task.IsFinalTaskPoint(),
          .BeforeStart = task_data.State().ActiveTaskPoint == 0 && !task.TaskAborted,
          .IsAreaTask = task.IsAreaTask(),
          .WithinStartLimits = IsStartSpeedHeightValid(core_.Settings, sensor, derived)};
}

// Partial stops after the thermal fields. Neither kind touches Flying or Circling, which the
// callers have to settle themselves.
void Calculations::ResetFlightState(DerivedData& derived, Reset reset) {
  derived.MaxThermalHeight = 0;
  derived.ThermalBandCount = {};
  derived.ThermalBand = {};
  derived.ThermalSources = {};
  if (reset == Reset::Partial) return;

  glide_.Contest.ResetFlight();
  glide_.Statistics.ResetFlightStatistics();
  {
    auto task_data = glide_.Task.Lock();
    task_data.Sampler().ResetAll();
  }
  derived.GlideRatio = derived.CruiseGlideRatio = derived.VarioGlideRatio = kUnknownGlideRatio;
  derived.GlideRatioToFinish = derived.GlideRatioToNext = kUnknownGlideRatio;
  derived.FlightTime = derived.TakeoffTime = 0;
  derived.CruisePassCount = derived.CirclingPassCount = 0;
  // Empty rather than zero, because zero is accepted as a fix time.
  derived.ClimbStartTime = derived.CruiseStartTime = std::nullopt;
  derived.PolarSinkSum = {};
  derived.PolarSampleCount = {};
  derived.TaskStartTime = derived.LegStartTime = derived.StartSpeed = derived.StartHeight = 0;
  derived.MinAltitude = derived.MaxHeightGain = 0;
  derived.ValidStart = derived.ValidFinish = false;
}

void Calculations::RestoreFinishResults(DerivedData& derived) const {
  DerivedData results = flight_snapshot_;
  // The snapshot comes from the air, so the present times are carried over and the flight flags
  // cleared. Otherwise showing the finish would undo the landing just detected.
  results.FlightTime = derived.FlightTime;
  results.TakeoffTime = derived.TakeoffTime;
  results.Flying = results.Circling = false;
  derived = results;
}

std::optional<GeoPoint> Calculations::WaypointPosition(int waypoint) const {
  // Against a change of the list on the main thread.
  const ScopedLock task_data(core_.Locks.TaskDataLock());
  const WaypointRecord* record = glide_.Waypoints.Find(waypoint);
  // The position is returned by value, so it can be used after the lock is gone. A number that is
  // not in the list gives nothing.
  return record ? std::optional(record->Position) : std::nullopt;
}

bool Calculations::IsReplay() const { return core_.State.IsReplayRunning; }

}  // namespace orvane
