/*
 * Shows a help text in a modal form under a caption.
 */
#include "dialogs/common/help_dialog.h"

#include "dialogs/dialog_context.h"
#include "ui/dialog.h"
#include "ui/ui.h"

namespace orvane {

void ShowHelpDialog(const DialogContext& context, std::string_view caption, std::string_view text) {
  if (text.empty()) return;
  const auto form = LoadDialog(context.Ui.Toolkit, "dlgHelp", {{"OnCloseClicked", CloseForm{}}});
  if (!form) return;

  // The copy is needed because a literal and a `string_view` cannot be joined with `+`.
  form->SetCaption("Help: " + std::string(caption));
  form->Property("prpHelpText").SetText(text);
  form->ShowModal();
}

}  // namespace orvane
