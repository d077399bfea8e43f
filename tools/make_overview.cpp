// Writes the overview of a JPEG 2000 terrain file beside it, to go into the map archive with it. Then even the first
// start with that map need not decode all of the terrain to open it.

#include <fmt/core.h>

#include <cstdlib>
#include <string>

#include "geodata/terrain/jp2_raster.h"
#include "geodata/terrain/kept_overview.h"

int main(int argc, char** argv) {
  const std::string terrain = argc == 2 ? argv[1] : "";
  const std::string overview = orvane::OverviewBeside(terrain);
  if (overview.empty()) {
    fmt::print(stderr, "usage: make_overview TERRAIN.jp2\n");
    return EXIT_FAILURE;
  }
  if (!orvane::Jp2TerrainRaster::WriteOverviewFile(terrain, overview)) {
    fmt::print(stderr, "make_overview: {} cannot be read as terrain or has a damaged tile, or {} cannot be written\n",
               terrain, overview);
    return EXIT_FAILURE;
  }
  fmt::print("{}\n", overview);
  return EXIT_SUCCESS;
}
