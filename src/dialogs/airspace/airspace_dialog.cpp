/*
 * Lists the airspace classes and lets the pilot change either the mode or the fill of the one
 * chosen. Run loads the form and wires its callbacks; PaintRow draws a row from the settings, and
 * Enter leads to Change, which writes through Save. Once the form has closed, changed_ decides
 * whether the registry is stored and the map refreshed.
 */
#include "dialogs/airspace/airspace_dialog.h"

#include "core/core.h"
#include "dialogs/airspace/airspace_class_captions.h"
#include "dialogs/airspace/airspace_pickers.h"
#include "dialogs/airspace/airspace_select_dialog.h"
#include "dialogs/dialog_context.h"
#include "display/display.h"
#include "display/map/airspace_style.h"
#include "ui/dialog.h"
#include "ui/ui.h"

namespace orvane {
namespace {

constexpr int kCaptionColumn = 2;
constexpr int kWarnColumn = 100;
constexpr int kDisplayColumn = 150;
/// Off, display, warning, both.
constexpr int kClassModes = 4;

class AirspaceDialog {
 public:
  AirspaceDialog(const DialogContext& context, AirspaceDialogMode mode)
      : context_(context), core_(context.Core), mode_(mode) {}

  void Run(LookupFilters& lookup_filters) {
    // The callbacks refer to this object and to the arguments of Run, so the form must not outlive
    // this call.
    const auto form = LoadDialog(context_.Ui.Toolkit, "dlgAirspace",
                                 {
                                     {"OnAirspacePaintListItem", [this](const ListRow& row) { PaintRow(row); }},
                                     {"OnAirspaceListInfo", [] { return Settings::kAirspaceClasses; }},
                                     {"OnCloseClicked", CloseForm{}},
                                     {"OnLookupClicked", [&] { ShowAirspaceSelectDialog(context_, lookup_filters); }},
                                 });
    if (!form) return;
    WndListFrame& list = form->List("frmAirspaceList");
    list.SetBorderKind(kBorderLeft);
    list.SetEnterCallback([&] { Change(core_.Settings.AirspaceClasses[list.ChosenItem().value_or(0)]); });
    list.ResetList();
    form->ShowModal();

    if (!changed_) return;
    core_.Profiles.StoreRegistry();
    core_.Messages.ShowStatusMessage("Configuration saved");
    context_.Display.Map.View.RefreshMap();
  }

 private:
  void PaintRow(const ListRow& row) const {
    const Translation& texts = core_.Translation;
    // The row number is the class number, and it indexes the settings and the captions alike.
    const AirspaceClassSettings& chosen = core_.Settings.AirspaceClasses[row.Item];
    row.DrawText(kCaptionColumn, kWarnColumn, texts.TranslateText(kAirspaceClassCaptions[row.Item]));
    // The sample takes the place of the two words, so this mode is done here.
    if (mode_ == AirspaceDialogMode::Colours) return PaintAirspaceSample(row, AirspaceBrush(chosen));
    if (chosen.IsWarned()) row.DrawText(kWarnColumn, kDisplayColumn, texts.TranslateText("Warn"));
    if (chosen.IsDisplayed()) row.DrawText(kDisplayColumn, texts.TranslateText("Display"));
  }

  void Change(AirspaceClassSettings& chosen) {
    // Each Enter moves one mode on and wraps after the last: 2 becomes 3, and 3 becomes 0.
    if (mode_ == AirspaceDialogMode::Switches)
      return Save(chosen.AirspaceMode, (chosen.AirspaceMode + 1) % kClassModes);
    // The two pickers open one after the other. Cancelling one gives no value, which Save ignores,
    // so the pilot can keep the colour and still change the pattern.
    Save(chosen.Colour, ShowAirspaceColoursDialog(context_));
    Save(chosen.Brush, ShowAirspacePatternsDialog(context_));
  }

  void Save(Setting<int>& setting, std::optional<int> value) {
    if (!value) return;
    setting.Save(*value);
    // Set even when the value picked equals the old one.
    changed_ = true;
  }

  const DialogContext& context_;
  Core& core_;
  const AirspaceDialogMode mode_;
  bool changed_ = false;
};

}  // namespace

void ShowAirspaceDialog(const DialogContext& context, AirspaceDialogMode mode, LookupFilters& lookup_filters) {
  AirspaceDialog(context, mode).Run(lookup_filters);
}

}  // namespace orvane
