#include <benchmark/benchmark.h>

#include <random>

#include "core/units.h"
#include "dialogs/common/lookup_filters.h"

namespace orvane {
namespace {

std::vector<LookupItem> FiftyThousandWaypoints() {
  std::mt19937 random;
  std::vector<LookupItem> items(50'000);
  for (LookupItem& item : items) {
    for (int letter = 0; letter < 12; ++letter) item.Name += static_cast<char>('a' + random() % 26);
    item.Way = {random() % 1'000'000 * 1.0, random() % 360 * 1.0};
  }
  return items;
}

/// Once for each opening of the dialog.
void LookupSortByName(benchmark::State& state) {
  const std::vector<LookupItem> unsorted = FiftyThousandWaypoints();
  for (auto _ : state) {
    std::vector<LookupItem> items = unsorted;
    SortByName(items);
  }
}
BENCHMARK(LookupSortByName)->Unit(benchmark::kMillisecond);

/// One step of a filter. The widest distance lets everything pass, and all of it has to be sorted.
void LookupFilterStep(benchmark::State& state, LookupFilters filters) {
  const std::vector<LookupItem> items = FiftyThousandWaypoints();
  const Units units;
  for (auto _ : state) benchmark::DoNotOptimize(FilterItems(items, filters, units, 90));
}
BENCHMARK_CAPTURE(LookupFilterStep, Name, {.Name = 11})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LookupFilterStep, Heading, {.Direction = LookupFilters::kHeading})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LookupFilterStep, WidestDistance, {.Distance = 8})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane
