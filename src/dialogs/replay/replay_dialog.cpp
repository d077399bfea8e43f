/*
 * Runs a modal form over the FlightReplay held by the instruments, whose buttons and rate field
 * act on it directly, while the file field is read only when the replay is started.
 */
#include "dialogs/replay/replay_dialog.h"

#include "dialogs/dialog_context.h"
#include "instruments/instruments.h"
#include "ui/dialog.h"
#include "ui/ui.h"

namespace orvane {
namespace {

class ReplayDialog {
 public:
  explicit ReplayDialog(FlightReplay& replay) : replay_(replay) {}

  void Run(Toolkit& toolkit) {
    // Both directions go straight to the replay, so a new rate is stored without a press of the
    // start button.
    const auto rate = LinkValue([this] { return replay_.ReplayTimeScale; },
                                [this](double scale) { replay_.ReplayTimeScale = scale; });
    form_ = LoadDialog(toolkit, "dlgLoggerReplay",
                       {
                           {"OnStopClicked", [this] { replay_.StopReplay(); }},
                           {"OnStartClicked", [this] { OnStartClicked(); }},
                           {"OnRateData", rate},
                           {"OnCloseClicked", CloseForm{}},
                       });
    if (!form_) return;
    FillFiles(form_->Property("prpIGCFile"), {"*.igc"}, replay_.GetReplayFileName());
    form_->ShowModal();
  }

 private:
  void OnStartClicked() {
    // Without such a field on the form, the name set earlier stays in use.
    if (const auto* files = form_->FindField<DataFieldFileReader>("prpIGCFile")) {
      replay_.SetReplayFileName(files->GetPathFile());
    }
    replay_.StartReplay();
  }

  FlightReplay& replay_;
  std::unique_ptr<WndForm> form_;
};

}  // namespace

void ShowLoggerReplayDialog(const DialogContext& context) {
  ReplayDialog(context.Instruments.Replay).Run(context.Ui.Toolkit);
}

}  // namespace orvane
