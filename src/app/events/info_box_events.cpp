#include <fmt/core.h>

#include "app/events/handlers.h"
#include "app/events/words.h"
#include "app/layers.h"

namespace orvane {
namespace {

const Words<int> kDirections = {{"next", 1}, {"previous", -1}};

const Words<InfoKey> kInfoKeys = {
    {"up", InfoKey::Up},       {"down", InfoKey::Down},    {"left", InfoKey::Left},
    {"right", InfoKey::Right}, {"return", InfoKey::Enter},
};
const Words<InfoKey> kMacCreadyKeys = {
    {"up", InfoKey::Up},         {"down", InfoKey::Down},         {"auto off", InfoKey::Left},
    {"auto on", InfoKey::Right}, {"auto toggle", InfoKey::Enter},
};
const Words<InfoKey> kWindKeys = {
    {"up", InfoKey::Up},       {"down", InfoKey::Down},  {"left", InfoKey::Left},
    {"right", InfoKey::Right}, {"save", InfoKey::Enter},
};
const Words<InfoKey> kWaypointKeys = {
    {"next", InfoKey::Up},
    {"previous", InfoKey::Down},
    {"previouswrap", InfoKey::Left},
    {"nextwrap", InfoKey::Right},
};

/// Does what the key does in the infobox of that value, whether or not one is on the screen.
void PressKey(Layers& layers, void (InfoBoxKeyActions::*action)(InfoKey), std::optional<InfoKey> key) {
  if (!key) return;
  (layers.Display.KeyActions.*action)(*key);
  layers.Core.State.InfoBoxRefreshPending = true;
}

}  // namespace

void OnAdjustWaypointEvent(Layers& layers, std::string_view parameter) {
  PressKey(layers, &InfoBoxKeyActions::StepActiveWaypoint, FindWord(kWaypointKeys, parameter));
}

void OnChangeInfoBoxTypeEvent(Layers& layers, std::string_view parameter) {
  if (const auto direction = FindWord(kDirections, parameter)) layers.Display.Boxes.CycleInfoBoxType(*direction);
}

void OnDoInfoKeyEvent(Layers& layers, std::string_view parameter) {
  if (const auto key = FindWord(kInfoKeys, parameter)) layers.Display.Boxes.InfoBoxProcessKey(*key);
}

void OnMacCreadyEvent(Layers& layers, std::string_view parameter) {
  Core& core = layers.Core;
  if (parameter == "show") {
    const double shown = core.Units.ToUser(QuantityKind::VerticalSpeed, core.Conditions.MacCready);
    core.Messages.ShowStatusMessage("MacCready ", fmt::format("{:.1f}", shown));
  } else if (parameter == "auto show") {
    core.Messages.ShowStatusMessage(core.Flight.CopyDerived().AutoMacCready ? "Auto MacCready ON"
                                                                            : "Auto MacCready OFF");
  } else {
    PressKey(layers, &InfoBoxKeyActions::AdjustMacCready, FindWord(kMacCreadyKeys, parameter));
  }
}

void OnSelectInfoBoxEvent(Layers& layers, std::string_view parameter) {
  if (const auto direction = FindWord(kDirections, parameter)) layers.Display.Boxes.MoveInfoBoxFocus(*direction);
}

void OnWindEvent(Layers& layers, std::string_view parameter) {
  PressKey(layers, &InfoBoxKeyActions::AdjustWind, FindWord(kWindKeys, parameter));
}

}  // namespace orvane
