#pragma once

#include "ui/dialog/message_box.h"
#include "ui/fonts.h"
#include "ui/input/event_handlers.h"
#include "ui/input/input_events.h"
#include "ui/progress_window.h"
#include "ui/screen_layout.h"
#include "ui/toolkit.h"
#include "ui/zoom_animation.h"

namespace orvane {

class Desktop;
struct Core;

/// The toolkit's long-lived objects. Each member may refer to those above it.
struct Ui {
  Ui(Core& core, Desktop& desktop);

  const ScreenLayout Layout;
  const orvane::Fonts Fonts;
  const orvane::Fonts DialogFonts;
  ProgressWindow Progress;
  ZoomAnimation Animation;

  EventHandlers Handlers;
  InputEvents Input;

  orvane::Toolkit Toolkit;
  MessageBox Questions;
};

}  // namespace orvane
