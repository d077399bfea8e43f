#include "dialogs/airspace/airspace_warning_dialog.h"

#include <algorithm>
#include <utility>

#include "core/core.h"
#include "dialogs/airspace/airspace_warning_row.h"
#include "dialogs/dialog_context.h"
#include "glide/glide.h"
#include "platform/desktop.h"
#include "platform/resources.h"
#include "ui/dialog.h"
#include "ui/ui.h"

namespace orvane {
namespace {

/// News that was on the screen for less than this when the dialog closed has not been seen.
constexpr int kTimeToNoticeMs = 1000;

}  // namespace

/// One showing of the dialog. It works on a copy of the list, so that a button acknowledges what the pilot sees.
class AirspaceWarningView {
 public:
  explicit AirspaceWarningView(const DialogContext& context)
      : core_(context.Core), toolkit_(context.Ui.Toolkit), source_(context.Glide.AirspaceWarnings) {}

  void Run() {
    Load();
    list_ = &form_->List("frmAirspaceWarningList");
    list_->SetEmptyText(core_.Translation.TranslateText("No Warnings"));
    list_->SetEnterCallback([this] { EnterCursorRow(); });
    form_->SetLButtonUpNotify([this](Point) {
      if (list_->GetFocused()) EnterCursorRow();
      return false;
    });
    form_->SetTimerNotify([this] { Refresh(); });
    Refresh();
    toolkit_.Windows.Raise();
    form_->ShowModal();
  }

  bool IsOnTop() const { return form_ && toolkit_.Windows.ModalWindow() == form_.get(); }

  void ShowNews() {
    news_ms_ = core_.Clock.Milliseconds();
    Refresh();
  }

  bool HasUnseenNews() const { return news_ms_ && core_.Clock.Milliseconds() - *news_ms_ < kTimeToNoticeMs; }

 private:
  void Load() {
    const CallbackTable callbacks{
        {"OnAckClicked", [this] { Acknowledge(WarningLevel::Inside); }},
        {"OnAck1Clicked", [this] { Acknowledge(std::nullopt); }},
        {"OnAck2Clicked", [this] { Acknowledge(WarningLevel::WholeDay); }},
        {"OnEnableClicked", [this] { Acknowledge(WarningLevel::None); }},
        {"OnCloseClicked", CloseForm{}},
        {"OnAirspaceListItemPaint", [this](const ListRow& row) { PaintRow(row); }},
        {"OnAirspaceListInfo", [this] { return static_cast<int>(warnings_.size()); }},
    };
    form_ = LoadDialog(toolkit_, "dlgAirspaceWarning", callbacks);
    // A faulty layout of the pilot's own must not cost a warning.
    if (!form_) form_ = LoadDialogFromXml(toolkit_, callbacks, {}, FindResource("dlgAirspaceWarning.xml"));
  }

  std::vector<AirspaceWarning> CopyWarnings() const { return source_.CopyAirspaceWarnings(); }

  /// The cursor stays with its airspace, wherever that now is in the list.
  void Refresh() {
    const std::optional<int> cursor_id = IdOf(list_->ChosenItem());
    const std::vector<AirspaceWarning> before = std::exchange(warnings_, CopyWarnings());
    if (!PositionOf(entered_id_)) entered_id_.reset();
    if (!std::ranges::equal(before, warnings_, {}, &AirspaceWarning::Id, &AirspaceWarning::Id)) {
      list_->ResetList();
      list_->ChooseItem(PositionOf(cursor_id).value_or(0));
    }
    list_->Redraw();
    if (warnings_.empty()) form_->SetModalResult(kModalOk);
  }

  std::optional<int> IdOf(std::optional<int> position) const {
    return position ? std::optional(warnings_[*position].Id) : std::nullopt;
  }

  std::optional<int> PositionOf(std::optional<int> id) const {
    const auto found = std::ranges::find_if(warnings_, [&](const auto& warning) { return warning.Id == id; });
    return found == warnings_.end() ? std::nullopt : std::optional<int>(found - warnings_.begin());
  }

  /// The way to the buttons leads the cursor past the other rows, so Enter or a tap holds on to one.
  void EnterCursorRow() {
    entered_id_ = IdOf(list_->ChosenItem());
    list_->Redraw();
  }

  /// The row that is framed, and that the buttons act on.
  std::optional<int> Target() const { return entered_id_ ? PositionOf(entered_id_) : list_->ChosenItem(); }

  /// Without a level, the one that is shown: one that has risen since then still warns.
  void Acknowledge(std::optional<WarningLevel> level) {
    const std::optional<int> target = Target();
    if (!target) return;
    const AirspaceWarning& warning = warnings_[*target];
    source_.AcknowledgeAirspaceWarning(warning.Id, level.value_or(warning.Level));
    Refresh();
  }

  void PaintRow(const ListRow& row) const {
    AirspaceWarningRow(warnings_[row.Item], core_.Units, core_.Translation).Paint(row, row.Item == Target());
  }

  Core& core_;
  Toolkit& toolkit_;
  AirspaceWarningList& source_;
  std::unique_ptr<WndForm> form_;
  WndListFrame* list_ = nullptr;
  std::vector<AirspaceWarning> warnings_;
  std::optional<int> entered_id_;
  std::optional<std::int64_t> news_ms_;
};

void AirspaceWarningDialog::dlgAirspaceWarningInit() {
  listener_ = context_.Glide.AirspaceWarnings.AddAirspaceWarningListener(
      [this](AirspaceWarningEvent event, const AirspaceWarning*) { Listen(event); });
}

void AirspaceWarningDialog::dlgAirspaceWarningDeInit() {
  if (listener_) context_.Glide.AirspaceWarnings.RemoveAirspaceWarningListener(*listener_);
  listener_.reset();
}

bool AirspaceWarningDialog::AirspaceWarningsEmpty() const {
  return context_.Glide.AirspaceWarnings.CountAirspaceWarnings() == 0;
}

/// The request waits for the end of the pass, when the list has been sorted.
void AirspaceWarningDialog::Listen(AirspaceWarningEvent event) {
  using Event = AirspaceWarningEvent;
  if (event == Event::Added || event == Event::Removed || event == Event::Raised) pass_has_news_ = true;
  if (event == Event::PassFinished && std::exchange(pass_has_news_, false)) Request();
}

bool AirspaceWarningDialog::ShowAirspaceWarningDialog(bool force) {
  const bool wanted = requested_.Exchange(false) || force;
  if (!wanted || AirspaceWarningsEmpty()) return false;
  if (view_ && view_->IsOnTop()) {
    view_->ShowNews();
    return false;
  }

  // Where another dialog has covered the one that is open, a second goes on top of that.
  AirspaceWarningView view(context_);
  AirspaceWarningView* const covered = std::exchange(view_, &view);
  view.Run();
  view_ = covered;
  if (view.HasUnseenNews()) Request();
  return true;
}

}  // namespace orvane
