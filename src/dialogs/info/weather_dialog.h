#pragma once

namespace orvane {

struct DialogContext;

/// Chooses the forecast that the map shows in place of the terrain. Each change takes effect at once.
void ShowWeatherDialog(const DialogContext& context);

}  // namespace orvane
