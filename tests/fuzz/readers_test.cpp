#include "fuzz/readers.h"

#include <gtest/gtest.h>

#include "fuzz/mutator.h"
#include "support/scoped_variable.h"

namespace orvane {

void PrintTo(const FuzzedReader& reader, std::ostream* stream) { *stream << reader.Name; }

namespace {

using EveryReader = testing::TestWithParam<FuzzedReader>;

// The inputs are the same on every run. tools/fuzz searches for as long as it is told to.
TEST_P(EveryReader, SurvivesDamagedInput) {
  constexpr int kInputs = 100;
  // Every input has a home of its own, whose files are synced: in memory that costs nothing.
  const ScopedVariable homes("TMPDIR", "/dev/shm");
  const FuzzedReader& reader = GetParam();
  const Seeds seeds = reader.MakeSeeds();
  std::mt19937 random(1);
  for (int input = 1; input <= kInputs; ++input) {
    std::string bytes = seeds[input % seeds.size()];
    ASSERT_FALSE(bytes.empty());
    for (int change = 0; change <= input % 3; ++change) Mutate(bytes, random);
    reader.Read(bytes);
    if (reader.ReadInProgram && input == kInputs) reader.ReadInProgram(bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, EveryReader, testing::ValuesIn(FuzzedReaders().begin(), FuzzedReaders().end()),
                         [](const auto& row) { return std::string(row.param.Name); });

}  // namespace
}  // namespace orvane
