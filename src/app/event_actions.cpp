#include "app/event_actions.h"

#include "app/layers.h"

namespace orvane {
namespace {

void Mode(Layers& layers, std::string_view name) {
  layers.Ui.Input.SetInputMode(name);
  layers.Core.Triggers.MapDirty.Wake();
}

void Exit(Layers& layers, std::string_view) {
  if (layers.Desktop.OnCloseRequest) layers.Desktop.OnCloseRequest();
}

struct EventAction {
  std::string_view Name;
  void (*Run)(Layers&, std::string_view parameter);
};

constexpr EventAction kActions[] = {
    {"Exit", Exit},
    {"Mode", Mode},
};

}  // namespace

void RegisterEventActions(Layers& layers) {
  for (const EventAction& action : kActions) {
    layers.Ui.Handlers.Register(action.Name,
                                [&layers, run = action.Run](std::string_view parameter) { run(layers, parameter); });
  }
}

}  // namespace orvane
