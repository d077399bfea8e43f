/*
 * Builds the long-lived objects of the user interface, beginning with the screen layout, from
 * which the fonts, the progress window and the toolkit are then made.
 */
#include "ui/ui.h"

#include "core/core.h"
#include "platform/desktop.h"

namespace orvane {
namespace {

ScreenLayout LayOutScreen(Core& core, Size client_size) {
  core.Log.WriteStartupLog("InfoBox geometry");
  const ScreenLayout layout = InitInfoBoxGeometry(client_size, core.Settings.InfoBoxGeometry);
  // The geometry in force may differ from the stored one, so it is saved before anything is built
  // on it.
  core.Settings.InfoBoxGeometry.Save(static_cast<int>(layout.InfoBoxGeometry));
  return layout;
}

}  // namespace

// Members are built in the order of their declaration, so Layout must stay ahead of the fonts.
// Animation gets a callback that reads the setting at each run, so `core` must outlive this
// object.
Ui::Ui(Core& core, Desktop& desktop)
    : Layout(LayOutScreen(core, desktop.Root().Bounds().Extent())),
      Fonts(InitialiseFonts(Layout)),
      DialogFonts(InitialiseDialogFonts(Layout)),
      Progress(desktop, Layout, Fonts, core.Translation),
      Animation(desktop, [&settings = core.Settings] { return settings.Animation.Get(); }),
      Input(Handlers, core.State, core.Events, core.Activity, core.Triggers.MapDirty),
      Toolkit{desktop,  Layout,        DialogFonts, core.Translation, core.Folder,
              Handlers, core.Activity, Animation,   core.Messages,    core.Triggers.MapDirty},
      Questions(Toolkit) {}

}  // namespace orvane
