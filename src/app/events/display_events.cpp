/*
 * Changes what the screen shows in answer to input events: the FLARM radar, the screen mode and
 * the forced flight display. The screen mode is kept in two places, full screen in the map view
 * and the auxiliary info boxes in the run state. ScreenMode joins the two, so that the wanted mode
 * is worked out from both before either is changed.
 */
#include "app/events/handlers.h"
#include "app/events/words.h"
#include "app/layers.h"

namespace orvane {
namespace {

const Words<ForcedDisplay> kForcedDisplays = {
    {"unforce", ForcedDisplay::None},
    {"forceclimb", ForcedDisplay::Climb},
    {"forcecruise", ForcedDisplay::Cruise},
    {"forcefinal", ForcedDisplay::FinalGlide},
};
// Indexed by the numeric value of ForcedDisplay, so the texts must stay in the order of that enum.
constexpr std::string_view kForcedDisplayTexts[] = {"Display mode automatic", "Display mode Climb",
                                                    "Display mode Cruise", "Display mode Final glide"};

// The flags are independent, so full screen can cover a set Auxiliary. Next leads from {false,
// false} to {false, true}, then {true, false}, then back; {true, true} also goes to {false,
// false}.
struct ScreenMode {
  bool Full;
  bool Auxiliary;

  /// From normal to auxiliary, to full screen, and back.
  ScreenMode Next() const { return {.Full = Auxiliary && !Full, .Auxiliary = !Auxiliary && !Full}; }

  /// "auxilary" is the spelling that input-event files use.
  ScreenMode After(std::string_view word) const {
    // The two words for full screen keep Auxiliary, so leaving it with "togglefull" brings back
    // the auxiliary boxes if they were on; "normal" clears both flags.
    return FindWord<ScreenMode>({{"normal", {.Full = false, .Auxiliary = false}},
                                 {"auxilary", {.Full = false, .Auxiliary = true}},
                                 {"toggleauxiliary", {.Full = false, .Auxiliary = !Auxiliary}},
                                 {"full", {.Full = true, .Auxiliary = Auxiliary}},
                                 {"togglefull", {.Full = !Full, .Auxiliary = Auxiliary}}},
                                word)
        .value_or(Next());
  }

  std::string_view Text() const {
    if (Full) return "Screen Mode Full";
    return Auxiliary ? "Screen Mode Auxiliary" : "Screen Mode Normal";
  }
};

}  // namespace

/// Any parameter but "ForceToggle" hides the radar, or lets it come back.
void OnFLARMRadarEvent(Layers& layers, std::string_view parameter) {
  if (parameter == "ForceToggle") {
    Shared<bool>& forced = layers.Display.Radar.FLARMGaugeForced;
    forced = !forced;
    // The setting follows the toggled flag, so that the two agree after the event.
    layers.Core.Settings.EnableFLARMDisplay = forced ? FlarmDisplay::Fixed : FlarmDisplay::Off;
  } else {
    Shared<bool>& suppressed = layers.Instruments.Flarm.FLARMGaugeSuppressed;
    suppressed = !suppressed;
  }
}

/// An unknown parameter steps to the next mode.
void OnScreenModesEvent(Layers& layers, std::string_view parameter) {
  MapView& view = layers.Display.Map.View;
  RunState& state = layers.Core.State;
  const ScreenMode now{view.IsFullScreen(), state.AuxiliaryInfoBoxes};
  if (parameter == "show") return layers.Core.Messages.ShowStatusMessage(now.Text());

  const ScreenMode wanted = now.After(parameter);
  wanted.Full ? view.EnterFullScreen() : view.LeaveFullScreen();
  state.AuxiliaryInfoBoxes = wanted.Auxiliary;
  // Raised after the new mode is stored, so that the refresh it asks for finds that mode.
  state.InfoBoxRefreshPending = true;
}

void OnUserDisplayModeForceEvent(Layers& layers, std::string_view parameter) {
  Shared<ForcedDisplay>& forced = layers.Core.State.ForcedDisplayMode;
  if (const auto display = FindWord(kForcedDisplays, parameter)) forced = *display;
  // "show" is not in the table, so it reports the mode without changing it; an unknown word does
  // neither.
  if (parameter == "show") layers.Core.Messages.ShowStatusMessage(kForcedDisplayTexts[static_cast<int>(forced.Get())]);
}

}  // namespace orvane
