/*
 * Shows the voice settings as switches and saves those that differ once the form has closed. One
 * table of member pointers drives both the filling and the reading back, so a new setting needs an
 * entry there and a row of the matching name.
 */
#include "dialogs/vega/voice_dialog.h"

#include "core/core.h"
#include "dialogs/dialog_context.h"
#include "ui/dialog.h"
#include "ui/ui.h"

namespace orvane {
namespace {

/// The row of each is "prp" and the setting's name.
constexpr Setting<bool> Settings::*kVoiceSettings[] = {
    &Settings::VoiceClimbRate,        &Settings::VoiceTerrain,
    &Settings::VoiceWaypointDistance, &Settings::VoiceTaskAltitudeDifference,
    &Settings::VoiceMacCready,        &Settings::VoiceNewWaypoint,
    &Settings::VoiceInSector,         &Settings::VoiceAirspace,
};

}  // namespace

void ShowVoiceDialog(const DialogContext& context) {
  const auto form = LoadDialog(context.Ui.Toolkit, "dlgVoice", {{"OnCloseClicked", CloseForm{}}});
  if (!form) return;

  for (const auto member : kVoiceSettings) {
    const Setting<bool>& setting = context.Core.Settings.*member;
    form->Field("prp" + setting.Name()).Set(setting.Get());
  }
  form->ShowModal();

  // The result of the form is not looked at, so changes are kept whichever way it was closed.
  bool changed = false;
  for (const auto member : kVoiceSettings) {
    Setting<bool>& setting = context.Core.Settings.*member;
    const DataField* field = form->FindField("prp" + setting.Name());
    if (!field || field->GetAsBoolean() == setting.Get()) continue;
    setting.Save(field->GetAsBoolean());
    changed = true;
  }
  if (!changed) return;
  // Stored once, after all the changed settings are saved.
  context.Core.Profiles.StoreRegistry();
  context.Ui.Questions.Tell("Changes to configuration saved.", "");
}

}  // namespace orvane
