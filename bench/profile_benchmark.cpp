#include <benchmark/benchmark.h>

#include <iterator>
#include <string>
#include <vector>

#include "core/profiles.h"
#include "core/settings_key.h"
#include "support/temp_folder.h"
#include "support/test_core.h"

namespace orvane {
namespace {

// A profile with this many distinct names, as a file grows when it is shared from computer to computer.
std::string ProfileOfDistinctNames(std::int64_t count) {
  std::string text;
  for (std::int64_t i = 0; i < count; ++i) {
    const std::string name = "Setting" + std::to_string(i);
    text += i % 2 ? name + "=" + std::to_string(i) + "\r\r\n" : name + "=\"file" + std::to_string(i) + ".txt\"\r\r\n";
  }
  return text;
}

void ImportProfileOfDistinctNames(benchmark::State& state) {
  const TempFolder folder;
  const std::string path = folder.Write("pilot.prf", ProfileOfDistinctNames(state.range(0)));
  for (auto _ : state) {
    SettingsKey key(folder.Path("settings"));
    ImportProfileFile(key, path);
    benchmark::DoNotOptimize(key.ReadRegistryDword("Setting1"));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(ImportProfileOfDistinctNames)
    ->RangeMultiplier(4)
    ->Range(1250, 20'000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// What a start and a stop do with the profile: import it, read every setting, write the key and both files.
void RestoreAndStoreLargeProfile(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    TestCore core;
    core.WriteData("orvane-registry.prf", ProfileOfDistinctNames(state.range(0)));
    state.ResumeTiming();
    core.Profiles.RestoreRegistry();
    core.Profiles.StoreRegistry();
    core.SettingsWriter.WriteNow();
  }
}
BENCHMARK(RestoreAndStoreLargeProfile)->Arg(20'000)->Unit(benchmark::kMillisecond);

// The files of a site are loaded in one batch of changed settings: the loading marker names them while they load, and
// the whole key is written once, after they have loaded.
void LoadSiteFileSettingsBesideLargeProfile(benchmark::State& state) {
  TestCore core;
  core.WriteData("orvane-registry.prf", ProfileOfDistinctNames(state.range(0)));
  core.Profiles.RestoreRegistry();
  Settings& settings = core.Settings;
  const FileSetting* const site[] = {
      &settings.TerrainFile,  &settings.WPFile,       &settings.AdditionalWPFile,      &settings.AirfieldFile,
      &settings.TopologyFile, &settings.AirspaceFile, &settings.AdditionalAirspaceFile};
  int batch = 0;
  for (auto _ : state) {
    const std::string choice = std::to_string(++batch % 2);
    for (const FileSetting* file : site) file->SavePath(core.Folder.GetDataPath(std::string(file->Name()) + choice));
    {
      const auto loading = core.SettingsWriter.MarkWhileLoading(std::vector(std::begin(site), std::end(site)));
      for (const FileSetting* file : site) file->Load([](const std::string&) { return true; });
    }
    core.SettingsWriter.WriteNow();
  }
}
BENCHMARK(LoadSiteFileSettingsBesideLargeProfile)->Arg(20'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane
