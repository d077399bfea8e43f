#include <benchmark/benchmark.h>

#include <string>

#include "core/profiles.h"
#include "platform/settings_key.h"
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
  }
}
BENCHMARK(RestoreAndStoreLargeProfile)->Arg(20'000)->Unit(benchmark::kMillisecond);

// Each file that is loaded blanks its setting on the disk first, so the whole key is written twice for it.
void LoadFileSettingBesideLargeProfile(benchmark::State& state) {
  TestCore core;
  core.WriteData("orvane-registry.prf", ProfileOfDistinctNames(state.range(0)));
  core.Profiles.RestoreRegistry();
  for (auto _ : state) {
    core.Settings.StatusFile.SavePath(core.Folder.GetDataPath("status.txt"));
    core.Settings.StatusFile.Load([](const std::string&) { return true; });
  }
}
BENCHMARK(LoadFileSettingBesideLargeProfile)->Arg(20'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane
