/*
 * Shows the bearing and range of the teammate with the pilot's own code, and lets the pilot enter
 * the teammate's code. One refresh function fills the form before it opens, on each timer call and
 * after an entry, with a fresh copy of the derived data each time.
 */
#include "dialogs/flight/team_code_dialog.h"

#include "core/core.h"
#include "dialogs/common/text_entry_dialog.h"
#include "dialogs/dialog_context.h"
#include "glide/glide.h"
#include "ui/dialog.h"
#include "ui/ui.h"
#include "util/text.h"

namespace orvane {
namespace {

// A longer code of the pilot's own is cut to this length for display.
constexpr int kShownCodeLength = 5;
constexpr int kMaxCodeLength = 6;

void RefreshTeamCodeDialog(const DialogContext& context, WndForm& form) {
  const DerivedData derived = context.Core.Flight.CopyDerived();
  form.Field("prpBearing").Set(derived.TeammateBearing);
  SetQuantity(form.Field("prpRange"), context.Core.Units, QuantityKind::Distance, derived.TeammateRange);
  form.Property("prpCode").SetText(FirstCharacters(derived.TeamCode, kShownCodeLength));
  form.Button("cmdCode").SetCaption("Mate code: " + context.Glide.Team.TeammateCode());
}

void OnCodeClicked(const DialogContext& context) {
  TeamTracker& team = context.Glide.Team;
  // Blanks at the end of the entry are dropped before the code is stored.
  team.SetTeammateCode(TrimRight(ShowTextEntryDialog(context, team.TeammateCode(), kMaxCodeLength + 1)));
}

}  // namespace

void ShowTeamCodeDialog(const DialogContext& context) {
  const auto form = LoadDialog(context.Ui.Toolkit, "dlgTeamCode", {{"OnCloseClicked", CloseForm{}}});
  if (!form) return;

  const auto refresh = [&] { RefreshTeamCodeDialog(context, *form); };
  form->Button("cmdCode").SetOnClickNotify([&] {
    OnCodeClicked(context);
    // Puts the new code on the button without waiting for the timer.
    refresh();
  });
  refresh();
  form->SetTimerNotify(refresh);
  form->ShowModal();
}

}  // namespace orvane
