// fuzz_reader READER CORPUS_FOLDER [LIBFUZZER OPTIONS] fuzzes one reader, starting from its seeds.
// fuzz_reader READER FILE repeats a finding. Without arguments it lists the readers.

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>

#include "fuzz/mutator.h"
#include "fuzz/readers.h"
#include "platform/files.h"

using namespace orvane;

namespace {

// libFuzzer passes no context to its callbacks.
const FuzzedReader* chosen_reader = nullptr;

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(char* data, std::size_t size, std::size_t max_size);

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  const auto readers = FuzzedReaders();
  const auto reader = std::ranges::find(readers, *argc > 2 ? (*argv)[1] : "", &FuzzedReader::Name);
  if (reader == readers.end()) {
    for (const FuzzedReader& listed : readers) fmt::print("{}\n", listed.Name);
    std::exit(*argc == 1 ? EXIT_SUCCESS : EXIT_FAILURE);
  }
  chosen_reader = &*reader;

  if (const char* corpus = (*argv)[2]; FolderExists(corpus)) {
    int number = 0;
    for (const std::string& seed : reader->MakeSeeds()) ReplaceFile(fmt::format("{}/seed{}", corpus, ++number), seed);
  }
  (*argv)[1] = (*argv)[0];
  ++*argv;
  --*argc;
  return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(char* data, std::size_t size, std::size_t max_size, unsigned seed) {
  std::mt19937 random(seed);
  if (random() % 2 == 0) return LLVMFuzzerMutate(data, size, max_size);
  std::string bytes(data, size);
  Mutate(bytes, random);
  return bytes.copy(data, max_size);
}

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
  const std::string_view bytes(data, size);
  chosen_reader->Read(bytes);

  // The bytes themselves decide, so that a finding repeats.
  constexpr std::size_t kInputsPerProgram = 64;
  if (chosen_reader->ReadInProgram && std::hash<std::string_view>()(bytes) % kInputsPerProgram == 0) {
    chosen_reader->ReadInProgram(bytes);
  }
  return 0;
}
