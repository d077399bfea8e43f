/*
 * Edits the table of alternative start points kept in the shared task state. The list paints its
 * rows straight from that state, so the dialog keeps no copy of its own. Choosing a row replaces
 * its slot, clearing reseeds the table from the task's first point, and both then recalculate the
 * task.
 */
#include "dialogs/task/start_point_dialog.h"

#include "core/core.h"
#include "dialogs/dialogs.h"
#include "dialogs/waypoints/waypoint_select_dialog.h"
#include "glide/glide.h"
#include "ui/dialog.h"
#include "ui/ui.h"

namespace orvane {
namespace {

class StartPointDialog {
 public:
  explicit StartPointDialog(Dialogs& dialogs) : dialogs_(dialogs), task_(dialogs.Context.Glide.Task) {}

  void Run() {
    form_ = LoadDialog(
        dialogs_.Context.Ui.Toolkit, "dlgStartPoint",
        {
            {"OnCloseClicked", CloseForm{}},
            {"OnClearClicked", [this] { Clear(); }},
            {"OnStartPointListInfo", [] { return kMaxStartPoints; }},
            {"OnStartPointPaintListItem", [this](const ListRow& row) { row.DrawText(2, RowText(row.Item)); }},
        });
    if (!form_) return;

    List().SetBorderKind(kBorderLeft);
    List().SetEnterCallback([this] { OnStartPointListEnter(); });
    List().ResetList();
    form_->ShowModal();
  }

 private:
  WndListFrame& List() { return form_->List("frmStartPointList"); }

  const WaypointRecord* WaypointAt(int start) const {
    const auto task_data = task_.Lock();
    const StartPoint& point = task_data.State().StartPoints[start];
    return point.Enabled ? task_.Waypoints().Find(point.Index) : nullptr;
  }

  std::string RowText(int start) const {
    // Held while the name is read, since WaypointAt gives up its own lock on return. The lock must
    // therefore allow nesting in one thread.
    auto task_data = task_.Lock();
    if (const WaypointRecord* waypoint = WaypointAt(start)) return waypoint->Name.str();
    // Counts back past the unset slots at the end. With only slots 0 and 2 set it stops at 3, so
    // row 3 offers the addition and row 1 stays blank; with the last slot set, no row offers it.
    int after_last = kMaxStartPoints;
    while (after_last > 0 && !WaypointAt(after_last - 1)) --after_last;
    return start == after_last ? "(add waypoint)" : "";
  }

  void OnStartPointListEnter() {
    const std::optional<int> start = List().ChosenItem();
    // The pilot picks before the lock is taken, so the task is not blocked meanwhile.
    const std::optional<int> waypoint = start ? ShowWaypointSelectDialog(dialogs_) : std::nullopt;
    if (!waypoint) return;
    auto task_data = task_.Lock();
    task_data.State().StartPoints[*start] = {.Index = waypoint, .Enabled = true};
    task_.RecalculateTask();
  }

  void Clear() {
    auto task_data = task_.Lock();
    task_data.State().StartPoints = {};
    task_data.State().StartPoints[0] = {.Index = task_data.State().TaskPoints[0].Index, .Enabled = true};
    task_.RecalculateTask();
    List().ResetList();
  }

  Dialogs& dialogs_;
  Task& task_;
  std::unique_ptr<WndForm> form_;
};

}  // namespace

void ShowStartPointDialog(Dialogs& dialogs) { StartPointDialog(dialogs).Run(); }

}  // namespace orvane
