#include "app/events/handlers.h"
#include "app/events/words.h"
#include "app/layers.h"

namespace orvane {
namespace {

using DialogOpener = void (*)(Layers&);

const Words<DialogOpener> kSetupDialogs = {};

}  // namespace

void OnSetupEvent(Layers& layers, std::string_view parameter) {
  if (const auto open = FindWord(kSetupDialogs, parameter)) (*open)(layers);
}

}  // namespace orvane
