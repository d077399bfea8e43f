/*
 * Shows the splash, the disclaimer and the list of profiles, and stores the profile picked. The
 * list is filled before the form is shown, because its length decides whether there is anything to
 * choose; with a single profile the function returns without showing the form.
 */
#include "dialogs/common/startup_dialog.h"

#include "core/core.h"
#include "dialogs/dialog_context.h"
#include "ui/dialog.h"
#include "ui/splash.h"
#include "ui/ui.h"

namespace orvane {
namespace {

constexpr std::string_view kDisclaimer =
    "Pilot assumes complete\r\nresponsibility to operate\r\nthe aircraft safely.\r\nMaintain effective lookout.\r\n";

/// The empty entry and two files.
constexpr int kFewestEntriesToChooseFrom = 3;

void OnSplashPaint(WndOwnerDrawFrame& frame, Canvas& canvas) { DrawSplash(canvas, frame.ClientRect()); }

}  // namespace

void ShowStartupDialog(const DialogContext& context) {
  Profiles& profiles = context.Core.Profiles;
  context.Core.Log.WriteStartupLog("Startup dialog");
  const auto form = LoadDialog(context.Ui.Toolkit, "dlgStartup", {{"OnSplashPaint", OnSplashPaint}});
  if (!form) return;

  form->CloseOn("cmdClose");
  form->SetCaption("Orvane: Version " + VersionText());
  if (auto* disclaimer = form->Find<WndProperty>("prpDisclaimer")) disclaimer->SetText(kDisclaimer);

  FillFiles(form->Property("prpProfile"), {"*.prf"}, profiles.ChosenPath());
  const auto* files = form->FindField<DataFieldFileReader>("prpProfile");
  if (files && files->GetNumFiles() < kFewestEntriesToChooseFrom) return;

  form->ShowModal();
  // An empty path leaves the present profile as it is. Otherwise the choice is taken however the
  // form was closed.
  if (files && !files->GetPathFile().empty()) profiles.Choose(files->GetPathFile());
}

}  // namespace orvane
