#pragma once

namespace orvane {

struct DialogContext;

/// A change acts at once on the wind in use, but only "Save" makes it a measurement and keeps it for the next start.
void ShowWindSettingsDialog(const DialogContext& context);

}  // namespace orvane
