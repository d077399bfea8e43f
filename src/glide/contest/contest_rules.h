#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "glide/contest/contest_trace.h"

namespace orvane {

class GlidePolar;

/// What a triangle counts, from its legs and the gap between its start and finish, all in hectometres.
/// It is 0 when the gap is too wide or the legs are too unequal.
int TriangleScore(int first_leg, int second_leg, int third_leg, int gap);

/// The best routes through one trace. Each search gives nothing when no route scores. The arguments must outlive it.
class ContestSearch {
 public:
  ContestSearch(const ContestTrace& trace, const GlidePolar& polar, int handicap);

  /// Four legs within two and a half hours that end no lower than they began.
  std::optional<ContestResult> Sprint() const;
  /// The sprint under way, completed by gliding off the height above its start.
  std::optional<ContestResult> PredictedSprint() const;
  /// With `predict` it may be closed by a glide.
  std::optional<ContestResult> Triangle(bool predict) const;
  /// Six legs, of which the last two count less. With `predict` the height above the start is glided off.
  std::optional<ContestResult> Classic(bool predict) const;

 private:
  struct Candidate;

  /// In hectometres.
  int Distance(int from, int to) const { return distances_[from * count_ + to]; }
  /// The point between two others, which are at least two apart, that makes the longest way between them.
  int Mid(int from, int to) const { return mids_[from * count_ + to]; }
  int TwoLegs(int from, int to) const { return Distance(from, Mid(from, to)) + Distance(Mid(from, to), to); }

  void BuildDistanceTable();
  void BuildMidTable();
  int StartIndex() const;
  int SprintStart(int end) const;
  std::optional<int> Finish(int start, int last_turn) const;
  bool CanGlideBack(int from, int start) const;
  int GlideTime(int hectometres) const;
  double SprintScore(int hectometres) const;
  double DistanceScore(int hectometres) const;
  std::optional<ContestResult> ToResult(const Candidate& best, double score) const;

  const ContestTrace& trace_;
  const std::vector<ContestPoint>& points_;
  const GlidePolar& polar_;
  const int handicap_;
  const int count_;
  std::vector<int> distances_;
  std::vector<std::uint16_t> mids_;
};

}  // namespace orvane
