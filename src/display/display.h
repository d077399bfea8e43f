#pragma once

#include "display/button_labels.h"
#include "display/map/moving_map.h"
#include "display/message_window.h"

namespace orvane {

class Desktop;
struct Core;
struct Ui;

/// What is on the screen while no dialog is open. Each member may refer to those above it.
struct Display {
  Display(Core& core, Desktop& desktop, Ui& ui, Geodata& geodata, Glide& glide);

  MovingMap Map;
  ButtonLabels Buttons;
  MessageWindow Messages;
};

}  // namespace orvane
