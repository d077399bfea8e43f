/*
 * Edits one task point together with the task-wide rules that go with it. MakeRows ties form
 * controls to stored values; ShowPoint copies the values into the form, and ReadChangedRows copies
 * back those that were edited and recalculates the task. Because the rows are bound to a place in
 * the task and not to a waypoint, edits have to be stored before another dialog changes the point
 * or the points are rearranged. Closing the dialog stores them, whichever button did it.
 */
#include "dialogs/task/task_point_dialog.h"

#include "core/core.h"
#include "dialogs/dialogs.h"
#include "dialogs/task/start_point_dialog.h"
#include "dialogs/task/task_rule_choices.h"
#include "dialogs/waypoints/waypoint_details_dialog.h"
#include "dialogs/waypoints/waypoint_select_dialog.h"
#include "glide/glide.h"
#include "ui/dialog.h"
#include "ui/ui.h"

namespace orvane {
namespace {

/// The modal results of the buttons that rearrange the task, which happens once the dialog has closed.
enum Rearrangement { kRemove = 100, kMoveDown, kMoveUp };

// Indexed by the number of a TaskPointKind, so both must keep the same order.
constexpr std::string_view kKindNames[] = {"Start", "Turnpoint", "Finish"};
// The position of a choice is cast to the type of AatType, so the order here must follow that
// type's values.
constexpr std::string_view kAreaChoices[] = {"Cylinder", "Sector"};

enum class Shown { AsItIs, AsPercentage, AsDistance };

/// A value of the task or of the settings, seen as a plain number. Use it under the task-data lock.
struct Value {
  template <class T>
  Value(T& variable)
      : Load([&variable] { return static_cast<double>(variable); }), Store([&variable](double number) {
          // Whole-number, flag and enum types are rounded first, since a plain cast would turn
          // 2.9999 into 2.
          variable = static_cast<T>(std::is_floating_point_v<T> ? number : RoundToInt(number));
        }) {}
  // More specialised than the constructor above, so overload resolution picks it for a Setting,
  // which then goes through Number and SetNumber.
  template <class T>
  Value(Setting<T>& setting)
      : Load([&setting] { return setting.Number(); }),
        Store([&setting](double number) { setting.SetNumber(number); }) {}
  Value(Shared<bool>& flag)
      : Load([&flag] { return flag.Get(); }), Store([&flag](double number) { flag = number != 0; }) {}

  std::function<double()> Load;
  std::function<void(double)> Store;
};

// Joins a form control to its value and to the way that value is shown. Watched is filled by
// ShowRow, and a row without it is not read back.
struct Row {
  std::string_view Property;
  Value Source;
  Shown Style = Shown::AsItIs;
  std::span<const std::string_view> Choices = {};
  /// Once the form is loaded.
  std::optional<WatchedField> Watched = {};
};

/// The rows keep references into the task's state, which they read and write only under its lock.
std::vector<Row> MakeRows(Task& task, int index, Settings& settings) {
  auto task_data = task.Lock();
  TaskPoint& point = task_data.State().TaskPoints[index];
  return {
      {"prpTaskStartLine", settings.StartLine, Shown::AsItIs, kGateChoices},
      {"prpTaskStartRadius", settings.StartRadius, Shown::AsDistance},
      {"prpTaskFAISector", settings.FAISector, Shown::AsItIs, kSectorChoices},
      {"prpTaskSectorRadius", settings.Radius, Shown::AsDistance},
      {"prpTaskFinishLine", settings.FinishLine, Shown::AsItIs, kGateChoices},
      {"prpTaskFinishRadius", settings.FinishRadius, Shown::AsDistance},
      {"prpAutoAdvance", settings.AutoAdvance, Shown::AsItIs, kAdvanceChoices},
      {"prpAATEnabled", task_data.State().AatEnabled},
      {"prpMinTime", task_data.State().AatTaskLength},
      {"prpOLCEnabled", task.OlcEnabled},
      {"prpEnableMultipleStartPoints", task_data.State().EnableMultipleStartPoints},

      {"prpAATType", point.AatType, Shown::AsItIs, kAreaChoices},
      {"prpAATCircleRadius", point.AatCircleRadius, Shown::AsDistance},
      {"prpAATSectorRadius", point.AatSectorRadius, Shown::AsDistance},
      {"prpAATStartRadial", point.AatStartRadial},
      {"prpAATFinishRadial", point.AatFinishRadial},
      {"prpAATOffsetRadius", point.AatTargetOffsetRadius, Shown::AsPercentage},
      {"prpAATTargetLocked", point.AatTargetLocked},
  };
}

class TaskPointDialog {
 public:
  // MakeRows uses task_ and core_, so both must stay declared before rows_.
  TaskPointDialog(Dialogs& dialogs, int point, TaskPointKind kind)
      : dialogs_(dialogs),
        core_(dialogs.Context.Core),
        task_(dialogs.Context.Glide.Task),
        point_(point),
        kind_(kind),
        rows_(MakeRows(task_, point, core_.Settings)) {}

  void Run() {
    form_ = LoadDialog(dialogs_.Context.Ui.Toolkit, "dlgTaskWaypoint",
                       {
                           {"OnCloseClicked", CloseForm{}},
                           {"OnRemoveClicked", CloseForm{kRemove}},
                           {"OnMoveAfterClicked", CloseForm{kMoveDown}},
                           {"OnMoveBeforeClicked", CloseForm{kMoveUp}},
                           {"OnSelectClicked", [this] { Visit(&TaskPointDialog::SelectWaypoint); }},
                           {"OnDetailsClicked", [this] { Visit(&TaskPointDialog::ShowDetails); }},
                           {"OnStartPointClicked", [this] { ShowStartPointDialog(dialogs_); }},
                           {"OnAATEnabled", WhenChanged([this](DataField&) { OnAATEnabled(); })},
                       });
    if (!form_) return;

    for (const Row& row : rows_) FillEnum(form_->Property(row.Property), row.Choices, 0);
    ShowPoint();
    const int result = form_->ShowModal();
    // Has to precede the rearrangement, or the edits would land on whichever point has moved into
    // this place.
    ReadChangedRows();

    if (result == kRemove) RemovePoint();
    // SwapTaskPoints exchanges a point with its successor: for point 3, moving down swaps 3 with
    // 4, and moving up swaps 2 with 3.
    if (result == kMoveDown) task_.SwapTaskPoints(point_);
    if (result == kMoveUp) task_.SwapTaskPoints(point_ - 1);
  }

 private:
  void ShowPoint() {
    const auto task_data = task_.Lock();
    for (Row& row : rows_) ShowRow(row);
    ShowWhatApplies();
    UpdateTaskWaypointCaption();
  }

  void ShowRow(Row& row) {
    DataField& field = form_->Field(row.Property);
    const double value = row.Source.Load();
    if (row.Style == Shown::AsDistance) {
      field.SetUnits(core_.Units.GetDistanceUnitName());
      // Rounds to one decimal: 1560 with a factor of 0.001 gives 1.56, then 16 / 10, shown as 1.6.
      field.Set(RoundToInt(value * core_.Units.DistanceFactor() * 10) / 10.0);
    } else {
      field.Set(RoundToInt(row.Style == Shown::AsPercentage ? value * 100 : value));
    }
    // Starts watching from the value just shown, so only later edits count as changes.
    row.Watched.emplace(field);
  }

  void ReadChangedRows() {
    const auto task_data = task_.Lock();
    for (const Row& row : rows_) {
      // Untouched rows are skipped because display rounding loses detail: a stored 1560 shown as
      // 1.6 would come back as 1600.
      if (!row.Watched || !row.Watched->IsChanged()) continue;
      const double number = row.Watched->Number();
      // Distances go back to the stored unit and are rounded there, so 1.6 / 0.001 is 1600. A
      // percentage is rounded before it is divided, so 25 becomes 0.25.
      const double whole = RoundToInt(row.Style == Shown::AsDistance ? number / core_.Units.DistanceFactor() : number);
      row.Source.Store(row.Style == Shown::AsPercentage ? whole / 100 : whole);
    }
    task_.RecalculateTask();
  }

  void ShowWhatApplies() {
    // ShowPoint already holds this lock, so it must allow nesting in one thread.
    const auto task_data = task_.Lock();
    const bool area_task = task_data.State().AatEnabled;
    const bool sector = task_data.State().TaskPoints[point_].AatType == AreaShape::Sector;
    // For a turnpoint of an area task with a sector, frmAATTurnpoint, prpAATSectorRadius and both
    // radials appear, and prpAATCircleRadius is hidden.
    const std::pair<std::string_view, bool> controls[] = {
        {"frmStart", kind_ == TaskPointKind::Start},
        {"frmTurnpoint", kind_ == TaskPointKind::Turnpoint && !area_task},
        {"frmAATTurnpoint", kind_ == TaskPointKind::Turnpoint && area_task},
        {"frmFinish", kind_ == TaskPointKind::Finish},
        {"prpTaskFAISector", !area_task},
        {"prpTaskSectorRadius", !area_task},
        {"prpMinTime", area_task},
        {"EditStartPoints", task_data.State().EnableMultipleStartPoints},
        {"prpAATCircleRadius", !sector},
        {"prpAATSectorRadius", sector},
        {"prpAATStartRadial", sector},
        {"prpAATFinishRadial", sector},
    };
    for (const auto& [name, applies] : controls) form_->Control(name).SetVisible(applies);
  }

  void UpdateTaskWaypointCaption() {
    const Translation& texts = core_.Translation;
    const WaypointRecord* waypoint = task_.WaypointAt(point_);
    form_->SetCaption(waypoint ? texts.TranslateText(kKindNames[static_cast<int>(kind_)]) + ": " + waypoint->Name
                               : texts.TranslateText("(invalid)"));
  }

  void OnAATEnabled() {
    // ShowWhatApplies looks at the task, not the form, so the new setting is stored first.
    ReadChangedRows();
    ShowPoint();
  }

  /// The other dialog may put another point in this place, which must not get the changes meant for this one.
  void Visit(void (TaskPointDialog::*other_dialog)()) {
    ReadChangedRows();
    (this->*other_dialog)();
    ShowPoint();
  }

  std::optional<int> Waypoint() const {
    const auto task_data = task_.Lock();
    return task_data.State().TaskPoints[point_].Index;
  }

  void SelectWaypoint() {
    const std::optional<int> chosen = ShowWaypointSelectDialog(dialogs_);
    if (!chosen) return;
    task_.SelectedWaypoint = chosen;
    if (chosen != Waypoint()) task_.SetTaskWaypoint(point_, *chosen);
  }

  void ShowDetails() {
    // The details dialog gets no waypoint as an argument, so the selection has to be made first.
    task_.SelectedWaypoint = Waypoint();
    ShowWaypointDetailsDialog(dialogs_.Context);
  }

  void RemovePoint() {
    if (!task_.IsValidTaskPoint(point_) || !task_.ConfirmDeclarationChange()) return;
    auto task_data = task_.Lock();
    // An absent active point compares as less than a number, so it skips this step and is not
    // dereferenced. With point 3 active, removing 1 makes 2 active, removing 4 changes nothing,
    // and the result does not go below 0.
    if (task_data.State().ActiveTaskPoint >= point_)
      task_data.State().ActiveTaskPoint = std::max(*task_data.State().ActiveTaskPoint - 1, 0);
    task_.DeleteTaskPoint(point_);
  }

  Dialogs& dialogs_;
  Core& core_;
  Task& task_;
  const int point_;
  const TaskPointKind kind_;
  std::vector<Row> rows_;
  std::unique_ptr<WndForm> form_;
};

}  // namespace

// Other indices open nothing, as MakeRows uses the index unchecked.
void ShowTaskWaypointDialog(Dialogs& dialogs, int point, TaskPointKind kind) {
  if (point >= 0 && point < kMaxTaskPoints) TaskPointDialog(dialogs, point, kind).Run();
}

}  // namespace orvane
