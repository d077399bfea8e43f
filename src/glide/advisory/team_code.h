#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "platform/lock_order.h"
#include "util/geometry.h"

namespace orvane {

class EventQueue;
struct DerivedData;

/// A position, measured from the team's reference waypoint, in base 36: two digits of bearing, then the distance in
/// hundreds of metres.
std::string ComputeTeamCode(DistanceBearing from_reference);

/// From the teammate whose code this is to the aircraft. A character that is no digit counts as 0.
DistanceBearing ComputeTeammateFromCode(DistanceBearing own_from_reference, std::string_view code);

/// Keeps the pilot's own team code and the way to the teammate up to date.
class TeamTracker {
 public:
  explicit TeamTracker(EventQueue& events) : events_(events) {}

  /// These three are for any thread. Once a code that is not empty has been set, the teammate's code stays valid.
  void SetTeammateCode(std::string_view code);
  std::string TeammateCode() const;
  bool TeammateCodeValid() const;

  /// The steps of the calculation thread.
  static void ComputeOwnTeamCode(DistanceBearing from_reference, DerivedData& derived);
  void ComputeTeammatePosition(DistanceBearing from_reference, DerivedData& derived);

 private:
  EventQueue& events_;
  bool reached_ = false;

  mutable PrivateMutex mutex_{"team tracker"};
  std::string teammate_code_ GUARDED_BY(mutex_);
  bool teammate_code_valid_ GUARDED_BY(mutex_) = false;
};

}  // namespace orvane
