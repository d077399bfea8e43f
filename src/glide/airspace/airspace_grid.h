#pragma once

#include <vector>

#include "glide/airspace/airspace.h"

namespace orvane {

/// Finds the airspaces whose bounds meet a rectangle without a pass over them all: each airspace is listed in the
/// cells of a grid of longitude and latitude that its bounds cover, with cells about the size of a typical airspace.
/// Holds ids only, at most a few for each airspace. Never changed once built, so any thread may read it.
class AirspaceGrid {
 public:
  AirspaceGrid() = default;
  explicit AirspaceGrid(const AirspaceList& airspaces);

  /// Replaces `found` with the ids, ascending, of the airspaces of `airspaces` whose bounds meet `area` as
  /// BoundsOverlap has it. `airspaces` is the list that the grid was built from, or one with the same bounds in the
  /// same order (as another QNH gives).
  void FindOverlapping(const AirspaceList& airspaces, const ScreenBounds& area, std::vector<int>& found) const;

 private:
  struct Axis {
    double Origin = 0;
    double End = 0;
    double CellSize = 1;
    int Cells = 1;

    /// Monotonic in the value, so that a point shared by two intervals lies in a cell that both of them cover.
    int CellOf(double value) const;
  };

  void Fill(const AirspaceList& airspaces);
  /// Adds the ids listed in the cells that `area` covers once shifted by `shift` degrees of longitude, and counts
  /// the lists; false, having added nothing, when they are too many.
  bool Collect(const ScreenBounds& area, double shift, std::vector<int>& found, int& lists) const;

  std::size_t listed_ = 0;
  bool unbounded_ = false;

  Axis longitude_;
  Axis latitude_;
  /// Cell (column + row x columns) lists the ids from starts_[cell] up to starts_[cell + 1] of ids_, ascending.
  std::vector<int> starts_;
  std::vector<int> ids_;
};

}  // namespace orvane
