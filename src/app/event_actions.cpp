/*
 * Binds the names of input events to small functions that act on the program's layers.
 * RegisterEventActions wraps each entry of the table in a closure that adds the layers to the
 * event's parameter, so the registry needs to know nothing about them.
 */
#include "app/event_actions.h"

#include "app/layers.h"

namespace orvane {
namespace {

void Mode(Layers& layers, std::string_view name) {
  layers.Ui.Input.SetInputMode(name);
  layers.Core.Triggers.MapDirty.Wake();
}

void Exit(Layers& layers, std::string_view) {
  // Closing is left to the desktop's callback; while none is set, the event does nothing.
  if (layers.Desktop.OnCloseRequest) layers.Desktop.OnCloseRequest();
}

void SendNMEA(Layers& layers, std::string_view body) {
  // An event without a text sends nothing, here and on the two ports below.
  if (!body.empty()) layers.Instruments.Devices.SendToVario(body);
}

void SendNMEAPort1(Layers& layers, std::string_view body) {
  if (!body.empty()) layers.Instruments.Ports.SerialPort1SendNMEA(body);
}

void SendNMEAPort2(Layers& layers, std::string_view body) {
  if (!body.empty()) layers.Instruments.Ports.SerialPort2SendNMEA(body);
}

void TaskLoad(Layers& layers, std::string_view name) {
  layers.Glide.Task.LoadTaskFile(layers.Core.Folder.GetDataPath(name));
}

struct EventAction {
  std::string_view Name;
  void (*Run)(Layers&, std::string_view parameter);
};

constexpr EventAction kActions[] = {
    {"Exit", Exit},
    {"Mode", Mode},
    {"SendNMEA", SendNMEA},
    {"SendNMEAPort1", SendNMEAPort1},
    {"SendNMEAPort2", SendNMEAPort2},
    {"TaskLoad", TaskLoad},
};

}  // namespace

void RegisterEventActions(Layers& layers) {
  for (const EventAction& action : kActions) {
    // The closure holds layers by reference, so they must outlive the registered handlers; the
    // function pointer is copied.
    layers.Ui.Handlers.Register(action.Name,
                                [&layers, run = action.Run](std::string_view parameter) { run(layers, parameter); });
  }
}

}  // namespace orvane
