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
  const auto [sensor, before] = core.Flight.Copy();
  DerivedData derived = before;

  if (new_fix) core.State.DisplayMode = ChooseDisplayMode(core.State.ForcedDisplayMode, derived);

  // Published first, so that the screen shows this fix's results and not the last one's.
  core.Flight.WriteBack(before, std::move(derived));
  if (!new_fix) return;
  core.State.InfoBoxRefreshPending = true;
  core.Triggers.MapDirty.Raise();
  if (!sensor.HasVario()) core.Triggers.VarioUpdated.Raise();
}

}  // namespace orvane
