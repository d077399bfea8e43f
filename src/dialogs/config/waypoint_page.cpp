/*
 * Handlers that add, edit and delete waypoints in the list in force, and that offer to write the
 * result to the waypoint files. Each one works on a copy while a dialog or question is open, and
 * takes the task data lock only to put the finished record into the list. The flag
 * waypoints_edited_ carries the news of a change to OfferToSave, and saved_ records that a write
 * has succeeded.
 */
#include "dialogs/config/waypoint_page.h"

#include "core/core.h"
#include "dialogs/dialogs.h"
#include "dialogs/waypoints/waypoint_edit_dialog.h"
#include "dialogs/waypoints/waypoint_select_dialog.h"
#include "glide/glide.h"
#include "ui/ui.h"
#include "util/text.h"

namespace orvane {

WaypointPage::WaypointPage(Dialogs& dialogs) : dialogs_(dialogs), context_(dialogs.Context) {}

void WaypointPage::OnWaypointNewClicked() {
  WaypointsInForce& waypoints = context_.Glide.Waypoints;
  WaypointRecord waypoint{.Number = waypoints.WaypointCount(),
                          .Position = context_.Core.Flight.CopySensor().FixPosition};
  ShowWaypointEditDialog(context_, waypoint);
  // A name that is empty or only blanks counts as giving up, so nothing is added.
  if (Trim(waypoint.Name).empty()) return;

  const ScopedLock task_data(context_.Core.Locks.TaskDataLock());
  waypoints.AllocateWaypoint(std::move(waypoint));
  waypoints_edited_ = true;
}

void WaypointPage::OnWaypointEditClicked() {
  WaypointsInForce& waypoints = context_.Glide.Waypoints;
  const std::optional<int> index = ShowWaypointSelectDialog(dialogs_);
  if (!waypoints.IsValidWaypoint(index)) return;

  // Kept for comparison, so that closing the editor without a change causes neither a
  // recalculation nor a question about saving.
  const WaypointRecord before = waypoints[*index];
  WaypointRecord waypoint = before;
  ShowWaypointEditDialog(context_, waypoint);
  if (waypoint == before) return;

  const ScopedLock task_data(context_.Core.Locks.TaskDataLock());
  waypoints.Replace(*index, std::move(waypoint));
  context_.Glide.Task.RecalculateTask();
  waypoints_edited_ = true;
}

void WaypointPage::OnWaypointDeleteClicked() {
  WaypointsInForce& waypoints = context_.Glide.Waypoints;
  const std::optional<int> index = ShowWaypointSelectDialog(dialogs_);
  if (!waypoints.IsValidWaypoint(index)) return;

  WaypointRecord waypoint = waypoints[*index];
  if (!context_.Ui.Questions.Confirm(waypoint.Name, "Delete Waypoint?")) return;
  // Deleting only marks the record, which goes back to its own index, so the indices of the other
  // waypoints do not shift.
  waypoint.FileIndex = kDeletedWaypoint;

  const ScopedLock task_data(context_.Core.Locks.TaskDataLock());
  waypoints.Replace(*index, std::move(waypoint));
  waypoints_edited_ = true;
}

void WaypointPage::SaveWaypointEdits() {
  if (context_.Core.Settings.WaypointsOutOfRange == OutsideTerrain::Exclude &&
      !context_.Ui.Questions.Confirm("Waypoints excluded, save anyway?", "Waypoints outside terrain")) {
    // Declining also ends the matter for OfferToSave. The edits stay in the list but not in the
    // files.
    waypoints_edited_ = false;
    return;
  }
  // After a failure the files are not read again, which would throw the edits away.
  if (!context_.Glide.WaypointFiles.WriteWaypointFiles()) return;
  context_.Core.SettingsChanged.WaypointFiles = true;
  saved_ = true;
  // After a failed write the flag stays set, so OfferToSave can ask again.
  waypoints_edited_ = false;
}

void WaypointPage::OfferToSave() {
  if (waypoints_edited_ && context_.Ui.Questions.Confirm("Save changes to waypoint file?", "Waypoints edited"))
    SaveWaypointEdits();
}

}  // namespace orvane
