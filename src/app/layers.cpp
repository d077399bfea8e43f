#include "app/layers.h"

namespace orvane {

Layers::Layers(orvane::Core& core, orvane::Desktop& desktop)
    : Core(core),  //
      Desktop(desktop),
      Ui(core, desktop),
      Display(core, desktop, Ui) {}

}  // namespace orvane
