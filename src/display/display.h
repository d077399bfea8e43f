#pragma once

#include "display/button_labels.h"
#include "display/gauges/cdi_gauge.h"
#include "display/gauges/flarm_gauge.h"
#include "display/gauges/vario_gauge.h"
#include "display/infoboxes/info_box_hooks.h"
#include "display/infoboxes/info_boxes.h"
#include "display/map/moving_map.h"
#include "display/message_window.h"

namespace orvane {

class Desktop;
struct Core;
struct Instruments;
struct Ui;

/// What is on the screen while no dialog is open. Each member may refer to those above it, and a window lies in
/// front of them.
struct Display {
  Display(Core& core, Desktop& desktop, Ui& ui, Geodata& geodata, Glide& glide, Instruments& instruments);

  MovingMap Map;
  InfoBoxHooks BoxHooks;
  InfoBoxKeyActions KeyActions;
  InfoBoxes Boxes;
  CdiGauge Strip;
  VarioGauge Vario;
  FlarmGauge Radar;
  ButtonLabels Buttons;
  MessageWindow Messages;

 private:
  void ConnectMapAndPanel();
};

}  // namespace orvane
