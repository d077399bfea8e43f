#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/lock_order.h"
#include "util/geo_point.h"

namespace orvane {

struct SnailPoint {
  GeoPoint Position;
  double Time = 0;
  double Vario = 0;
  bool Circling = false;
  /// Counts up from 0 for the whole run, so that a point keeps its number while the trail moves on.
  std::uint64_t Number = 0;
};

/// Where the glider has been. Thread-safe, and may be used under any lock.
class SnailTrail {
 public:
  static constexpr int kCapacity = 1000;

  /// Numbers the point, and drops the oldest when the trail is full.
  void AddSnailPoint(SnailPoint point);

  /// At most `count` of the newest points, oldest first.
  std::vector<SnailPoint> Newest(int count = kCapacity) const;

 private:
  mutable PrivateMutex mutex_{"snail trail"};
  std::array<SnailPoint, kCapacity> ring_ GUARDED_BY(mutex_);
  std::uint64_t added_ GUARDED_BY(mutex_) = 0;
};

}  // namespace orvane
