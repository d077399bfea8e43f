/*
 * Stores points in a ring indexed by their running number, so adding one never moves the others.
 */
#include "glide/flight/snail_trail.h"

#include <algorithm>

namespace orvane {

void SnailTrail::AddSnailPoint(SnailPoint point) {
  const ScopedLock lock(mutex_);
  point.Number = added_++;
  ring_[point.Number % kCapacity] = point;
}

std::vector<SnailPoint> SnailTrail::Newest(int count) const {
  const ScopedLock lock(mutex_);
  const auto size = std::min<std::uint64_t>(added_, std::clamp(count, 0, kCapacity));
  std::vector<SnailPoint> points;
  points.reserve(size);
  // With 1003 points added and 5 wanted, numbers 998 to 1002 come from slots 998, 999, 0, 1 and 2.
  for (auto number = added_ - size; number < added_; ++number) points.push_back(ring_[number % kCapacity]);
  return points;
}

}  // namespace orvane
