// Makes a data folder of a made-up soaring site: the demo that ./run opens, or a crowded one for flight_bench.

#include <fmt/core.h>

#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "platform/files.h"
#include "site/sites.h"

int main(int argc, char** argv) {
  const std::string_view kind = argc == 3 ? argv[1] : "";
  if (kind != "demo" && kind != "heavy" && kind != "heavy10") {
    fmt::print(stderr, "usage: make_site demo|heavy|heavy10 NEW_FOLDER\n");
    return EXIT_FAILURE;
  }
  try {
    const std::string folder = argv[2];
    if (!orvane::ListFolder(folder).empty()) throw std::runtime_error(folder + " is not empty");
    kind == "demo" ? orvane::WriteDemoSite(folder) : orvane::WriteHeavySite(folder, kind == "heavy" ? 1 : 10);
    return EXIT_SUCCESS;
  } catch (const std::runtime_error& error) {
    fmt::print(stderr, "make_site: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
