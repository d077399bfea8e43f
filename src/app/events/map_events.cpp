#include <fmt/core.h>

#include <cmath>
#include <cstdlib>
#include <iterator>

#include "app/events/handlers.h"
#include "app/events/words.h"
#include "app/layers.h"
#include "glide/airspace/airspace_details.h"
#include "glide/airspace/airspace_query.h"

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

/// The misspelling is what input-event files use.
const Words<GroundRequest> kGroundRequests = {
    {"toggle", GroundRequest::Cycle},
    {"terrain toggle", GroundRequest::ToggleTerrain},
    {"terrain on", GroundRequest::TerrainOn},
    {"terrain off", GroundRequest::TerrainOff},
    {"toplogy toggle", GroundRequest::ToggleTopology},
    {"topology on", GroundRequest::TopologyOn},
    {"topology off", GroundRequest::TopologyOff},
};

const Words<PanRequest> kPanRequests = {
    {"on", PanRequest::On},
    {"off", PanRequest::Off},
    {"toggle", PanRequest::Toggle},
    {"supertoggle", PanRequest::ToggleWithFullScreen},
};
const Words<Point> kPanSteps = {{"up", {0, 1}}, {"down", {0, -1}}, {"left", {1, 0}}, {"right", {-1, 0}}};

const Words<AutoZoomRequest> kAutoZoomRequests = {
    {"auto on", AutoZoomRequest::On},
    {"auto off", AutoZoomRequest::Off},
    {"auto toggle", AutoZoomRequest::Toggle},
};
const Words<int> kZoomSteps = {
    {"in", 1}, {"+", 1}, {"++", 2}, {"slowin", 4}, {"out", -1}, {"-", -1}, {"--", -2}, {"slowout", -4},
};

const Words<bool> kUsesPanLocation = {{"aircraft", false}, {"pan", true}};
constexpr double kWaypointSearchRange = 100'000;
constexpr int kAirspaceMessageMs = 5000;

std::optional<double> ReadNumber(std::string_view text) {
  const std::string terminated(text);
  char* end = nullptr;
  const double number = std::strtod(terminated.c_str(), &end);
  return end != terminated.c_str() && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

std::string DescribeAirspace(const NearestAirspace& nearest, const Core& core) {
  const AirspaceDetails details = FormatAirspaceDetails(*nearest.Space, core.Units, core.Translation);
  const bool inside = nearest.Distance < 0;
  return fmt::format("{}: {}\r\n{}\r\n{}: {}\r\nBearing {}°\r\n", inside ? "Inside airspace" : "Nearest airspace",
                     details.ClassName, details.Text, inside ? "Exit" : "Distance",
                     core.Units.FormatDistance(std::fabs(nearest.Distance)), TruncateToInt(nearest.Bearing));
}

}  // namespace

void OnAirspaceDisplayModeEvent(Layers& layers, std::string_view parameter) {
  const auto mode = FindWord(kAltitudeModes, parameter);
  if (!mode) return;
  layers.Core.Settings.AltitudeMode = *mode;
  layers.Display.Map.View.RefreshMap();
}

void OnClearWarningsOrTerrainTopologyEvent(Layers& layers, std::string_view) {
  if (layers.Glide.AirspaceWarnings.ClearAirspaceWarningMarks()) return;
  layers.Display.Map.View.SetTerrainTopologyDisplay(GroundRequest::Cycle);
  layers.Display.Map.Queries.ShowTerrainTopologyDisplay();
}

void OnDeclutterLabelsEvent(Layers& layers, std::string_view parameter) {
  Shared<bool>& labels_off = layers.Core.State.MapLabelsOff;
  if (ApplySwitchWord(parameter, labels_off)) layers.Display.Map.View.RefreshMap();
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

void OnNearestAirspaceDetailsEvent(Layers& layers, std::string_view) {
  AirspaceWarningDialog& warnings = layers.Dialogs.AirspaceWarnings;
  if (!warnings.AirspaceWarningsEmpty()) return warnings.Request();

  Core& core = layers.Core;
  const FlightRecords flight = core.Flight.Copy();
  const AirspaceSnapshot airspaces = layers.Glide.Airspaces.Snapshot();
  const AirspaceFilter filter(core.Settings, flight.Sensor, flight.Derived);
  const auto nearest = FindNearestAirspace(*airspaces, filter, flight.Sensor.FixPosition);
  if (!nearest) return;
  core.Messages.ClearMessages(MessageType::Airspace);
  core.Messages.QueueScreenMessage(kAirspaceMessageMs, DescribeAirspace(*nearest, core), MessageType::Airspace);
}

void OnNearestWaypointDetailsEvent(Layers& layers, std::string_view parameter) {
  const auto use_pan_location = FindWord(kUsesPanLocation, parameter);
  if (!use_pan_location) return;
  const GeoPoint aircraft = layers.Core.Flight.CopySensor().FixPosition;
  layers.Display.Map.Queries.PopupNearestWaypointDetails(aircraft, kWaypointSearchRange, *use_pan_location);
}

void OnPanEvent(Layers& layers, std::string_view parameter) {
  MapView& view = layers.Display.Map.View;
  if (const auto request = FindWord(kPanRequests, parameter)) {
    view.SetPanMode(*request);
  } else if (const auto step = FindWord(kPanSteps, parameter)) {
    view.MovePanLocation(step->X, step->Y);
  } else if (parameter == "show") {
    layers.Core.Messages.ShowStatusMessage(view.IsPanMode() ? "Pan mode ON" : "Pan mode OFF");
  }
}

void OnSnailTrailEvent(Layers& layers, std::string_view parameter) {
  Setting<TrailLength>& trail = layers.Core.Settings.SnailTrail;
  const auto index = static_cast<std::size_t>(trail.Get());
  if (parameter == "show") return layers.Core.Messages.ShowStatusMessage(kTrailTexts[index]);

  const auto next = static_cast<TrailLength>((index + 1) % std::size(kTrailTexts));
  trail = parameter == "toggle" ? next : FindWord(kTrailLengths, parameter).value_or(trail);
  layers.Display.Map.View.RefreshMap();
}

void OnTerrainTopologyEvent(Layers& layers, std::string_view parameter) {
  MovingMap& map = layers.Display.Map;
  if (const auto request = FindWord(kGroundRequests, parameter)) map.View.SetTerrainTopologyDisplay(*request);
  if (parameter == "show") map.Queries.ShowTerrainTopologyDisplay();
}

void OnZoomEvent(Layers& layers, std::string_view parameter) {
  MapView& view = layers.Display.Map.View;
  if (const auto request = FindWord(kAutoZoomRequests, parameter)) {
    view.SetAutoZoom(*request);
  } else if (parameter == "auto show") {
    layers.Core.Messages.ShowStatusMessage(view.IsAutoZoom() ? "AutoZoom ON" : "AutoZoom OFF");
  } else if (const auto step = FindWord(kZoomSteps, parameter)) {
    view.StepZoom(*step);
  } else if (const auto scale = ReadNumber(parameter)) {
    view.SetMapScale(*scale);
  }
}

}  // namespace orvane
