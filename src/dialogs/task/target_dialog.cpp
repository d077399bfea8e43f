/*
 * Lets the pilot move the target of a task point while the map pans to it. The point under review
 * lives in Dialogs, so it is kept from one opening to the next. Choosing a point or editing an
 * offset ends in RefreshTargetDialog, which recalculates the forecast and refreshes the form and
 * the map. The other open dialogs are hidden around the modal loop and come back when Run ends.
 */
#include "dialogs/task/target_dialog.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/core.h"
#include "dialogs/dialogs.h"
#include "dialogs/task/task_forecast.h"
#include "display/display.h"
#include "glide/glide.h"
#include "platform/desktop.h"
#include "ui/dialog.h"
#include "ui/ui.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr std::size_t kShownNameLength = 20;

/// Takes the open dialogs off the screen for as long as it lives.
class HiddenDialogs {
 public:
  // Notes only running forms that are visible now, so one that was already hidden stays hidden
  // afterwards.
  explicit HiddenDialogs(Desktop& desktop) : focused_(desktop.FocusedWindow()) {
    for (Window* window : desktop.Root().Children()) {
      const auto* form = dynamic_cast<WndForm*>(window);
      if (form && form->IsRunning() && form->IsVisible()) hidden_.push_back(window);
    }
    for (Window* window : hidden_) window->SetVisible(false);
  }
  HiddenDialogs(const HiddenDialogs&) = delete;

  ~HiddenDialogs() {
    for (Window* window : hidden_) window->SetVisible(true);
    if (!hidden_.empty() && focused_) focused_->SetFocus();
  }

 private:
  // Their modal loops enclose ours, so they outlive it.
  std::vector<Window*> hidden_;
  Window* focused_;
};

class TargetDialog {
 public:
  explicit TargetDialog(Dialogs& dialogs)
      : context_(dialogs.Context), task_(context_.Glide.Task), point_(dialogs.ReviewedTaskPoint) {}

  void Run() {
    form_ = LoadDialog(context_.Ui.Toolkit, "dlgTarget",
                       {
                           {"OnOKClicked", CloseForm{}},
                           {"OnTaskPointData", WhenChanged([this](DataField& field) { OnTaskPointData(field); })},
                           {"OnRangeData", LinkOffset(&TaskPoint::AatTargetOffsetRadius, 100)},
                           {"OnRadialData", LinkOffset(&TaskPoint::AatTargetOffsetRadial, 1)},
                       });
    if (!form_) return;

    ListRemainingPoints();
    SelectTargetPoint();
    // Made before ShowModal, while this form is not yet running, so that it is not hidden with the
    // others.
    const HiddenDialogs hidden(context_.Ui.Toolkit.Windows);
    form_->ShowModal();
    context_.Display.Map.View.SetTargetPan(false, 0);
  }

 private:
  void ListRemainingPoints() {
    DataField& choices = form_->Field("prpTaskPoint");
    const auto task_data = task_.Lock();
    first_listed_ = task_data.State().ActiveTaskPoint.value_or(0);
    int after_listed = first_listed_;
    // Stops at the first place without a waypoint. With point 2 active and points up to 4 set, the
    // choices are 2, 3 and 4, and reviewing point 3 means choice 1.
    for (; const WaypointRecord* waypoint = task_.WaypointAt(after_listed); ++after_listed) {
      choices.AddEnumText(fmt::format("{} {}", after_listed, FirstCharacters(waypoint->Name, kShownNameLength)));
    }
    // A point beyond a gap in the task could be reviewed but not chosen.
    if (point_ < first_listed_ || point_ >= after_listed) point_ = first_listed_;
    choices.Set(point_ - first_listed_);
  }

  void OnTaskPointData(const DataField& field) {
    point_ = std::clamp(first_listed_ + field.GetAsInteger(), 0, kMaxTaskPoints - 1);
    SelectTargetPoint();
  }

  // The callbacks read point_ at each call, so they follow the pilot from point to point. A radius
  // offset of 0.25 with factor 100 is shown as 25 and stored as 25 / 100.
  DataAccessCallback LinkOffset(double TaskPoint::*offset, double factor) {
    const auto load = [=, this] {
      const auto task_data = task_.Lock();
      return task_data.State().TaskPoints[point_].*offset * factor;
    };
    const auto store = [=, this](double shown) {
      {
        // Let go before the refresh, since RecalculateForecast has to be called without a lock.
        auto task_data = task_.Lock();
        task_data.State().TaskPoints[point_].*offset = shown / factor;
      }
      RefreshTargetDialog();
    };
    return LinkValue(load, store);
  }

  void SelectTargetPoint() {
    if (task_.IsValidTaskPoint(point_)) context_.Display.Map.View.SetTargetPan(true, point_);
    RefreshTargetDialog();
  }

  void RefreshTargetDialog() {
    RecalculateForecast(context_).Show(*form_, context_.Core.Units);
    // The start and the last point get no offset controls: with points 0 to 4 in an area task,
    // they appear for 1 to 3.
    const bool has_area = task_.IsAreaTask() && point_ != 0 && task_.IsValidTaskPoint(point_ + 1);
    for (const char* name : {"prpRange", "prpRadial"}) {
      form_->Property(name).SetVisible(has_area);
      // Loads the value afresh, as the point may have changed.
      form_->Field(name).GetData();
    }
    context_.Display.Map.View.RefreshMap();
  }

  const DialogContext& context_;
  Task& task_;
  int& point_;
  /// The active point when the dialog opened; the task may advance under it.
  int first_listed_ = 0;
  std::unique_ptr<WndForm> form_;
};

}  // namespace

void ShowTargetDialog(Dialogs& dialogs) {
  if (dialogs.Context.Glide.Task.HasActivePoint()) TargetDialog(dialogs).Run();
}

}  // namespace orvane
