#pragma once

#include <string>

namespace orvane {

struct Dialogs;

struct ConfigurationMemory {
  int ConfigPageIndex = 0;
  /// Comes back when the polar type returns to the file.
  std::string RememberedPolarFile;
};

/// Saves what the pilot changed, however it is closed, and raises the flags of `SettingsChanged` for what must be
/// loaded again. That is left to the caller.
void ShowConfigurationDialog(Dialogs& dialogs);

}  // namespace orvane
