#include "ui/ui.h"

#include "core/core.h"
#include "platform/desktop.h"

namespace orvane {
namespace {

ScreenLayout LayOutScreen(Core& core, Size client_size) {
  core.Log.WriteStartupLog("InfoBox geometry");
  const ScreenLayout layout = InitInfoBoxGeometry(client_size, core.Settings.InfoBoxGeometry);
  core.Settings.InfoBoxGeometry.Save(static_cast<int>(layout.InfoBoxGeometry));
  return layout;
}

}  // namespace

Ui::Ui(Core& core, Desktop& desktop)
    : Layout(LayOutScreen(core, desktop.Root().Bounds().Extent())),
      Fonts(InitialiseFonts(Layout)),
      Progress(desktop, Layout, Fonts, core.Translation) {}

}  // namespace orvane
