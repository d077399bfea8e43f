#pragma once

namespace orvane {

struct Layers;

/// The configuration dialog between the two steps below, unless the settings are locked in flight.
void OpenSystemSettings(Layers& layers);

/// Stops the map while the configuration dialog is open, and forgets earlier changes.
void BeginSettingsChange(Layers& layers);

/// Reloads the files whose settings have changed since then, and lets the map go on.
void ApplySettingsChanges(Layers& layers);

}  // namespace orvane
