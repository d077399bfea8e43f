#pragma once

#include <string>
#include <string_view>

namespace orvane {

class DataFolder;
class FileLayer;
class SettingsKey;
class StartupLog;
struct Settings;
struct SettingsChangedFlags;

enum class ProfileImport { Unreadable, Whole, CutShort };

/// Writes a profile's values into the key. A file of lines far shorter than real ones, whose names would take more
/// than twice its size in the key, is read only that far; a profile that adds less than 16 MiB is always read whole.
ProfileImport ImportProfileFile(SettingsKey& key, std::string_view path);

/// Replaces the file by all the values of the key, through `files`. False when that failed; the old file is then still
/// there.
bool ExportProfileFile(FileLayer& files, const SettingsKey& key, std::string_view path);

/// The default profile file and the one that the pilot chose, which carry the settings key from run to run and from
/// computer to computer. Main thread only.
class Profiles {
 public:
  /// The files are written through `files`.
  Profiles(const DataFolder& folder, FileLayer& files, Settings& settings, SettingsChangedFlags& changed,
           StartupLog& log);

  const std::string& ChosenPath() const { return chosen_path_; }
  void Choose(std::string_view path) { chosen_path_ = path; }

  /// Imports both files, the chosen one last, and reads the settings.
  void RestoreRegistry();
  /// Exports the key to both files. The key's own file is written by the SettingsWriter. A link in the data folder
  /// does not lead them out of it.
  void StoreRegistry();

  /// Imports any profile and reads the settings. The files that it names are not loaded: the changes that it makes to
  /// the settings that choose them are added to the flags.
  bool LoadProfile(std::string_view path);
  bool SaveProfile(std::string_view path);

 private:
  /// Notes in the start-up log a file that was read only in part.
  ProfileImport Import(std::string_view path);
  void ReadSettings();
  bool SaveOwnProfile(const std::string& path);

  const DataFolder& folder_;
  FileLayer& files_;
  Settings& settings_;
  SettingsChangedFlags& changed_;
  StartupLog& log_;
  const std::string default_path_;
  std::string chosen_path_;
};

}  // namespace orvane
