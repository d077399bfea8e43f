#pragma once

namespace orvane {

struct DialogContext;

/// Ballast, bugs, QNH and the forecast temperature. Each change takes effect at once.
void ShowBasicSettingsDialog(const DialogContext& context);

}  // namespace orvane
