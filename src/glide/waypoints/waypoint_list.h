#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/locks.h"
#include "glide/waypoints/waypoint.h"

namespace orvane {

/// All waypoints. Each keeps its index until the list is freed.
///
/// The names and comments of the listed records are borrowed from a character pool that the list owns and that only
/// grows, in blocks that never move: a record read through the list stays valid as long as the list, moving the list
/// keeps it valid, and a copy of a record owns its characters.
///
/// It has no lock of its own: the list in force is a `WaypointsInForce`.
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
  /// The way to edit or delete a waypoint; its details stay. An index that is not valid is ignored.
  void Replace(int index, WaypointRecord record);
  void Clear();
  /// Changes with every change of the list, so that what was worked out from an earlier list can tell.
  std::uint64_t Generation() const { return generation_; }

  /// A waypoint's airfield details, with CR LF after each line; empty for most. Valid until they are replaced or the
  /// list is freed.
  std::string_view Details(int index) const;
  /// Replaces them. An index that is not valid is ignored.
  void AttachDetails(int index, std::string details);

  /// What a waypoint takes at the least: its record and its search key.
  static constexpr std::size_t kLeastBytesPerWaypoint = 60;
  /// About what the waypoints and the character pool take in memory, so that a reader can keep a file's waypoints
  /// within a budget. The details are not counted.
  std::size_t BytesHeld() const;

  /// The first of the nearest waypoints that are closer than `range`. The map passes what it shows as `wanted`.
  std::optional<int> NearestWaypointIndex(GeoPoint position, double range, const Filter& wanted = {}) const;
  /// At most `count` airports and landpoints, nearest first, and of two as near the first listed. The first call after
  /// a change builds the tree that it searches, so even the main thread holds the task-data lock for it.
  std::vector<int> NearestLandables(GeoPoint position, std::size_t count) const;
  /// The indices, in order, of the waypoints strictly inside.
  std::vector<int> WaypointsInBounds(const ScreenBounds& bounds) const;

  /// The waypoint that a record from a task file stands for: by name and position, else name, else position.
  std::optional<int> MatchStoredWaypoint(const WaypointRecord& stored) const;

 private:
  /// What the searches read of a waypoint, packed so that they run through memory quickly and without trigonometry.
  /// Single precision ranks the candidates; those within its error of the best are decided in double precision.
  /// Whether it is landable is kept apart (landables_), so that a key has no padding.
  struct SearchKey {
    explicit SearchKey(GeoPoint position);

    float X, Y, Z;  ///< On the unit sphere.
  };
  /// A point on the unit sphere in full precision.
  struct UnitVector {
    explicit UnitVector(GeoPoint position);
    /// Grows with the distance along the great circle.
    double SquaredChordTo(const UnitVector& other) const;
    /// The same, from the single-precision key: never more than kKeyError from the exact chord.
    double SquaredChordTo(const SearchKey& key) const;

    double X, Y, Z;
  };

  /// The landables, halved again and again across the axis of the unit sphere along which they spread most, so that
  /// a search passes over the halves too far away. Node 1 holds them all; node n's halves are nodes 2n and 2n + 1.
  struct LandableTree {
    /// Around the keys of a node, in the keys' own precision.
    struct Box {
      std::array<float, 3> Low;
      std::array<float, 3> High;

      /// Never more than the squared chord from `from` to any key inside, as UnitVector::SquaredChordTo gives it.
      double SquaredChordFrom(const UnitVector& from) const;
    };
    struct Nearest;

    /// The landables' indices, each node's a run of them.
    std::vector<int> Order;
    std::vector<Box> Boxes;
    bool Built = false;
  };

  void BuildLandableTree() const;
  void SplitLandables(std::size_t node, std::size_t begin, std::size_t end) const;
  void SearchLandables(std::size_t node, std::size_t begin, std::size_t end, LandableTree::Nearest& nearest) const;

  /// Moves the name and comment of a record about to be listed into the pool. `old` is the record it replaces, whose
  /// characters are reused when they have not changed, so that attaching details does not grow the pool.
  void Pool(WaypointRecord& record, const WaypointRecord* old = nullptr);
  WaypointText Pool(const WaypointText& text);

  // Declared before the records, which borrow from it.
  std::vector<std::unique_ptr<char[]>> pool_blocks_;
  /// In the last block. An offset rather than a pointer, so that a list moved from holds nothing of its successor's.
  std::size_t pool_used_ = 0;

  std::vector<WaypointRecord> records_;
  std::uint64_t generation_ = 0;
  std::vector<SearchKey> keys_;
  /// The indices of the airports and landpoints in order, so that a search for them passes over no others.
  std::vector<int> landables_;
  /// Built for a search, and dropped by a change.
  mutable LandableTree tree_;
  /// By index: few waypoints have details, and a big file has millions without.
  std::unordered_map<int, WaypointText> details_;
};

/// The waypoint list in force, which the task, the calculations, the map and the dialogs share.
///
/// Only the main thread changes it, and only under the task-data lock, which every change requires. The other threads
/// read it under that lock; the main thread may read it without. The first search for landables after a change builds
/// the tree that it searches, so even the main thread holds the lock for NearestLandables.
class WaypointsInForce : private WaypointList {
 public:
  using WaypointList::begin;
  using WaypointList::BytesHeld;
  using WaypointList::Details;
  using WaypointList::end;
  using WaypointList::Find;
  using WaypointList::Generation;
  using WaypointList::IsValidWaypoint;
  using WaypointList::MatchStoredWaypoint;
  using WaypointList::NearestLandables;
  using WaypointList::NearestWaypointIndex;
  using WaypointList::operator[];
  using WaypointList::WaypointCount;
  using WaypointList::WaypointsInBounds;

  /// For what reads a list.
  const WaypointList& List() const { return *this; }

  /// Puts in force a list that was read apart.
  void Adopt(WaypointList&& list) REQUIRES(Locks::kTaskData) { WaypointList::operator=(std::move(list)); }
  int AllocateWaypoint(WaypointRecord record) REQUIRES(Locks::kTaskData) {
    return WaypointList::AllocateWaypoint(std::move(record));
  }
  void Replace(int index, WaypointRecord record) REQUIRES(Locks::kTaskData) {
    WaypointList::Replace(index, std::move(record));
  }
  void AttachDetails(int index, std::string details) REQUIRES(Locks::kTaskData) {
    WaypointList::AttachDetails(index, std::move(details));
  }
  void Clear() REQUIRES(Locks::kTaskData) { WaypointList::Clear(); }
};

}  // namespace orvane
