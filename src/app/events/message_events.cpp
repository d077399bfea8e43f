#include "app/events/handlers.h"
#include "app/layers.h"

namespace orvane {

void OnBeepEvent(Layers& layers, std::string_view) { layers.Core.Sound.PlayWarningBeep(); }

void OnClearAirspaceWarningsEvent(Layers& layers, std::string_view) {
  layers.Glide.AirspaceWarnings.ClearAirspaceWarningMarks();
}

void OnClearStatusMessagesEvent(Layers& layers, std::string_view) { layers.Core.Messages.ClearMessages(); }

void OnPlaySoundEvent(Layers& layers, std::string_view parameter) {
  layers.Core.Sound.PlaySoundResource(std::string(parameter));
}

void OnRepeatStatusMessageEvent(Layers& layers, std::string_view) { layers.Core.Messages.RepeatMessage(); }

void OnStatusMessageEvent(Layers& layers, std::string_view parameter) {
  layers.Core.Messages.ShowStatusMessage(parameter);
}

}  // namespace orvane
