#include "dialogs/common/checklist_dialog.h"

#include "core/core.h"
#include "dialogs/dialog_context.h"
#include "ui/dialog.h"
#include "ui/ui.h"

namespace orvane {

void ShowChecklistDialog(const DialogContext& context, ChecklistMemory& lists) {
  if (!lists) lists = ReadChecklistFile(context.Core.Folder);
  if (lists->empty()) lists->emplace_back();

  Pager pager;
  const auto shown = [&]() -> const Checklist& { return (*lists)[pager.Current()]; };
  const auto form =
      LoadDialog(context.Ui.Toolkit, "dlgChecklist",
                 {
                     pager.NextCallback(),
                     pager.PreviousCallback(),
                     {"OnPaintDetailsListItem", [&](const ListRow& row) { row.DrawText(2, shown().Lines[row.Item]); }},
                     {"OnDetailsListInfo", [&] { return static_cast<int>(shown().Lines.size()); }},
                 });
  if (!form) return;

  form->CloseOn("cmdClose");
  pager.Start(*form, std::vector<Pager::Page>(lists->size()), Pager::Keys::DigitsAndArrows, 0, [&](int) {
    form->SetCaption(shown().Title.empty() ? context.Core.Translation.TranslateText("Checklist") : shown().Title);
    form->List("frmDetails").ResetList();
  });
  form->ShowModal();
}

}  // namespace orvane
