/*
 * Builds the shared objects and connects them by reference; those absent from the list, such as
 * Locks and Units, are default constructed in their declared places.
 */
#include "core/core.h"

#include <utility>

namespace orvane {

// Members are built in the order of their declaration, not of this list: Key must precede
// LoadingMarker, which calls Key.Path() at once.
Core::Core(Edition edition, std::string settings_path, std::string data_path, orvane::Clock& clock,
           orvane::Sound& sound, FileLayer& files)
    : Clock(clock),
      Sound(sound),
      Files(files),
      State(edition),
      Folder(std::move(data_path)),
      Log(Folder.GetDataPath(StartupLog::kFileName), Folder.GetDataPath()),
      Key(std::move(settings_path), files),
      LoadingMarker(Key.Path(), files),
      Settings(Key, Folder, LoadingMarker, Units),
      Profiles(Folder, files, Settings, SettingsChanged, Log),
      Flight(Locks),
      Messages(Settings, Translation, Clock, Sound),
      SettingsWriter(Key, LoadingMarker, Clock, Messages),
      Activity(Clock, Settings) {}

}  // namespace orvane
