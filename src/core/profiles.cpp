#include "core/profiles.h"

#include <fmt/core.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "core/data_folder.h"
#include "core/settings.h"
#include "core/settings_key.h"
#include "core/startup_log.h"
#include "platform/files.h"
#include "util/encoding.h"
#include "util/line_reader.h"
#include "util/text.h"

namespace orvane {
namespace {

/// A setting whose change needs a file loaded again, by the load that it needs.
struct SiteChoice {
  bool SettingsChangedFlags::*Reload;
  std::string Value;

  bool operator==(const SiteChoice&) const = default;
};

std::vector<SiteChoice> SiteChoices(const Settings& settings) {
  using Flags = SettingsChangedFlags;
  const auto number = [](double value) { return std::to_string(value); };
  return {
      {&Flags::MapFile, settings.MapFile.Path()},
      {&Flags::WaypointFiles, settings.WPFile.Path()},
      {&Flags::WaypointFiles, settings.AdditionalWPFile.Path()},
      {&Flags::WaypointFiles, number(settings.WaypointsOutOfRange.Number())},
      {&Flags::AirfieldFile, settings.AirfieldFile.Path()},
      {&Flags::AirspaceFiles, settings.AirspaceFile.Path()},
      {&Flags::AirspaceFiles, settings.AdditionalAirspaceFile.Path()},
      {&Flags::TerrainFile, settings.TerrainFile.Path()},
      {&Flags::TopologyFile, settings.TopologyFile.Path()},
      {&Flags::Polar, number(settings.Polar.Number())},
      {&Flags::Polar, settings.PolarFile.Path()},
  };
}

void ImportValue(SettingsKey& key, const KeyValue& line) {
  if (line.Value.starts_with('"')) {
    const std::string_view quoted = line.Value.substr(1);
    // Up to the last quote, since the writer leaves the quotes inside a text as they are.
    const std::string_view text = quoted.substr(0, quoted.rfind('"'));
    // A line cut short after its opening quote is damaged, and must not empty the value.
    if (!text.empty() || quoted.starts_with('"')) key.WriteRegistryString(line.Key, text);
  } else if (const auto number = ParseInt(line.Value)) {
    key.WriteRegistryDword(line.Key, *number);
  }
}

}  // namespace

ProfileImport ImportProfileFile(SettingsKey& key, std::string_view path) {
  // Room for what the names read between two checks may add, and the pool block that one of them may open.
  constexpr std::uint64_t kRoomForReading = 2 << 20;
  constexpr int kLinesBetweenChecks = 1024;
  auto reader = LineReader::Open(path);
  if (!reader) return ProfileImport::Unreadable;
  // Every line may be a new name; sizing the key for them at once keeps a large profile from regrowing it.
  key.Reserve(reader->LineCount());
  const std::size_t held_before = key.BytesHeld();
  const std::uint64_t budget = MemoryForRecords(reader->ByteCount(), kRoomForReading);
  while (const auto line = reader->ReadLine()) {
    if (reader->LineNumber() % kLinesBetweenChecks == 0 &&
        key.BytesHeld() - held_before + reader->BytesHeld() > budget) {
      return ProfileImport::CutShort;
    }
    if (const auto value = SplitKeyValue(*line)) ImportValue(key, *value);
  }
  return ProfileImport::Whole;
}

bool ExportProfileFile(FileLayer& files, const SettingsKey& key, std::string_view path) {
  std::string text;
  key.ForEachValue([&](const SettingsKey::EntryView& entry) {
    if (const auto* number = std::get_if<std::int32_t>(&entry.Value)) {
      fmt::format_to(std::back_inserter(text), "{}={}", entry.Name, *number);
    } else {
      fmt::format_to(std::back_inserter(text), "{}=\"{}\"", entry.Name, std::get<std::string_view>(entry.Value));
    }
    text += "\r\r\n";  // The second CR belongs to the format.
  });
  return files.ReplaceFile(path, EncodeText(text));
}

Profiles::Profiles(const DataFolder& folder, FileLayer& files, Settings& settings, SettingsChangedFlags& changed,
                   StartupLog& log)
    : folder_(folder),
      files_(files),
      settings_(settings),
      changed_(changed),
      log_(log),
      default_path_(folder.GetDataPath("orvane-registry.prf")),
      chosen_path_(default_path_) {}

void Profiles::RestoreRegistry() {
  settings_.Key().WriteRegistryDword("OVV", 1);
  log_.WriteStartupLog("Restore registry");
  Import(default_path_);
  Import(chosen_path_);
  ReadSettings();
}

void Profiles::StoreRegistry() {
  log_.WriteStartupLog("Store registry");
  if (chosen_path_ != default_path_) SaveOwnProfile(chosen_path_);
  SaveOwnProfile(default_path_);
}

// A profile of the data folder, which the start-up dialog lists, is written only inside the folder, whatever links it
// holds; one that the pilot named elsewhere is written as he named it.
bool Profiles::SaveOwnProfile(const std::string& path) {
  if (!path.starts_with(folder_.GetDataPath() + '/')) return SaveProfile(path);
  const auto inside = folder_.ResolveInside(path);
  return inside && SaveProfile(*inside);
}

bool Profiles::LoadProfile(std::string_view path) {
  const std::vector<SiteChoice> before = SiteChoices(settings_);
  if (Import(path) == ProfileImport::Unreadable) return false;
  ReadSettings();
  const std::vector<SiteChoice> after = SiteChoices(settings_);
  for (std::size_t choice = 0; choice < after.size(); ++choice) {
    if (after[choice] != before[choice]) changed_.*after[choice].Reload = true;
  }
  return true;
}

ProfileImport Profiles::Import(std::string_view path) {
  const ProfileImport read = ImportProfileFile(settings_.Key(), path);
  if (read == ProfileImport::CutShort) {
    log_.WriteStartupLog(fmt::format("Profile read in part, its names would take more than twice its size: {}", path));
  }
  return read;
}

bool Profiles::SaveProfile(std::string_view path) { return ExportProfileFile(files_, settings_.Key(), path); }

void Profiles::ReadSettings() {
  log_.WriteStartupLog("Read registry settings");
  settings_.ReadRegistrySettings();
}

}  // namespace orvane
