/*
 * Shows the on and off states of the switch inputs. A table ties each form field to a flag in
 * SwitchStates, and a single loop copies the flags into the fields, once before the form opens and
 * then on each timer call.
 */
#include "dialogs/info/switches_dialog.h"

#include "core/core.h"
#include "dialogs/dialog_context.h"
#include "ui/dialog.h"
#include "ui/ui.h"

namespace orvane {
namespace {

struct SwitchRow {
  std::string_view Property;
  // A pointer to a member, so that a row names a flag without being tied to one particular
  // SwitchStates object.
  bool SwitchStates::*IsOn;
};

// A further switch needs only a row here and a field of that name in the layout.
constexpr SwitchRow kSwitches[] = {
    {"prpAirbrakeExtended", &SwitchStates::AirbrakeExtended},
    {"prpFlapPositive", &SwitchStates::FlapPositive},
    {"prpFlapNeutral", &SwitchStates::FlapNeutral},
    {"prpFlapNegative", &SwitchStates::FlapNegative},
    {"prpGearExtended", &SwitchStates::GearExtended},
    {"prpAcknowledge", &SwitchStates::Acknowledge},
    {"prpRepeat", &SwitchStates::Repeat},
    {"prpSpeedCommand", &SwitchStates::SpeedCommand},
    {"prpUserSwitchUp", &SwitchStates::UserSwitchUp},
    {"prpUserSwitchMiddle", &SwitchStates::UserSwitchMiddle},
    {"prpUserSwitchDown", &SwitchStates::UserSwitchDown},
    {"prpVarioCircling", &SwitchStates::VarioCircling},
    {"prpFlapLanding", &SwitchStates::FlapLanding},
};

}  // namespace

void ShowSwitchesDialog(const DialogContext& context) {
  const auto form = LoadDialog(context.Ui.Toolkit, "dlgSwitches", {{"OnCloseClicked", CloseForm{}}});
  if (!form) return;

  const auto fill = [&] {
    // Copied once for each pass, so that all rows show the same moment.
    const SwitchStates switches = context.Core.Flight.CopySensor().Switches;
    for (const SwitchRow& row : kSwitches) form->Field(row.Property).Set(switches.*row.IsOn);
  };
  fill();
  form->SetTimerNotify(fill);
  form->ShowModal();
}

}  // namespace orvane
