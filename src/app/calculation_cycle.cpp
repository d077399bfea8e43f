#include "app/calculation_cycle.h"

#include "app/layers.h"
#include "app/made_up_fix.h"
#include "glide/task/reach_worker.h"

namespace orvane {
namespace {

FlightDisplay ChooseDisplayMode(ForcedDisplay forced, const DerivedData& derived) {
  switch (forced) {
    case ForcedDisplay::Climb:
      return FlightDisplay::Climb;
    case ForcedDisplay::Cruise:
      return FlightDisplay::Cruise;
    case ForcedDisplay::FinalGlide:
      return FlightDisplay::FinalGlide;
    case ForcedDisplay::None:
      break;
  }
  if (derived.Circling) return FlightDisplay::Climb;
  return derived.FinalGlide ? FlightDisplay::FinalGlide : FlightDisplay::Cruise;
}

}  // namespace

void RunCalculationCycle(Layers& layers) {
  Core& core = layers.Core;
  if (!core.State.ProgramRunning) return;

  const bool new_fix = core.Triggers.NewFixAvailable.Take();
  MovingMap& map = layers.Display.Map;
  if (new_fix) {
    map.Drawing.MeasureDrawTime();
    auto flight = core.Flight.Lock();
    layers.Instruments.Flarm.ExpireFlarmTraffic(flight);
  }
  auto [sensor, copied] = core.Flight.CopyForCalculation();
  DerivedData derived = copied;

  Calculations& calculations = layers.Glide.Calculations;
  bool time_advanced = false;
  if (new_fix) {
    // A fast replay passes several seconds between two wakes; each is calculated, as at 1 x.
    std::vector<SensorData> replayed = layers.Instruments.Replay.TakeReplayedSeconds();
    for (SensorData& second : replayed) PretendFix(second);
    if (!replayed.empty()) sensor = replayed.back();
    for (std::size_t index = 0; index + 1 < replayed.size(); ++index) {
      calculations.RunVarioCalculations(replayed[index], derived);
      time_advanced = calculations.RunFixCalculations(replayed[index], derived) || time_advanced;
    }
  }
  if (new_fix || sensor.HasVario()) calculations.RunVarioCalculations(sensor, derived);
  time_advanced = (new_fix && calculations.RunFixCalculations(sensor, derived)) || time_advanced;
  if (time_advanced) {
    const FlightDisplay mode = ChooseDisplayMode(core.State.ForcedDisplayMode, derived);
    if (core.State.DisplayMode.Exchange(mode) != mode) map.View.SwitchZoomForFlightMode();
  }

  // A reach worked out with other settings, wind, polar, terrain or waypoints is not shown, and is worked out again.
  derived.ReachWanted = layers.Glide.ReachWorker.InputsNow(derived);
  // Published first, so that the screen shows this fix's results and not the last one's.
  core.Flight.WriteBack(derived);
  if (!new_fix) return;
  core.State.InfoBoxRefreshPending = true;
  // A fix whose time advanced went to the reach thread, which marks the map dirty once the reach for it is out, so
  // that the frame shows it. One whose time stood still may still have moved the glider or changed its altitude (a
  // receiver that gives whole seconds several times a second, or one that lost its fix while the barometer goes on):
  // the reach is worked out for it too, or the map would show none until the next second.
  if (!time_advanced) {
    if (ReachStillHolds(derived, sensor.FixPosition)) {
      core.Triggers.MapDirty.Raise();
    } else {
      layers.Glide.ReachWorker.Request(sensor, derived);
    }
  }
  if (!sensor.HasVario()) core.Triggers.VarioUpdated.Raise();

  if (!time_advanced) return;
  calculations.RunSlowCalculations(sensor, derived);
  core.Flight.WriteBack(derived);
}

}  // namespace orvane
