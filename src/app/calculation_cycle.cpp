#include "app/calculation_cycle.h"

#include "app/layers.h"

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
  if (new_fix) map.Drawing.MeasureDrawTime();
  if (new_fix) layers.Instruments.Flarm.ExpireFlarmTraffic(core.Flight.Lock().Sensor);
  const auto [sensor, before] = core.Flight.Copy();
  DerivedData derived = before;

  Calculations& calculations = layers.Glide.Calculations;
  if (new_fix || sensor.HasVario()) calculations.RunVarioCalculations(sensor, derived);
  const bool time_advanced = new_fix && calculations.RunFixCalculations(sensor, derived);
  if (time_advanced) {
    const FlightDisplay mode = ChooseDisplayMode(core.State.ForcedDisplayMode, derived);
    if (core.State.DisplayMode.Exchange(mode) != mode) map.View.SwitchZoomForFlightMode();
  }

  // Published first, so that the screen shows this fix's results and not the last one's.
  core.Flight.WriteBack(before, derived);
  if (!new_fix) return;
  core.State.InfoBoxRefreshPending = true;
  core.Triggers.MapDirty.Raise();
  if (!sensor.HasVario()) core.Triggers.VarioUpdated.Raise();

  if (!time_advanced) return;
  const DerivedData published = derived;
  calculations.RunSlowCalculations(sensor, derived, map.View.MapScreenExtent());
  core.Flight.WriteBack(published, std::move(derived));
}

}  // namespace orvane
