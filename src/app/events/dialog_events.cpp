#include "app/events/handlers.h"
#include "app/events/words.h"
#include "app/layers.h"
#include "app/settings_changes.h"
#include "dialogs/flight/basic_settings_dialog.h"
#include "dialogs/flight/team_code_dialog.h"
#include "dialogs/task/target_dialog.h"
#include "dialogs/task/task_calculator_dialog.h"
#include "dialogs/task/task_overview_dialog.h"
#include "dialogs/waypoints/waypoint_details_dialog.h"
#include "dialogs/waypoints/waypoint_select_dialog.h"

namespace orvane {
namespace {

using DialogOpener = void (*)(Layers&);

const Words<DialogOpener> kSetupDialogs = {
    {"Basic", [](Layers& layers) { ShowBasicSettingsDialog(layers.Dialogs.Context); }},
    {"System", OpenSystemSettings},
    {"Target", [](Layers& layers) { ShowTargetDialog(layers.Dialogs); }},
    {"Task", [](Layers& layers) { ShowTaskOverviewDialog(layers.Dialogs); }},
    {"Teamcode", [](Layers& layers) { ShowTeamCodeDialog(layers.Dialogs.Context); }},
};

}  // namespace

void OnBrightnessEvent(Layers& layers, std::string_view) {
  ShowBrightnessDialog(layers.Dialogs.Context, layers.Dialogs.Backlight);
}

void OnChecklistEvent(Layers& layers, std::string_view) {
  ShowChecklistDialog(layers.Dialogs.Context, layers.Dialogs.Checklists);
}

void OnSetupEvent(Layers& layers, std::string_view parameter) {
  if (const auto open = FindWord(kSetupDialogs, parameter)) (*open)(layers);
}

void OnCalculatorEvent(Layers& layers, std::string_view) { ShowTaskCalculatorDialog(layers.Dialogs); }

void OnWaypointDetailsEvent(Layers& layers, std::string_view parameter) {
  Task& task = layers.Glide.Task;
  if (parameter == "current") {
    task.SelectActiveWaypoint();
    if (!task.SelectedWaypoint.Get()) return layers.Core.Messages.ShowStatusMessage("No Active Waypoint!");
  } else {
    const std::optional<int> chosen = parameter == "select" ? ShowWaypointSelectDialog(layers.Dialogs) : std::nullopt;
    if (!chosen) return;
    task.SelectedWaypoint = chosen;
  }
  ShowWaypointDetailsDialog(layers.Dialogs.Context);
}

}  // namespace orvane
