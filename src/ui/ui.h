#pragma once

#include "ui/fonts.h"
#include "ui/progress_window.h"
#include "ui/screen_layout.h"

namespace orvane {

class Desktop;
struct Core;

/// The toolkit's long-lived objects. Each member may refer to those above it.
struct Ui {
  Ui(Core& core, Desktop& desktop);

  const ScreenLayout Layout;
  const orvane::Fonts Fonts;
  ProgressWindow Progress;
};

}  // namespace orvane
