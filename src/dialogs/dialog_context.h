#pragma once

namespace orvane {

struct Core;
struct Display;
struct Geodata;
struct Glide;
struct Instruments;
struct Ui;

/// The layers that dialogs show and change. Dialogs belong to the main thread, and hold no lock while they are open.
struct DialogContext {
  orvane::Core& Core;
  orvane::Ui& Ui;
  orvane::Geodata& Geodata;
  orvane::Glide& Glide;
  orvane::Instruments& Instruments;
  orvane::Display& Display;
};

}  // namespace orvane
