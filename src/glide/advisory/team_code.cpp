/*
 * Turns a position relative to the reference waypoint into a short base 36 code, and a teammate's
 * code back into the way to that teammate. ComputeTeamCode and ComputeTeammateFromCode do the
 * arithmetic, and TeamTracker keeps the code entered and writes the results to the derived data.
 * The mutex guards the entered code and its validity, not the flag for having reached the
 * teammate, which belongs to the calculation.
 */
#include "glide/advisory/team_code.h"

#include <algorithm>
#include <cmath>

#include "core/derived_data.h"
#include "core/event_queue.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kBase = kDigits.size();
constexpr std::size_t kBearingDigits = 2;
constexpr std::size_t kCodeLength = 5;
constexpr std::size_t kLongestEntry = 6;
constexpr double kBearingSteps = kBase * kBase;
constexpr double kRangeStep = 100;

std::string ToDigits(int value, std::size_t least_digits) {
  std::string text;
  // Builds the number from its last digit and pads with zeros: 123 is 3 * 36 + 15, hence "3F". A
  // negative value would index outside the digits, which Steps prevents.
  for (; value > 0 || text.size() < least_digits; value /= kBase) text.insert(text.begin(), kDigits[value % kBase]);
  return text;
}

int FromDigits(std::string_view code, std::size_t begin, std::size_t end) {
  int value = 0;
  // A code that is too short just yields fewer digits, and none at all yields 0.
  for (std::size_t index = begin; index < std::min(end, code.size()); ++index) {
    const std::size_t digit = kDigits.find(code[index]);
    value = value * kBase + (digit == std::string_view::npos ? 0 : static_cast<int>(digit));
  }
  return value;
}

int Steps(double value) { return std::max(0, TruncateToInt(value)); }

}  // namespace

std::string ComputeTeamCode(DistanceBearing from_reference) {
  // A bearing of 90 is step 324 of 1296, hence "90". At 360 it would be step 1296, which needs a
  // third digit.
  const std::string bearing = from_reference.Bearing < 360
                                  ? ToDigits(Steps(from_reference.Bearing * kBearingSteps / 360), kBearingDigits)
                                  : "--";
  return bearing + ToDigits(Steps(from_reference.Distance / kRangeStep), 1);
}

DistanceBearing ComputeTeammateFromCode(DistanceBearing own_from_reference, std::string_view code) {
  const double own_bearing = ToRadians(own_from_reference.Bearing);
  const double bearing = ToRadians(FromDigits(code, 0, kBearingDigits) * 360 / kBearingSteps);
  const double distance = FromDigits(code, kBearingDigits, kCodeLength) * kRangeStep;
  // Own position minus the teammate's, on a flat plane. With the aircraft 5000 m and the teammate
  // 2000 m due north of the reference, the result is 3000 m at bearing 0.
  const double north = own_from_reference.Distance * std::cos(own_bearing) - distance * std::cos(bearing);
  const double east = own_from_reference.Distance * std::sin(own_bearing) - distance * std::sin(bearing);
  return {std::hypot(north, east), WrapAngle360(ToDegrees(std::atan2(east, north)))};
}

void TeamTracker::SetTeammateCode(std::string_view code) {
  const ScopedLock lock(mutex_);
  teammate_code_ = FirstCharacters(code, kLongestEntry);
  teammate_code_valid_ = teammate_code_valid_ || !code.empty();
}

std::string TeamTracker::TeammateCode() const {
  const ScopedLock lock(mutex_);
  return teammate_code_;
}

bool TeamTracker::TeammateCodeValid() const {
  const ScopedLock lock(mutex_);
  return teammate_code_valid_;
}

void TeamTracker::ComputeOwnTeamCode(DistanceBearing from_reference, DerivedData& derived) {
  derived.TeamCode = ComputeTeamCode(from_reference).substr(0, kCodeLength);
}

void TeamTracker::ComputeTeammatePosition(DistanceBearing from_reference, DerivedData& derived) {
  constexpr double kReachedRange = 100;
  constexpr double kLeftRange = 300;
  if (!TeammateCodeValid()) {
    derived.TeammateBearing = derived.TeammateRange = 0;
    return;
  }

  // The lock is taken twice, but a code replaced in between does no harm, since validity is never
  // withdrawn.
  const DistanceBearing from_teammate = ComputeTeammateFromCode(from_reference, TeammateCode());
  // Turned round, because the pilot needs the way from the aircraft to the teammate.
  derived.TeammateBearing = ReciprocalBearing(from_teammate.Bearing);
  derived.TeammateRange = from_teammate.Distance;
  if (derived.TeammateRange < kReachedRange && !reached_) {
    reached_ = true;
    events_.QueueGlideComputerEvent(GlideComputerEvent::TeamPositionReached);
  }
  // Between 100 and 300 the flag keeps its state, so wavering around 100 queues a single event.
  if (derived.TeammateRange > kLeftRange) reached_ = false;
}

}  // namespace orvane
