#pragma once

namespace orvane {

struct DialogContext;

/// Switches the Vega's spoken messages on and off.
void ShowVoiceDialog(const DialogContext& context);

}  // namespace orvane
