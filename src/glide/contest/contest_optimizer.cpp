/*
 * Collects fixes into a trace and keeps the best result for each contest rule, all in state_ under
 * mutex_. Optimize copies the state, searches without the lock and puts back a single result, so
 * fixes added meanwhile survive. ResetFlight and RestoreBlock both replace the state through
 * BeginFlight, whose new flight number makes a search still running drop its result.
 */
#include "glide/contest/contest_optimizer.h"

#include <utility>

#include "core/settings.h"
#include "glide/contest/contest_block.h"
#include "glide/contest/contest_rules.h"
#include "util/geometry.h"

namespace orvane {
namespace {

constexpr std::size_t kFewestPoints = 5;
/// Except in the sprint, a low point restarts the flight only when it is this far below the last start.
constexpr int kRestartDepth = 1000;

// Gives a member pointer rather than a reference, so that the same choice can be applied to the
// copy and to state_.
ContestResult ContestState::*ResultOf(ContestRule rule) {
  if (rule == ContestRule::Sprint) return &ContestState::Sprint;
  return rule == ContestRule::Triangle ? &ContestState::Triangle : &ContestState::Classic;
}

/// A flown route gives way only to a better one or to a prediction; a prediction gives way to anything newer.
void StoreResult(const std::optional<ContestResult>& found, ContestResult& stored) {
  if (!found) return;
  // With a flown 300 stored, a flown 280 is dropped, but a prediction of 280 replaces it, and
  // after that even a flown 250 is taken.
  const bool both_flown = found->Finished && stored.Valid && stored.Finished;
  if (!both_flown || found->Score > stored.Score) stored = *found;
}

void RunRules(ContestRule rule, const ContestSearch& search, bool predict, ContestResult& stored) {
  switch (rule) {
    case ContestRule::Sprint:
      StoreResult(search.Sprint(), stored);
      // Runs second, so a prediction that is found replaces the flown sprint just stored. The
      // other two rules weigh flown and predicted routes within one search.
      if (predict) StoreResult(search.PredictedSprint(), stored);
      break;
    case ContestRule::Triangle:
      StoreResult(search.Triangle(predict), stored);
      break;
    case ContestRule::Classic:
      StoreResult(search.Classic(predict), stored);
      break;
  }
}

}  // namespace

bool ContestOptimizer::AddFix(GeoPoint position, double altitude, double waypoint_bearing, double time) {
  // A fix turned down here changes nothing, not even the altitudes used to find a low point.
  if (!position.IsValid() || !IsContestAltitude(altitude) || !IsContestTime(time)) return false;
  const int metres = TruncateToInt(altitude);
  const int seconds = TruncateToInt(time);
  const int depth = settings_.OLCRules == ContestRule::Sprint ? 0 : kRestartDepth;

  const ScopedLock lock(mutex_);
  ContestTrace& trace = state_.Trace;
  // Altitudes of 500, 480 and 490 show a low point at the third fix. With a lowest start of 1600
  // and a depth of 1000 it begins a new start, as 490 is below 600. With 1400 it does not, except
  // in the sprint, where the depth is 0.
  const bool past_low_point = metres > previous_altitude_ && altitude_before_previous_ > previous_altitude_;
  const bool new_start = past_low_point && metres < trace.LowestStartAltitude - depth;
  altitude_before_previous_ = std::exchange(previous_altitude_, metres);
  if (new_start) {
    trace.LowestStartAltitude = metres;
    trace.StartTime = seconds;
  }
  trace.WaypointBearing = waypoint_bearing;
  trace.Record(position, metres, seconds, new_start);
  return new_start;
}

void ContestOptimizer::ResetFlight() { BeginFlight({}); }

void ContestOptimizer::Optimize(bool predict, const GlidePolar& polar) {
  UniqueLock lock(mutex_);
  ContestState copy = state_;
  const int flight = flight_number_;
  lock.unlock();
  if (copy.Trace.Points.size() < kFewestPoints) return;

  // Read once, so a change of the rules during the search cannot store the result under another
  // rule.
  const ContestRule rule = settings_.OLCRules;
  const auto result = ResultOf(rule);
  RunRules(rule, ContestSearch(copy.Trace, polar, settings_.Handicap), predict, copy.*result);

  lock.lock();
  if (flight == flight_number_) state_.*result = copy.*result;
}

ContestResult ContestOptimizer::GetResult() const {
  const ScopedLock lock(mutex_);
  return state_.*ResultOf(settings_.OLCRules);
}

std::vector<ContestPoint> ContestOptimizer::SnapshotPoints() const {
  const ScopedLock lock(mutex_);
  return state_.Trace.Points;
}

std::string ContestOptimizer::SaveBlock() const {
  const ScopedLock lock(mutex_);
  return EncodeContestBlock(state_);
}

bool ContestOptimizer::RestoreBlock(std::string_view block) {
  std::optional<ContestState> state = DecodeContestBlock(block);
  if (state) BeginFlight(std::move(*state));
  return state.has_value();
}

void ContestOptimizer::BeginFlight(ContestState state) {
  const ScopedLock lock(mutex_);
  state_ = std::move(state);
  // Zeros keep the old flight's altitudes from showing a low point in the new one.
  previous_altitude_ = altitude_before_previous_ = 0;
  ++flight_number_;
}

}  // namespace orvane
