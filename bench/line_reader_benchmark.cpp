/*
 * Measures how the time to read a text line by line from a member of a zip archive grows with its
 * number of lines; the archive is built once, before the timing.
 */
#include <benchmark/benchmark.h>

#include "common/zip_writer.h"
#include "support/temp_folder.h"
#include "util/line_reader.h"

namespace orvane {
namespace {

void ReadLinesOfDeflatedMember(benchmark::State& state) {
  std::string text;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    text += std::to_string(i) + ",47:12.345N,008:54.321E," + std::to_string(i * 7919 % 3000) + "M,T,Turn point,\r\n";
  }
  const TempFolder folder;
  const std::string path = folder.Write("map.ovm", ZipWriter().Add("waypoints.ovw", text).Bytes()) + "/waypoints.ovw";

  for (auto _ : state) {
    // Opened afresh in each pass, because the inner loop reads the text to its end; the cost of
    // opening is thus part of the time.
    auto reader = LineReader::Open(path);
    while (auto line = reader->ReadLine(300)) benchmark::DoNotOptimize(line);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(ReadLinesOfDeflatedMember)
    ->RangeMultiplier(10)
    ->Range(1000, 100'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane
