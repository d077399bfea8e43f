#include <iterator>

#include "app/events/handlers.h"
#include "app/events/words.h"
#include "app/layers.h"

namespace orvane {
namespace {

const Words<AirspaceAltitudeMode> kAltitudeModes = {
    {"all", AirspaceAltitudeMode::AllOn},  {"clip", AirspaceAltitudeMode::Clip},
    {"auto", AirspaceAltitudeMode::Auto},  {"below", AirspaceAltitudeMode::AllBelow},
    {"off", AirspaceAltitudeMode::AllOff},
};

const Words<TrailLength> kTrailLengths = {
    {"off", TrailLength::Off},
    {"long", TrailLength::Long},
    {"short", TrailLength::Short},
    {"full", TrailLength::Full},
};
constexpr std::string_view kTrailTexts[] = {"SnailTrail OFF", "SnailTrail ON Long", "SnailTrail ON Short",
                                            "SnailTrail ON Full"};

const Words<ForcedDisplay> kForcedDisplays = {
    {"unforce", ForcedDisplay::None},
    {"forceclimb", ForcedDisplay::Climb},
    {"forcecruise", ForcedDisplay::Cruise},
    {"forcefinal", ForcedDisplay::FinalGlide},
};
constexpr std::string_view kForcedDisplayTexts[] = {"Display mode automatic", "Display mode Climb",
                                                    "Display mode Cruise", "Display mode Final glide"};

}  // namespace

void OnAirspaceDisplayModeEvent(Layers& layers, std::string_view parameter) {
  if (const auto mode = FindWord(kAltitudeModes, parameter)) layers.Core.Settings.AltitudeMode = *mode;
}

void OnDeclutterLabelsEvent(Layers& layers, std::string_view parameter) {
  Shared<bool>& labels_off = layers.Core.State.MapLabelsOff;
  ApplySwitchWord(parameter, labels_off);
  if (parameter == "show") layers.Core.Messages.ShowStatusMessage(labels_off ? "Map labels OFF" : "Map labels ON");
}

/// Any parameter but "reset" drops a marker.
void OnMarkLocationEvent(Layers& layers, std::string_view parameter) {
  Topology& topology = layers.Geodata.Topology;
  if (parameter == "reset") {
    topology.MarkerResetRequested = true;
  } else {
    topology.DropMarker(layers.Core.Flight.CopySensor().FixPosition);
  }
}

void OnSnailTrailEvent(Layers& layers, std::string_view parameter) {
  Setting<TrailLength>& trail = layers.Core.Settings.SnailTrail;
  const auto index = static_cast<std::size_t>(trail.Get());
  if (parameter == "show") return layers.Core.Messages.ShowStatusMessage(kTrailTexts[index]);

  const auto next = static_cast<TrailLength>((index + 1) % std::size(kTrailTexts));
  trail = parameter == "toggle" ? next : FindWord(kTrailLengths, parameter).value_or(trail);
}

void OnUserDisplayModeForceEvent(Layers& layers, std::string_view parameter) {
  Shared<ForcedDisplay>& forced = layers.Core.State.ForcedDisplayMode;
  if (const auto display = FindWord(kForcedDisplays, parameter)) forced = *display;
  if (parameter == "show") layers.Core.Messages.ShowStatusMessage(kForcedDisplayTexts[static_cast<int>(forced.Get())]);
}

}  // namespace orvane
