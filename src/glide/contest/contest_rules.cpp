/*
 * Searches a recorded trace for the best route under the sprint, triangle and classic rules,
 * optionally completed by a final glide. The constructor first tabulates the distance between
 * every two points and, from that, the best turn point between them, which saves the searches a
 * loop for each pair of legs. Each search then compares whole hectometres, keeps its best
 * Candidate as point indices, and ToResult turns that into positions and a score.
 */
#include "glide/contest/contest_rules.h"

#include <algorithm>
#include <array>

#include "glide/polar/glide_polar.h"
#include "util/geometry.h"

namespace orvane {
namespace {

constexpr int kHectometre = 100;
// Two and a half hours.
constexpr int kSprintSeconds = 9000;
constexpr int kFirstSprintEnd = 6;
/// How far below its start a triangle or a classic flight may finish.
constexpr int kAllowedHeightLoss = 1000;
// In hectometres, so 500 km. From this length on TriangleScore applies other shares.
constexpr int kLargeTriangle = 5000;
/// A triangle's gap may be a fifth of its last leg.
constexpr int kLegPerGap = 5;
constexpr int kLongestGlide = 200'000;

// Cuts to whole hectometres, so 1290 m gives 12. The cap keeps a glide within an int when it is
// turned back into metres.
int ToHectometres(double metres) { return std::min(TruncateToInt(metres / kHectometre), kLongestGlide); }

}  // namespace

// Route holds indices into the points. Routes with fewer turns repeat an index to fill the seven
// places. As Hectometres starts at 0, only a route of some length can replace an empty candidate.
struct ContestSearch::Candidate {
  int Hectometres = 0;
  std::array<int, 7> Route{};
  int Time = 0;
  std::optional<GeoPoint> PredictedEnd;
};

int TriangleScore(int first_leg, int second_leg, int third_leg, int gap) {
  if (kLegPerGap * gap > third_leg) return 0;
  const int length = first_leg + second_leg + third_leg - gap;
  const int shortest = std::min(first_leg, std::min(second_leg, third_leg));
  const int longest = std::max(first_leg, std::max(second_leg, third_leg));
  // Shares are compared as products to stay in whole numbers. Legs of 600, 1200 and 1200 fail, as
  // 60000 is less than 28 * 3000. Legs of 1400, 2000 and 2200 pass by the rule for large ones: the
  // shortest is exactly 25 percent of 5600 and the longest under 45.
  const bool fair = length < kLargeTriangle ? 100 * shortest >= 28 * length
                                            : 100 * shortest >= 25 * length && 100 * longest <= 45 * length;
  return fair ? length : 0;
}

ContestSearch::ContestSearch(const ContestTrace& trace, const GlidePolar& polar, int handicap)
    : trace_(trace),
      points_(trace.Points),
      polar_(polar),
      handicap_(std::max(1, handicap)),
      count_(static_cast<int>(trace.Points.size())) {
  // The mid table is computed from the distances, so they have to come first. The handicap is at
  // least 1 because the scores divide by it.
  BuildDistanceTable();
  BuildMidTable();
}

std::optional<ContestResult> ContestSearch::Sprint() const {
  Candidate best;
  for (int end = count_ - 1; end >= kFirstSprintEnd; --end) {
    // When no earlier point suits, this is `end` itself and the loop below does not run.
    const int start = SprintStart(end);
    // The bounds leave a point free on both sides of `middle`, as Mid has entries only for points
    // at least two apart.
    for (int middle = start + 2; middle < end - 1; ++middle) {
      const int total = TwoLegs(start, middle) + TwoLegs(middle, end);
      if (total <= best.Hectometres) continue;
      best = {total,
              {start, Mid(start, middle), middle, Mid(middle, end), end, end, end},
              points_[end].Time - points_[start].Time};
    }
  }
  return ToResult(best, SprintScore(best.Hectometres));
}

std::optional<ContestResult> ContestSearch::PredictedSprint() const {
  if (points_.empty()) return std::nullopt;
  const int start = StartIndex();
  const int last = count_ - 1;
  const double height = points_[last].MinAltitude - points_[start].MinAltitude;
  const int time_flown = points_[last].Time - points_[start].Time;
  int glide_time = kSprintSeconds - time_flown;
  // The sprint may not end below its start or after its time, so without height or time in hand
  // there is nothing to predict.
  if (height < 0 || glide_time < 0) return std::nullopt;

  double speed = polar_.BestGlideSpeed();
  // Too low to stay up for the time left even at least sink, so the best glide sets the time: 600
  // m at a ratio of 40 and 30 m/s last 800 s. With height to spare, the speed is raised until the
  // height is used up just as the time ends.
  if (height < polar_.MinSinkRate() * glide_time) {
    glide_time = RoundToInt(height * polar_.BestGlideRatio() / speed);
  } else if (glide_time > 0) {
    speed = polar_.SpeedForSinkRate(height / glide_time);
  }
  const int glide = ToHectometres(glide_time * speed);

  Candidate best;
  for (int third = last - 1; third >= start + 3; --third) {
    for (int second = start + 2; second < third; ++second) {
      const int total = TwoLegs(start, second) + Distance(second, third) + Distance(third, last) + glide;
      if (total <= best.Hectometres) continue;
      best = {total, {start, Mid(start, second), second, third, last, last, last}, time_flown + glide_time};
    }
  }
  // Set even when no route was found. The score is then zero, and ToResult gives nothing.
  best.PredictedEnd = ProjectPositionOnSphere(points_[last].Position, trace_.WaypointBearing, glide * kHectometre);
  return ToResult(best, SprintScore(best.Hectometres));
}

std::optional<ContestResult> ContestSearch::Triangle(bool predict) const {
  Candidate best;
  for (int start = 1; start < count_ - 3; ++start) {
    for (int end = count_ - 1; end >= start + 3; --end) {
      // A start at 1500 m allows a finish down to 500 m.
      if (points_[end].MaxAltitude < points_[start].MinAltitude - kAllowedHeightLoss) continue;
      const int gap = Distance(start, end);
      const int time = points_[end].Time - points_[start].Time;
      const bool may_close = predict && CanGlideBack(end, start);

      for (int second = start + 2; second < end; ++second) {
        // The 2 added in the test below makes up for distances cut to whole hectometres, so that
        // no triangle that just qualifies is passed over.
        const int way_back = Distance(start, second);
        // The last leg is at most the way back and the gap, and must be five gaps long.
        if (way_back + 2 < (kLegPerGap - 1) * gap) continue;
        // Only the point with the longest detour is tried as the first turn. If its legs fail the
        // shares, no other is tried for this pair.
        const int first = Mid(start, second);
        const int first_leg = Distance(start, first);
        const int second_leg = Distance(first, second);

        const int flown = TriangleScore(first_leg, second_leg, Distance(end, second), gap);
        if (flown > best.Hectometres) best = {flown, {start, start, first, second, end, end, end}, time};
        if (!may_close || way_back <= kLegPerGap * gap) continue;
        // Flies the triangle to its start, then takes off the part still to be glided. Legs of
        // 1000, 1000 and 1000 with a gap of 150 give 3000 - 150 = 2850. A triangle that fails
        // scores 0 and ends up at or below zero, so it cannot win.
        const int closed = TriangleScore(first_leg, second_leg, way_back, 0) - gap;
        if (closed <= best.Hectometres) continue;
        best = {
            closed, {start, start, first, second, start, start, start}, time + GlideTime(gap), points_[end].Position};
      }
    }
  }
  return ToResult(best, DistanceScore(best.Hectometres));
}

std::optional<ContestResult> ContestSearch::Classic(bool predict) const {
  const int start = StartIndex();
  Candidate best;
  int best_glide = 0;
  for (int fifth = start + 5; fifth < count_; ++fifth) {
    const std::optional<int> finish = Finish(start, fifth);
    if (!finish) continue;
    const int height = std::max(0, points_[*finish].MinAltitude - points_[start].MinAltitude);
    // Only a finish at the newest point can be stretched by a glide, and only with the height
    // above the start.
    const int glide = predict && *finish == count_ - 1 ? ToHectometres(height * polar_.BestGlideRatio()) : 0;

    for (int second = start + 2; second < fifth - 3; ++second) {
      // Works in fifths, so there is one division at the end: the first four legs count in full,
      // the fifth for 4/5 and the sixth for 3/5. Legs of four times 1000 and twice 500 give 23500
      // / 5 = 4700.
      const int fixed_fifths = 5 * TwoLegs(start, second) + 3 * Distance(fifth, *finish);
      for (int fourth = second + 2; fourth <= fifth; ++fourth) {
        const int total = (fixed_fifths + 5 * TwoLegs(second, fourth) + 4 * Distance(fifth, fourth)) / 5 + glide;
        if (total <= best.Hectometres) continue;
        best = {total,
                {start, Mid(start, second), second, Mid(second, fourth), fourth, fifth, *finish},
                points_[*finish].Time - points_[start].Time + GlideTime(glide)};
        best_glide = glide;
      }
    }
  }
  if (best_glide > 0) {
    best.PredictedEnd =
        ProjectPositionOnSphere(points_.back().Position, trace_.WaypointBearing, best_glide * kHectometre);
  }
  // For 4567 hectometres and a handicap of 108 the whole-number division gives 4228, so the score
  // is 422.8.
  return ToResult(best, DistanceScore(best.Hectometres));
}

void ContestSearch::BuildDistanceTable() {
  distances_.resize(count_ * count_);
  for (int from = 0; from < count_; ++from) {
    for (int to = from + 1; to < count_; ++to) {
      const int metres = RoundToInt(ComputeDistance(points_[from].Position, points_[to].Position));
      // Stored in both directions, so callers may give the points in either order. The diagonal
      // stays zero.
      distances_[from * count_ + to] = distances_[to * count_ + from] = metres / kHectometre;
    }
  }
}

void ContestSearch::BuildMidTable() {
  mids_.resize(count_ * count_);
  for (int from = 0; from < count_; ++from) {
    for (int to = from + 2; to < count_; ++to) {
      int best = from + 1;
      // Starts below zero so that a point is chosen even where all distances are 0.
      int longest = -1;
      for (int between = from + 1; between < to; ++between) {
        if (const int way = Distance(from, between) + Distance(to, between); way > longest) {
          longest = way;
          best = between;
        }
      }
      mids_[from * count_ + to] = static_cast<std::uint16_t>(best);
    }
  }
}

/// The point of the lowest start, when enough has been flown since then; else the first point.
int ContestSearch::StartIndex() const {
  // Stops early enough that at least five points follow the start.
  for (int i = 0; i < count_ - 5; ++i) {
    if (points_[i].Time >= trace_.StartTime) return i;
  }
  return 0;
}

/// The lowest point in the time before `end`; `end` itself when all are higher.
int ContestSearch::SprintStart(int end) const {
  // Starting from `end` means that only points no higher than it can be chosen. Among equally low
  // ones the latest wins, which gives the shorter time.
  int start = end;
  for (int i = 1; i < end; ++i) {
    const bool in_time = points_[end].Time - points_[i].Time < kSprintSeconds;
    if (in_time && points_[i].MinAltitude <= points_[start].MinAltitude) start = i;
  }
  return start;
}

/// The furthest later point that is high enough to finish at.
std::optional<int> ContestSearch::Finish(int start, int last_turn) const {
  std::optional<int> finish;
  for (int i = last_turn + 1; i < count_; ++i) {
    const bool high_enough = points_[i].MaxAltitude >= points_[start].MinAltitude - kAllowedHeightLoss;
    if (high_enough && (!finish || Distance(last_turn, i) >= Distance(last_turn, *finish))) finish = i;
  }
  return finish;
}

bool ContestSearch::CanGlideBack(int from, int start) const {
  // Counts height down to the allowed loss: from 800 m to a start at 500 m there are 1300 m to
  // use, which at a ratio of 40 reach 520 hectometres.
  const int height = points_[from].MaxAltitude - points_[start].MinAltitude + kAllowedHeightLoss;
  return RoundToInt(height * polar_.BestGlideRatio() / kHectometre) > Distance(from, start);
}

int ContestSearch::GlideTime(int hectometres) const { return hectometres * kHectometre / polar_.BestGlideSpeed(); }

/// The handicapped speed in km/h over the whole time allowed.
double ContestSearch::SprintScore(int hectometres) const {
  // The handicap is a percentage: 3000 hectometres at 100 are 300 km, and over 2.5 hours that
  // makes 120.
  return hectometres * 10.0 / handicap_ / (kSprintSeconds / 3600.0);
}

/// The handicapped distance in kilometres, cut to tenths.
double ContestSearch::DistanceScore(int hectometres) const { return hectometres * 100 / handicap_ / 10.0; }

std::optional<ContestResult> ContestSearch::ToResult(const Candidate& best, double score) const {
  // A search that found no route arrives here with a score of zero.
  if (score <= 0) return std::nullopt;
  ContestResult result{.Valid = true,
                       .Finished = !best.PredictedEnd,
                       .Distance = 1.0 * best.Hectometres * kHectometre,
                       .Time = best.Time,
                       .Score = score,
                       .PredictedEnd = best.PredictedEnd};
  for (std::size_t i = 0; i < best.Route.size(); ++i) result.Points[i] = points_[best.Route[i]].Position;
  return result;
}

}  // namespace orvane
