/*
 * Hooks that let the toolkit, the waypoint files and the map open dialogs by calling a function
 * object.
 */
#include "dialogs/dialogs.h"

#include "dialogs/common/help_dialog.h"
#include "dialogs/waypoints/out_of_terrain_dialog.h"
#include "dialogs/waypoints/waypoint_details_dialog.h"
#include "display/display.h"
#include "glide/glide.h"
#include "ui/ui.h"

namespace orvane {

Dialogs::Dialogs(const DialogContext& context) : Context(context) {
  // The three callbacks capture this, so the object must keep its address and outlive each call
  // made through them.
  Context.Ui.Toolkit.ShowHelpDialog = [this](std::string_view caption, std::string_view text) {
    ShowHelpDialog(Context, caption, text);
  };
  Context.Glide.WaypointFiles.AskOutOfTerrain = [this](const std::string& text) {
    return ShowWaypointOutOfTerrainDialog(Context, text);
  };
  Context.Display.Map.Hooks.PopupWaypointDetails = [this] { ShowWaypointDetailsDialog(Context); };
}

}  // namespace orvane
