#pragma once

namespace orvane {

struct Layers;
struct SettingsChangedFlags;

/// Loads the files of the site that `changed` names, at start-up and after a settings change. Each loader reads its
/// file off the locks and swaps the result in under them for a moment, so the receive, calculation and logging
/// threads go on while a file loads or a question waits; what they see until the swap is the old data. Other waypoint
/// files clear the task; when the same ones are read again, it is kept. Main thread.
void LoadSite(Layers& layers, SettingsChangedFlags changed);

/// Tells the pilot, once, which files named by the settings the loads since the last call could not use, and why.
void TellUnusableFiles(Layers& layers);

/// The configuration dialog between the two steps below, unless the settings are locked in flight.
void OpenSystemSettings(Layers& layers);

/// Stops the map while the configuration dialog is open, and forgets earlier changes.
void BeginSettingsChange(Layers& layers);

/// Reloads the files whose settings have changed since then, and lets the map go on.
void ApplySettingsChanges(Layers& layers);

}  // namespace orvane
