#include <benchmark/benchmark.h>

#include <string>

#include "core/profiles.h"
#include "platform/settings_key.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

// A profile of many distinct names, as a pilot's file grows to over the years, read into a key that starts empty.
void ImportProfileOfDistinctNames(benchmark::State& state) {
  std::string text;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    const std::string name = "Setting" + std::to_string(i);
    text += i % 2 ? name + "=" + std::to_string(i) + "\r\r\n" : name + "=\"file" + std::to_string(i) + ".txt\"\r\r\n";
  }
  const TempFolder folder;
  const std::string path = folder.Write("pilot.prf", text);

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

}  // namespace
}  // namespace orvane
