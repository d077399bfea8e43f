#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "glide/contest/contest_trace.h"
#include "platform/lock_order.h"

namespace orvane {

class GlidePolar;
struct Settings;

/// Records the flight and finds its best route under the contest rules that the settings choose.
/// Thread-safe. An optimisation works on a copy, so recording goes on meanwhile.
class ContestOptimizer {
 public:
  static constexpr std::size_t kSavedBlockSize = 8888;

  explicit ContestOptimizer(const Settings& settings) : settings_(settings) {}

  /// True when the fix begins a new, lower start.
  bool AddFix(GeoPoint position, double altitude, double waypoint_bearing, double time);
  void ResetFlight();

  /// With `predict` a route may be completed by a final glide. A search that finds nothing leaves the last result.
  void Optimize(bool predict, const GlidePolar& polar);

  /// Under the rules now chosen.
  ContestResult GetResult() const;
  std::vector<ContestPoint> SnapshotPoints() const;

  /// The trace and the results as kSavedBlockSize bytes.
  std::string SaveBlock() const;
  /// False, with nothing changed, unless the block is whole and all its values are possible.
  bool RestoreBlock(std::string_view block);

 private:
  void BeginFlight(ContestState state) EXCLUDES(mutex_);

  const Settings& settings_;

  mutable PrivateMutex mutex_{"contest optimiser"};
  ContestState state_ GUARDED_BY(mutex_);
  int flight_number_ GUARDED_BY(mutex_) = 0;  // Tells a search that its flight has ended meanwhile.
  int previous_altitude_ GUARDED_BY(mutex_) = 0;
  int altitude_before_previous_ GUARDED_BY(mutex_) = 0;
};

}  // namespace orvane
