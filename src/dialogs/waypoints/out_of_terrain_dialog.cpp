/*
 * Asks a question about a waypoint with four possible answers and returns the one chosen. Each
 * button closes the form with the number of its answer, which the end of the function turns back
 * into the enum.
 */
#include "dialogs/waypoints/out_of_terrain_dialog.h"

#include "dialogs/dialog_context.h"
#include "ui/dialog.h"
#include "ui/ui.h"

namespace orvane {

OutOfTerrainAnswer ShowWaypointOutOfTerrainDialog(const DialogContext& context, std::string_view text) {
  const auto answer = [](OutOfTerrainAnswer result) { return CloseForm{static_cast<int>(result)}; };
  const auto form = LoadDialog(context.Ui.Toolkit, "dlgWaypointOutOfTerrain",
                               {
                                   {"OnYesClicked", answer(OutOfTerrainAnswer::Yes)},
                                   {"OnNoClicked", answer(OutOfTerrainAnswer::No)},
                                   {"OnYesAllClicked", answer(OutOfTerrainAnswer::YesAll)},
                                   {"OnNoAllClicked", answer(OutOfTerrainAnswer::NoAll)},
                               });
  // Without a form nobody was asked, so the caller gets none of the four button answers.
  if (!form) return OutOfTerrainAnswer::Closed;

  WndFrame& frame = form->Frame("frmWaypointOutOfTerrainText");
  frame.SetCaption(text);
  frame.SetCaptionStyle({.Horizontal = Align::Centre});
  return static_cast<OutOfTerrainAnswer>(form->ShowModal());
}

}  // namespace orvane
