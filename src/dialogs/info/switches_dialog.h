#pragma once

namespace orvane {

struct DialogContext;

/// Follows the switch inputs that the vario reports.
void ShowSwitchesDialog(const DialogContext& context);

}  // namespace orvane
