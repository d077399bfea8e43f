/*
 * Asks shapelib's on-disk quadtree for the shapes near an area and checks the answer against the
 * shapefile. An empty list is a valid answer, whereas no list at all tells the caller to search
 * without the index.
 */
#include "geodata/topology/quadtree_index.h"

#include <shapefil.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/files.h"

namespace orvane {
namespace {

struct TreeCloser {
  void operator()(SHPDiskTreeInfo* tree) const { SHPCloseDiskTree(tree); }
};
// The library allocates the result with malloc, so it must not be deleted.
struct Freer {
  void operator()(int* found) const { std::free(found); }
};

}  // namespace

std::optional<std::vector<int>> SearchQuadtreeIndex(std::string_view path, const ScreenBounds& area, int shape_count) {
  if (!FileExists(path)) return std::nullopt;
  const std::string name = NativePath(path);
  SAHooks hooks;
  SASetupDefaultHooks(&hooks);
  hooks.Error = [](const char*) {};
  const std::unique_ptr<SHPDiskTreeInfo, TreeCloser> tree(SHPOpenDiskTree(name.c_str(), &hooks));
  if (!tree) return std::nullopt;

  // The library expects four coordinates for each corner, x before y, so longitude comes first.
  // The two that are not used stay 0.
  double lowest[4] = {area.West, area.South, 0, 0};
  double highest[4] = {area.East, area.North, 0, 0};
  int count = 0;
  // Sorted, and not null when nothing was found: null is a damaged index.
  const std::unique_ptr<int, Freer> found(SHPSearchDiskTreeEx(tree.get(), lowest, highest, &count));
  if (!found) return std::nullopt;

  std::vector<int> shapes;
  shapes.reserve(count);
  for (int place = 0; place < count; ++place) {
    const int shape = found.get()[place];
    // An index of another shapefile, or a damaged one.
    if (shape < 0 || shape >= shape_count) return std::nullopt;
    // Duplicates lie side by side, so a look at the last one kept is enough: 3, 3, 7 gives 3, 7.
    if (shapes.empty() || shapes.back() != shape) shapes.push_back(shape);
  }
  return shapes;
}

}  // namespace orvane
