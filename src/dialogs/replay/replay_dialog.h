#pragma once

namespace orvane {

struct DialogContext;

/// Chooses an IGC file, and starts, stops and paces its replay, which goes on when the dialog is closed.
void ShowLoggerReplayDialog(const DialogContext& context);

}  // namespace orvane
