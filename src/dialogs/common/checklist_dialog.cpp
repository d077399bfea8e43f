/*
 * Shows the pilot's checklists, one to a page, with their lines wrapped to the width of the form.
 * Turning a page refills `rows`, from which the list's callbacks then take their count and text.
 */
#include "dialogs/common/checklist_dialog.h"

#include "core/core.h"
#include "dialogs/common/wrapped_rows.h"
#include "dialogs/dialog_context.h"
#include "ui/dialog.h"
#include "ui/ui.h"

namespace orvane {

void ShowChecklistDialog(const DialogContext& context, ChecklistMemory& lists) {
  // An empty result counts as read too, so a missing file is not looked for again while the caller
  // keeps `lists`.
  if (!lists) lists = ReadChecklistFile(context.Core.Folder);
  // Gives the pager one blank page, so that `shown` has a list to refer to.
  if (lists->empty()) lists->emplace_back();

  Pager pager;
  const auto shown = [&]() -> const Checklist& { return (*lists)[pager.Current()]; };
  // Declared before the form because its callbacks refer to it, as they do to the pager.
  std::vector<std::string> rows;
  const auto form =
      LoadDialog(context.Ui.Toolkit, "dlgChecklist",
                 {
                     pager.NextCallback(),
                     pager.PreviousCallback(),
                     {"OnPaintDetailsListItem", [&](const ListRow& row) { row.DrawText(2, rows[row.Item]); }},
                     {"OnDetailsListInfo", [&] { return static_cast<int>(rows.size()); }},
                 });
  if (!form) return;

  form->CloseOn("cmdClose");
  pager.Start(*form, std::vector<Pager::Page>(lists->size()), Pager::Keys::DigitsAndArrows, 0, [&](int) {
    form->SetCaption(shown().Title.empty() ? context.Core.Translation.TranslateText("Checklist") : shown().Title);
    const std::vector<std::string_view> lines(shown().Lines.begin(), shown().Lines.end());
    rows = WrapIntoRows(lines, form->Control("frmDetailsEntry"));
    // Comes after the new rows are in place, since the list asks for their number.
    form->List("frmDetails").ResetList();
  });
  form->ShowModal();
}

}  // namespace orvane
