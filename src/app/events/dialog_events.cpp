/*
 * Opens dialogs in answer to input events. A handler gets the layers and the event's parameter,
 * and hands its dialog either the shared context or the whole of layers.Dialogs. OnSetupEvent
 * picks the dialog from a table of words, while the waypoint and status handlers use the parameter
 * to choose what is shown. A chosen waypoint travels through the task's SelectedWaypoint and not
 * as an argument.
 */
#include "app/events/handlers.h"
#include "app/events/words.h"
#include "app/layers.h"
#include "app/settings_changes.h"
#include "dialogs/airspace/airspace_dialog.h"
#include "dialogs/analysis/analysis_dialog.h"
#include "dialogs/flight/basic_settings_dialog.h"
#include "dialogs/flight/team_code_dialog.h"
#include "dialogs/flight/wind_settings_dialog.h"
#include "dialogs/info/status_dialog.h"
#include "dialogs/info/switches_dialog.h"
#include "dialogs/info/weather_dialog.h"
#include "dialogs/replay/replay_dialog.h"
#include "dialogs/task/target_dialog.h"
#include "dialogs/task/task_calculator_dialog.h"
#include "dialogs/task/task_overview_dialog.h"
#include "dialogs/vega/voice_dialog.h"
#include "dialogs/waypoints/waypoint_details_dialog.h"
#include "dialogs/waypoints/waypoint_select_dialog.h"

namespace orvane {
namespace {

using DialogOpener = void (*)(Layers&);

void OpenAirspaceSettings(Layers& layers) {
  ShowAirspaceDialog(layers.Dialogs.Context, AirspaceDialogMode::Switches, layers.Dialogs.AirspaceFilters);
}

/// Not while the real glider is moving.
void OpenReplay(Layers& layers) {
  // Tested once, when the event comes; a dialog that is already open is not closed by it.
  if (!layers.Core.Flight.CopySensor().IsMoving) ShowLoggerReplayDialog(layers.Dialogs.Context);
}

// Lambdas without captures convert to plain function pointers, so they can share the table with
// the named functions, which are there for openers that need more than one simple call.
const Words<DialogOpener> kSetupDialogs = {
    {"Airspace", OpenAirspaceSettings},
    {"Basic", [](Layers& layers) { ShowBasicSettingsDialog(layers.Dialogs.Context); }},
    {"Replay", OpenReplay},
    {"Switches", [](Layers& layers) { ShowSwitchesDialog(layers.Dialogs.Context); }},
    {"System", OpenSystemSettings},
    {"Target", [](Layers& layers) { ShowTargetDialog(layers.Dialogs); }},
    {"Task", [](Layers& layers) { ShowTaskOverviewDialog(layers.Dialogs); }},
    {"Teamcode", [](Layers& layers) { ShowTeamCodeDialog(layers.Dialogs.Context); }},
    {"Voice", [](Layers& layers) { ShowVoiceDialog(layers.Dialogs.Context); }},
    {"Weather", [](Layers& layers) { ShowWeatherDialog(layers.Dialogs.Context); }},
    {"Wind", [](Layers& layers) { ShowWindSettingsDialog(layers.Dialogs.Context); }},
};

}  // namespace

void OnBrightnessEvent(Layers& layers, std::string_view) {
  ShowBrightnessDialog(layers.Dialogs.Context, layers.Dialogs.Backlight);
}

void OnChecklistEvent(Layers& layers, std::string_view) {
  ShowChecklistDialog(layers.Dialogs.Context, layers.Dialogs.Checklists);
}

void RunAnalysisDialog(Layers& layers, std::string_view) { ShowAnalysisDialog(layers.Dialogs); }

void OnSetupEvent(Layers& layers, std::string_view parameter) {
  // A word that is not in the table opens nothing.
  if (const auto open = FindWord(kSetupDialogs, parameter)) (*open)(layers);
}

void OnCalculatorEvent(Layers& layers, std::string_view) { ShowTaskCalculatorDialog(layers.Dialogs); }

// Settles SelectedWaypoint first and opens the details after it: "current" takes the active
// waypoint, and "select" lets the pilot choose one. Any other parameter ends with no dialog and no
// change.
void OnWaypointDetailsEvent(Layers& layers, std::string_view parameter) {
  Task& task = layers.Glide.Task;
  if (parameter == "current") {
    task.SelectActiveWaypoint();
    // Whether there was an active waypoint is read back from the selection; if it is empty, the
    // message takes the place of the dialog.
    if (!task.SelectedWaypoint.Get()) return layers.Core.Messages.ShowStatusMessage("No Active Waypoint!");
  } else {
    const std::optional<int> chosen = parameter == "select" ? ShowWaypointSelectDialog(layers.Dialogs) : std::nullopt;
    // Empty both when the pilot chose nothing and when the parameter is unknown; the earlier
    // selection then stays.
    if (!chosen) return;
    task.SelectedWaypoint = chosen;
  }
  ShowWaypointDetailsDialog(layers.Dialogs.Context);
}

void OnStatusEvent(Layers& layers, std::string_view parameter) {
  const Words<StatusPage> pages = {
      {"Aircraft", StatusPage::Aircraft}, {"system", StatusPage::System}, {"task", StatusPage::Task}};
  // The result of the lookup is passed on even if the word is unknown, so the dialog opens in any
  // case, then without a page asked for.
  ShowStatusDialog(layers.Dialogs.Context, layers.Dialogs.StatusPage, FindWord(pages, parameter));
}

}  // namespace orvane
