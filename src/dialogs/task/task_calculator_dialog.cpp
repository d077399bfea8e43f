/*
 * Shows what the task will take in time and speed, and lets the pilot try other MacCready settings
 * and target ranges against it. Each trial is written to the live setting or task first and the
 * forecast is then recalculated, so its effects reach beyond this form at once. Cancelling puts
 * back the MacCready setting alone; moved targets stay where they are.
 */
#include "dialogs/task/task_calculator_dialog.h"

#include <cmath>

#include "core/core.h"
#include "dialogs/dialogs.h"
#include "dialogs/task/target_dialog.h"
#include "dialogs/task/task_forecast.h"
#include "glide/glide.h"
#include "glide/task/area_task.h"
#include "ui/dialog.h"
#include "ui/ui.h"

namespace orvane {
namespace {

/// With this range AdjustAatTargets moves nothing, and tells where the targets are.
constexpr double kAskForRange = 2;
// On the scale of -1 to 1, so this is one percent in the field.
constexpr double kLeastRangeChange = 0.01;
constexpr double kOptimiserStep = 0.05;
constexpr double kSpareMinutes = 5;

class TaskCalculatorDialog {
 public:
  explicit TaskCalculatorDialog(Dialogs& dialogs)
      : dialogs_(dialogs), core_(dialogs.Context.Core), task_(dialogs.Context.Glide.Task) {}

  void Run() {
    form_ = LoadDialog(
        dialogs_.Context.Ui.Toolkit, "dlgTaskCalculator",
        {
            {"OnOKClicked", CloseForm{}},
            {"OnCancelClicked", CloseForm{kModalCancel}},
            {"OnOptimiseClicked", [this] { Optimise(); }},
            {"OnTargetClicked", [this] { OnTargetClicked(); }},
            {"OnMacCreadyData", LinkValue([this] { return core_.Conditions.MacCready * core_.Units.LiftFactor(); },
                                          [this](double shown) { TryMacCready(shown / core_.Units.LiftFactor()); })},
            {"OnRangeData",
             LinkValue([this] { return range_ * 100; }, [this](double percent) { OnRangeChanged(percent / 100); })},
        });
    if (!form_) return;

    ShowWhatIsFixed();
    // Has to precede the refresh, which writes range_ into the form.
    range_ = AdjustAatTargets(task_, kAskForRange);
    RefreshTaskCalculator();
    if (form_->ShowModal() == kModalCancel && mac_cready_before_) core_.Conditions.MacCready = *mac_cready_before_;
  }

 private:
  void ShowWhatIsFixed() {
    const FlightRecords flight = core_.Flight.Copy();
    SetQuantity(form_->Field("prpEffectiveMacCready"), core_.Units, QuantityKind::VerticalSpeed,
                dialogs_.Context.Glide.TaskStatistics.EstimateAchievedMacCready(flight.Sensor, flight.Derived));
    form_->Field("prpMacCready").SetUnits(core_.Units.GetVerticalSpeedUnitName());
    form_->Field("prpAATTime").Set(AssignedMinutes());
    for (const char* control : {"prpAATTime", "prpRange", "Optimise"})
      form_->Control(control).SetVisible(task_.IsAreaTask());
    form_->Control("Target").SetVisible(task_.HasActivePoint());
  }

  void RefreshTaskCalculator() {
    const TaskForecast forecast = RecalculateForecast(dialogs_.Context);
    forecast.Show(*form_, core_.Units);
    SetQuantity(form_->Field("prpDistance"), core_.Units, QuantityKind::Distance, forecast.Distance);
    form_->Field("prpRange").Set(range_ * 100);
  }

  double AssignedMinutes() const {
    const auto task_data = task_.Lock();
    return task_data.State().AatTaskLength;
  }

  void TryMacCready(double mac_cready) {
    const double before = core_.Conditions.MacCready.Exchange(mac_cready);
    // Only the first trial records the old value: going from 1.0 to 2.0 and then 3.0, cancelling
    // returns to 1.0.
    if (!mac_cready_before_) mac_cready_before_ = before;
    RefreshTaskCalculator();
  }

  void OnRangeChanged(double range) {
    // Compares with the range now in force, so an unchanged or barely changed entry does not move
    // the targets.
    if (std::abs(range - range_) <= kLeastRangeChange) return;
    SetRange(range);
    RefreshTaskCalculator();
  }

  void SetRange(double range) {
    range_ = range;
    AdjustAatTargets(task_, range);
  }

  /// Lengthens the task until it takes too long, then shortens it until it does not.
  void Optimise() {
    if (!task_.IsAreaTask()) return;
    bool was_too_long = false;
    double next = range_;
    // With 180 minutes assigned the limit is 185. If 0.10 fits and 0.15 is too long, the loop
    // steps back to 0.10, finds that it fits and stops there. A task that never crosses the limit
    // ends the loop once the next step would reach about 1 or -1, with the last range tried still
    // in place.
    do {
      SetRange(next);
      const bool too_long = RecalculateForecast(dialogs_.Context).LimitedMinutes() > AssignedMinutes() + kSpareMinutes;
      if (was_too_long && !too_long) break;
      was_too_long = too_long;
      next += too_long ? -kOptimiserStep : kOptimiserStep;
    } while (std::abs(next) < 1);
    RefreshTaskCalculator();
  }

  void OnTargetClicked() {
    ShowTargetDialog(dialogs_);
    // Targets may have been moved one by one, so their mean is asked for again.
    range_ = AdjustAatTargets(task_, kAskForRange);
    RefreshTaskCalculator();
  }

  Dialogs& dialogs_;
  Core& core_;
  Task& task_;
  /// The mean offset of the targets, from -1 to 1.
  double range_ = 0;
  /// Absent until the pilot tries another, so that "Cancel" does not undo what an instrument has set meanwhile.
  std::optional<double> mac_cready_before_;
  std::unique_ptr<WndForm> form_;
};

}  // namespace

void ShowTaskCalculatorDialog(Dialogs& dialogs) { TaskCalculatorDialog(dialogs).Run(); }

}  // namespace orvane
