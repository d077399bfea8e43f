#pragma once

#include "app/events/event_actions.h"
#include "core/core.h"
#include "dialogs/dialogs.h"
#include "display/display.h"
#include "geodata/geodata.h"
#include "glide/glide.h"
#include "instruments/instruments.h"
#include "platform/desktop.h"
#include "ui/ui.h"

namespace orvane {

/// Every layer of a program that has a window, connected to the others. Each member may refer to those above it.
struct Layers {
  Layers(orvane::Core& core, orvane::Desktop& desktop, Terrain::Scanning terrain_scanning);

  orvane::Core& Core;
  orvane::Desktop& Desktop;
  orvane::Ui Ui;
  orvane::Geodata Geodata;
  orvane::Glide Glide;
  orvane::Instruments Instruments;
  orvane::Display Display;
  orvane::Dialogs Dialogs;
  orvane::EventMemory EventMemory;
};

}  // namespace orvane
