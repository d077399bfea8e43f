/*
 * Runs the task editor: a list of task points with a total, and buttons that clear, calculate,
 * declare, load and save the task. Clearing, loading, calculating and editing a point end in
 * RefreshTaskOverview, which recalculates the forecast and rebuilds the cached rows that PaintRow
 * draws. The list reports one item more than there are points, and choosing that item adds a
 * point. Saving passes through the choice of a path, the overwrite question and a check that the
 * path lies in the data folder.
 */
#include "dialogs/task/task_overview_dialog.h"

#include <fmt/core.h>

#include "core/core.h"
#include "dialogs/common/text_entry_dialog.h"
#include "dialogs/dialogs.h"
#include "dialogs/task/task_calculator_dialog.h"
#include "dialogs/task/task_forecast.h"
#include "dialogs/task/task_point_dialog.h"
#include "dialogs/task/task_summary.h"
#include "dialogs/waypoints/waypoint_select_dialog.h"
#include "glide/glide.h"
#include "instruments/instruments.h"
#include "platform/files.h"
#include "ui/dialog.h"
#include "ui/ui.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr int kNameColumn = 2;
constexpr int kDistanceColumn = 125;
constexpr int kBearingColumn = 175;
constexpr int kMaxFileNameLength = 9;

class TaskOverviewDialog {
 public:
  explicit TaskOverviewDialog(Dialogs& dialogs)
      : dialogs_(dialogs), context_(dialogs.Context), core_(context_.Core), task_(context_.Glide.Task) {}

  void Run() {
    form_ = LoadDialog(
        context_.Ui.Toolkit, "dlgTaskOverview",
        {
            {"OnCloseClicked", CloseForm{}},
            {"OnClearClicked", [this] { OnClearClicked(); }},
            {"OnAdvancedClicked", [this] { Advanced().SetVisible(!Advanced().IsVisible()); }},
            {"OnCalcClicked", [this] { OnCalcClicked(); }},
            {"OnDeclareClicked", [this] { OnDeclareClicked(); }},
            {"OnLoadClicked", [this] { OnLoadClicked(); }},
            {"OnSaveClicked", [this] { OnSaveClicked(); }},
            {"OnTaskListInfo", [this] { return point_count_ + 1; }},
            {"OnTaskPaintListItem", [this](WndOwnerDrawFrame& frame, Canvas& canvas) { PaintRow(frame, canvas); }},
        });
    if (!form_) return;

    List().SetBorderKind(kBorderLeft);
    List().SetEnterCallback([this] { OnTaskListEnter(); });
    FillFiles(form_->Property("prpFile"), {"*.tsk"}, {});
    Advanced().SetVisible(false);
    RefreshTaskOverview();
    form_->ShowModal();
    task_.RecalculateTask();
  }

 private:
  WndListFrame& List() { return form_->List("frmTaskList"); }
  WndControl& Advanced() { return form_->Control("frmAdvanced"); }
  DataFieldFileReader* Files() { return form_->FindField<DataFieldFileReader>("prpFile"); }
  std::string Translate(std::string_view text) const { return core_.Translation.TranslateText(text); }

  void RefreshTaskOverview() {
    // Comes before the task lock is taken, as it must be called without one.
    const TaskForecast forecast = RecalculateForecast(context_);
    form_->Field("prpAATEst").Set(forecast.Minutes);

    const auto task_data = task_.Lock();
    point_count_ = CountTaskPoints(task_);
    rows_ = SummariseTask(task_, forecast.Distance, core_);
    List().ResetList();
  }

  /// The total lies beyond the list's items, where the cursor cannot go.
  void PaintRow(WndOwnerDrawFrame& frame, Canvas& canvas) {
    // The scroll offset is added here, so DrawRow 1 with an offset of 3 paints rows_[4]. Rows past
    // the end of rows_ stay empty.
    const ListRow row{frame, canvas, List().Info().DrawRow + List().Info().ScrollOffset};
    if (row.Item < 0 || row.Item >= std::ssize(rows_)) return;
    const TaskSummaryRow& texts = rows_[row.Item];
    row.DrawText(kNameColumn, kDistanceColumn - kNameColumn, texts.Name);
    row.DrawText(kDistanceColumn, texts.Distance);
    row.DrawText(kBearingColumn, texts.Bearing);
  }

  void OnTaskListEnter() {
    // The task may have changed since the list was filled.
    const int count = CountTaskPoints(task_);
    // If the task has shrunk below the chosen item, the choice becomes an addition at the end.
    const int point = std::min(List().ChosenItem().value_or(0), count);
    if (point == count && !AddPoint(point)) return;

    // Uses the count from before any addition. With three points, 1 is a turnpoint, while 2 and a
    // newly added 3 are finishes; point 0 counts as the start even when it stands alone.
    const TaskPointKind later_kind = point >= count - 1 ? TaskPointKind::Finish : TaskPointKind::Turnpoint;
    ShowTaskWaypointDialog(dialogs_, point, point == 0 ? TaskPointKind::Start : later_kind);
    RefreshTaskOverview();
  }

  /// Unless the pilot chooses otherwise, a task begins at home and ends where it began.
  bool AddPoint(int point) {
    // A full task is refused before the pilot is asked about the declaration.
    if (point >= kMaxTaskPoints || !task_.ConfirmDeclarationChange()) return false;
    {
      auto task_data = task_.Lock();
      // Clears the target that an earlier occupant may have left in this place.
      task_data.State().TaskPoints[point].ResetTarget();
      task_.SetTaskWaypoint(
          point, point == 0 ? core_.Settings.HomeWaypoint : task_data.State().TaskPoints[0].Index.value_or(-1));
    }
    // The default is stored by now and the lock released, so declining to choose keeps that
    // default, and the task is not locked while the pilot decides.
    if (const std::optional<int> chosen = ShowWaypointSelectDialog(dialogs_)) task_.SetTaskWaypoint(point, *chosen);
    return true;
  }

  void OnClearClicked() {
    if (!context_.Ui.Questions.Confirm("Clear the task?", "Clear task") || !task_.ConfirmDeclarationChange()) return;
    task_.ClearTaskPoints();
    RefreshTaskOverview();
  }

  void OnCalcClicked() {
    ShowTaskCalculatorDialog(dialogs_);
    RefreshTaskOverview();
  }

  void OnDeclareClicked() {
    task_.RecalculateTask();
    context_.Instruments.Declarer.DeclareTaskToLoggers();
  }

  /// A file that cannot be used leaves the task as it was, and the pilot must not take that for what the file holds.
  void OnLoadClicked() {
    if (!Files() || Files()->GetPathFile().empty() || !task_.ConfirmDeclarationChange()) return;
    const std::string path = Files()->GetPathFile();
    const bool loaded = task_.LoadTaskFile(path);
    // Refreshed before the message, so that the pilot reads it over the task as it now stands.
    RefreshTaskOverview();
    if (!loaded) context_.Ui.Questions.Tell(Translate("Task could not be loaded from") + "\n" + path, "Error");
  }

  void OnSaveClicked() {
    if (!Files()) return;
    // A name is asked for only when no file is chosen; an empty path then ends the save without a
    // message.
    const std::string path = Files()->GetPathFile().empty() ? AskForNewFile() : Files()->GetPathFile();
    if (path.empty()) return;
    if (FileExists(path)) {
      // Selects the existing file even if the pilot then declines to overwrite it.
      ChooseFile(*Files(), path);
      if (!ConfirmOverwriting(path)) return;
    }
    // The task files are those of the data folder, and a link among them must not lead the save out of it.
    const auto inside = core_.Folder.ResolveInside(path);
    // Writes to the resolved path, while the message names the one the pilot chose.
    if (!inside || !task_.SaveTaskFile(*inside)) {
      context_.Ui.Questions.Tell(Translate("Task could not be saved to") + "\n" + path, "Error");
      return;
    }

    // Also needed for a new file, which the branch above passed over.
    ChooseFile(*Files(), path);
    core_.Messages.ShowStatusMessage("Task saved");
  }

  /// Empty when the pilot gives no name.
  std::string AskForNewFile() const {
    return TaskPathOfName(core_.Folder, ShowTextEntryDialog(context_, "0", kMaxFileNameLength + 1));
  }

  bool ConfirmOverwriting(std::string_view path) const {
    const std::string text = fmt::format("{}: '{}'", Translate("Task file already exists"), GetFileNamePart(path));
    return context_.Ui.Questions.Confirm(text, "Overwrite?");
  }

  Dialogs& dialogs_;
  const DialogContext& context_;
  Core& core_;
  Task& task_;
  // As of the last refresh, and what the list is told; OnTaskListEnter counts afresh.
  int point_count_ = 0;
  std::vector<TaskSummaryRow> rows_;
  std::unique_ptr<WndForm> form_;
};

}  // namespace

std::string TaskPathOfName(const DataFolder& folder, std::string_view entered) {
  // Folders are dropped and then the blanks around the name, so "club/ring " becomes "ring" and is
  // saved as "ring.tsk".
  const std::string name(Trim(GetFileNamePart(entered)));
  // Without this test a blank name would give a file called ".tsk".
  return name.empty() ? name : folder.GetDataPath(name + ".tsk");
}

void ShowTaskOverviewDialog(Dialogs& dialogs) { TaskOverviewDialog(dialogs).Run(); }

}  // namespace orvane
