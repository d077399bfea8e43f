#include "glide/airspace/airspace_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace orvane {
namespace {

/// How many cells an airspace is listed in on average, at most: a grid that would need more gets larger cells.
constexpr std::int64_t kCellsPerAirspace = 4;
constexpr int kMostCellsPerAxis = 1024;
/// Cells beyond one for each airspace that a grid may have, so that a few airspaces still get a grid.
constexpr std::int64_t kFewCells = 16;
/// Enough to go from the smallest cell to the whole extent.
constexpr int kMostDoublings = 64;
/// A rectangle that covers more cells than this is answered by a pass over every airspace.
constexpr std::int64_t kMostCellsPerQuery = 64;

/// One side of a rectangle, whichever way round it was given: BoundsOverlap treats a rectangle given backwards as one
/// that meets only rectangles that cover it, and those share its low end.
struct Span {
  double Low;
  double High;
};

Span Longitudes(const ScreenBounds& bounds) {
  return {std::min(bounds.West, bounds.East), std::max(bounds.West, bounds.East)};
}

Span Latitudes(const ScreenBounds& bounds) {
  return {std::min(bounds.South, bounds.North), std::max(bounds.South, bounds.North)};
}

/// A rectangle with a side that is not a number meets none.
bool IsComparable(const ScreenBounds& bounds) {
  return !std::isnan(bounds.West) && !std::isnan(bounds.East) && !std::isnan(bounds.South) && !std::isnan(bounds.North);
}

/// The finite extent of some spans, and the median of their finite lengths.
struct Extent {
  double Low = 0;
  double High = 0;
  double MedianLength = 0;
  bool Unbounded = false;  ///< Some span reaches to infinity.
};

Extent Measure(const std::vector<Span>& spans) {
  Extent extent{.Low = INFINITY, .High = -INFINITY};
  std::vector<double> lengths;
  lengths.reserve(spans.size());
  for (const auto [low, high] : spans) {
    for (const double end : {low, high}) {
      if (std::isfinite(end)) {
        extent.Low = std::min(extent.Low, end);
        extent.High = std::max(extent.High, end);
      } else {
        extent.Unbounded = true;
      }
    }
    if (std::isfinite(high - low)) lengths.push_back(high - low);
  }
  if (extent.Low > extent.High) extent.Low = extent.High = 0;
  if (!lengths.empty()) {
    const auto middle = lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2);
    std::nth_element(lengths.begin(), middle, lengths.end());
    extent.MedianLength = *middle;
  }
  return extent;
}

}  // namespace

int AirspaceGrid::Axis::CellOf(double value) const {
  const double cell = std::floor((value - Origin) / CellSize);
  return static_cast<int>(std::clamp(cell, 0.0, static_cast<double>(Cells - 1)));
}

AirspaceGrid::AirspaceGrid(const AirspaceList& airspaces) : listed_(airspaces.size()) { Fill(airspaces); }

void AirspaceGrid::Fill(const AirspaceList& airspaces) {
  std::vector<int> ids;
  std::vector<Span> longitudes, latitudes;
  for (int id = 0; id < std::ssize(airspaces); ++id) {
    const ScreenBounds& bounds = airspaces[id].Bounds;
    if (!IsComparable(bounds)) continue;
    ids.push_back(id);
    longitudes.push_back(Longitudes(bounds));
    latitudes.push_back(Latitudes(bounds));
  }
  const Extent across = Measure(longitudes);
  const Extent up = Measure(latitudes);
  unbounded_ = across.Unbounded || up.Unbounded;

  // Cells about as large as a typical airspace, then larger until the lists take little memory.
  const auto cell_size = [](const Extent& extent) {
    return std::max(extent.MedianLength, (extent.High - extent.Low) / kMostCellsPerAxis);
  };
  const auto make_axis = [](const Extent& extent, double size) {
    const double length = extent.High - extent.Low;
    // Not a number when both are 0.
    const double wanted = std::ceil(length / size);
    const int cells = wanted > 1 ? static_cast<int>(std::min(wanted, 1.0 * kMostCellsPerAxis)) : 1;
    return Axis{extent.Low, extent.High, cells > 1 ? length / cells : 1, cells};
  };
  const auto entries = [&] {
    std::int64_t count = 0;
    for (std::size_t at = 0; at < ids.size(); ++at) {
      const std::int64_t columns = longitude_.CellOf(longitudes[at].High) - longitude_.CellOf(longitudes[at].Low) + 1;
      const std::int64_t rows = latitude_.CellOf(latitudes[at].High) - latitude_.CellOf(latitudes[at].Low) + 1;
      count += columns * rows;
    }
    return count;
  };
  const auto listed = static_cast<std::int64_t>(ids.size());
  double across_size = cell_size(across), up_size = cell_size(up);
  for (int doubled = 0; doubled < kMostDoublings; ++doubled, across_size *= 2, up_size *= 2) {
    longitude_ = make_axis(across, across_size);
    latitude_ = make_axis(up, up_size);
    const std::int64_t cells = std::int64_t{longitude_.Cells} * latitude_.Cells;
    if (cells == 1 || (cells <= listed + kFewCells && entries() <= kCellsPerAirspace * listed)) break;
  }

  // Counted, then placed, in the order of the ids, so that each cell's list is ascending.
  starts_.assign(static_cast<std::size_t>(longitude_.Cells) * latitude_.Cells + 1, 0);
  const auto for_each_cell = [&](std::size_t at, auto&& visit) {
    for (int row = latitude_.CellOf(latitudes[at].Low); row <= latitude_.CellOf(latitudes[at].High); ++row) {
      for (int column = longitude_.CellOf(longitudes[at].Low); column <= longitude_.CellOf(longitudes[at].High);
           ++column) {
        visit(static_cast<std::size_t>(column) + static_cast<std::size_t>(row) * longitude_.Cells);
      }
    }
  };
  for (std::size_t at = 0; at < ids.size(); ++at) for_each_cell(at, [&](std::size_t cell) { ++starts_[cell + 1]; });
  std::partial_sum(starts_.begin(), starts_.end(), starts_.begin());
  ids_.resize(starts_.back());
  std::vector<int> next(starts_.begin(), starts_.end() - 1);
  for (std::size_t at = 0; at < ids.size(); ++at)
    for_each_cell(at, [&](std::size_t cell) { ids_[next[cell]++] = ids[at]; });
}

void AirspaceGrid::FindOverlapping(const AirspaceList& airspaces, const ScreenBounds& area,
                                   std::vector<int>& found) const {
  found.clear();
  int lists = 0;
  bool every_one = airspaces.size() != listed_;
  for (const double shift : {0.0, -360.0, 360.0}) {
    if (!every_one) every_one = !Collect(area, shift, found, lists);
  }
  if (every_one) {
    found.resize(airspaces.size());
    std::iota(found.begin(), found.end(), 0);
  } else if (lists > 1) {
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
  }
  std::erase_if(found, [&](int id) { return !BoundsOverlap(area, airspaces[id].Bounds); });
}

bool AirspaceGrid::Collect(const ScreenBounds& area, double shift, std::vector<int>& found, int& lists) const {
  if (ids_.empty() || !IsComparable(area)) return true;
  // Shifted as BoundsOverlap shifts it.
  const Span across = Longitudes({area.West + shift, area.South, area.East + shift, area.North});
  const Span up = Latitudes(area);
  // Every airspace lies within the extent unless one reaches to infinity; those are listed in its edge cells.
  const bool outside = across.High < longitude_.Origin || across.Low > longitude_.End || up.High < latitude_.Origin ||
                       up.Low > latitude_.End;
  if (outside && !unbounded_) return true;

  const int west = longitude_.CellOf(across.Low), east = longitude_.CellOf(across.High);
  const int south = latitude_.CellOf(up.Low), north = latitude_.CellOf(up.High);
  if (std::int64_t{east - west + 1} * (north - south + 1) > kMostCellsPerQuery) return false;
  for (int row = south; row <= north; ++row) {
    for (int column = west; column <= east; ++column) {
      const std::size_t cell = static_cast<std::size_t>(column) + static_cast<std::size_t>(row) * longitude_.Cells;
      found.insert(found.end(), ids_.begin() + starts_[cell], ids_.begin() + starts_[cell + 1]);
      ++lists;
    }
  }
  return true;
}

}  // namespace orvane
