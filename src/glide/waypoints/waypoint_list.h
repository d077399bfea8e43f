#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "glide/waypoints/waypoint.h"

namespace orvane {

/// All waypoints. Each keeps its index until the list is freed.
///
/// Guarded by the task-data lock, which the caller takes. Only the main thread changes the list, so it may read
/// without the lock.
class WaypointList {
 public:
  using Filter = std::function<bool(const WaypointRecord&)>;

  int WaypointCount() const { return static_cast<int>(records_.size()); }
  bool IsValidWaypoint(std::optional<int> index) const { return index >= 0 && index < WaypointCount(); }
  /// Null for an index that is not valid.
  const WaypointRecord* Find(std::optional<int> index) const {
    return IsValidWaypoint(index) ? &records_[*index] : nullptr;
  }
  const WaypointRecord& operator[](int index) const { return records_[index]; }
  auto begin() const { return records_.begin(); }
  auto end() const { return records_.end(); }

  /// Appends, and returns the new index. References to other records may not survive it.
  int AllocateWaypoint(WaypointRecord record);
  /// Makes room for this many more, so that a big file does not make the list grow by doubling.
  void Reserve(std::size_t more);
  /// The way to edit or delete a waypoint. An index that is not valid is ignored.
  void Replace(int index, WaypointRecord record);
  void Clear();

  /// The first of the nearest waypoints that are closer than `range`. The map passes what it shows as `wanted`.
  std::optional<int> NearestWaypointIndex(GeoPoint position, double range, const Filter& wanted = {}) const;
  /// At most `count` airports and landpoints, nearest first.
  std::vector<int> NearestLandables(GeoPoint position, std::size_t count) const;
  /// The indices, in order, of the waypoints strictly inside.
  std::vector<int> WaypointsInBounds(const ScreenBounds& bounds) const;

  /// The waypoint that a record from a task file stands for: by name and position, else name, else position.
  std::optional<int> MatchStoredWaypoint(const WaypointRecord& stored) const;

 private:
  /// What the searches read of a waypoint, packed so that they run through memory quickly and without trigonometry.
  struct SearchKey {
    explicit SearchKey(GeoPoint position, bool landable = false);
    /// Grows with the distance along the great circle.
    double SquaredChordTo(const SearchKey& other) const;

    double X, Y, Z;  ///< On the unit sphere.
    bool Landable;
  };

  std::vector<WaypointRecord> records_;
  std::vector<SearchKey> keys_;
};

}  // namespace orvane
