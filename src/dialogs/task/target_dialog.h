#pragma once

namespace orvane {

struct Dialogs;

/// Needs an active task point. Any other dialog is hidden meanwhile, so that the map can be seen.
void ShowTargetDialog(Dialogs& dialogs);

}  // namespace orvane
