/*
 * Checks the contest scoring in two ways. The first tests compare the route search with an
 * exhaustive one on random traces and score single triangles at their limits. The fixture tests
 * then feed fixes to a ContestOptimizer, 600 s apart unless a test moves the clock, so that
 * distances, times and scores can be worked out by hand. Each test has its own clock, trace and
 * settings, and may change the rule or the handicap between calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "glide/contest/contest_optimizer.h"
#include "glide/contest/contest_rules.h"
#include "glide/polar/glide_polar.h"
#include "support/test_core.h"
#include "util/binary.h"
#include "util/geometry.h"

namespace orvane {
namespace {

using Route = std::vector<int>;

/// Sinks 0.002 (V - 20)^2 + 0.5 m/s, so it glides best at 25 m/s and 1 in 45.45.
const GlidePolar& Glider() {
  static const GlidePolar polar({.PolarA = -0.04, .PolarB = 0.08, .PolarC = -0.065, .GliderMass = 400});
  return polar;
}

/// Places are kilometres east and north of 0 N 0 E, a little stretched so that a leg is not cut to the hectometre
/// below.
GeoPoint At(double east, double north) { return {north / 111.18, east / 111.18}; }

/// The highest value of any route of `size` points in rising order.
int BruteForce(int count, std::size_t size, const std::function<int(const Route&)>& value, Route route = {}) {
  // Each level extends its own copy of the route, as it is passed by value. A new index starts one
  // past the last, so no point is used twice. When too few points are left the loop does not run
  // and the result is 0, the same as for a route the rules refuse.
  if (route.size() == size) return value(route);
  int best = 0;
  route.push_back(route.empty() ? 0 : route.back() + 1);
  for (; route.back() < count; ++route.back()) best = std::max(best, BruteForce(count, size, value, route));
  return best;
}

TEST(ContestRules, AgreeWithABruteForceSearch) {
  constexpr int kCount = 14;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> kilometres(0, 120);
  int triangles = 0;
  for (int round = 0; round < 40; ++round) {
    ContestTrace trace;
    std::vector<ContestPoint>& p = trace.Points;
    for (int i = 0; i < kCount; ++i) {
      const int altitude = 300 + random() % 1500;
      // With 1100 s between points a sprint can span eight gaps, 8800 s, but not nine, 9900 s.
      p.push_back({At(kilometres(random), kilometres(random)), altitude, altitude + 100, 1100 * i});
    }
    const auto d = [&](int a, int b) { return RoundToInt(ComputeDistance(p[a].Position, p[b].Position)) / 100; };
    const auto four_legs = [&](const Route& r) {
      return d(r[0], r[1]) + d(r[1], r[2]) + d(r[2], r[3]) + d(r[3], r[4]);
    };
    // The finish may lie up to 1000 m below the start: from 1500 m, 500 m still counts and 499 m
    // does not.
    const auto may_finish = [&](int start, int end) { return p[end].MaxAltitude >= p[start].MinAltitude - 1000; };
    const auto found = [](const std::optional<ContestResult>& result) { return result ? result->Distance / 100 : 0; };
    const ContestSearch search(trace, Glider(), 100);

    EXPECT_EQ(found(search.Sprint()), BruteForce(kCount, 5, [&](const Route& r) {
                const auto in_time = [&](int i) { return p[r[4]].Time - p[i].Time < 9000; };
                for (int i = 1; i <= r[4]; ++i) {
                  // This covers points before the start too: from index 1 on, no point less than
                  // 9000 s before the finish may be lower than the start.
                  if (in_time(i) && p[i].MinAltitude < p[r[0]].MinAltitude) return 0;
                }
                return r[0] >= 1 && r[4] >= 6 && in_time(r[0]) ? four_legs(r) : 0;
              }));

    EXPECT_EQ(found(search.Classic(false)), BruteForce(kCount, 7, [&](const Route& r) {
                if (r[0] != 0 || r[5] - r[2] < 4 || !may_finish(0, r[6])) return 0;
                // The fifth leg counts 4/5 and the sixth 3/5. Dividing once at the end cuts only
                // once: six legs of 100 give (2000 + 400 + 300) / 5 = 540.
                return (5 * four_legs(r) + 4 * d(r[4], r[5]) + 3 * d(r[5], r[6])) / 5;
              }));

    const int triangle = BruteForce(kCount, 4, [&](const Route& r) {
      // The first turn is the one that makes the longest way to the second.
      for (int i = r[0] + 1; i < r[2]; ++i) {
        if (d(r[0], i) + d(i, r[2]) > d(r[0], r[1]) + d(r[1], r[2])) return 0;
      }
      if (r[0] < 1 || !may_finish(r[0], r[3])) return 0;
      return TriangleScore(d(r[0], r[1]), d(r[1], r[2]), d(r[2], r[3]), d(r[0], r[3]));
    });
    EXPECT_EQ(found(search.Triangle(false)), triangle);
    triangles += triangle > 0;
  }
  // Rounds without a valid triangle only compare 0 with 0, so more than 10 of the 40 must have
  // one.
  EXPECT_GT(triangles, 10);
}

TEST(ContestRules, ATriangleMustBeClosedAndEven) {
  EXPECT_EQ(TriangleScore(1000, 1000, 1000, 50), 2950);
  EXPECT_EQ(TriangleScore(1000, 1000, 1000, 250), 0);
  // In a total of 1000 a shortest leg of 28 % passes and one of 27.9 % fails.
  EXPECT_EQ(TriangleScore(280, 360, 360, 0), 1000);
  EXPECT_EQ(TriangleScore(279, 361, 360, 0), 0);
  // At a total of 5000 a leg of 25 % is enough, but the longest may not exceed 45 %, which is
  // 2250.
  EXPECT_EQ(TriangleScore(1250, 2250, 1500, 0), 5000);
  EXPECT_EQ(TriangleScore(1250, 2251, 1499, 0), 0);
}

struct Contest : testing::Test {
  Contest() { Core.Settings.Handicap = 125; }

  /// Ten minutes after the last fix, with the next waypoint to the east.
  bool Pass(double east, double north, double altitude) {
    return Optimizer.AddFix(At(east, north), altitude, 90, Time += 600);
  }

  /// 90 km and 90 minutes, of which the sprint cannot use the first tenth.
  void FlyEastClimbing(double gain) {
    for (int i = 0; i <= 9; ++i) Pass(10 * i, 0, 1000 + gain * i / 9);
  }

  ContestResult Optimize(ContestRule rule, bool predict) {
    Core.Settings.OLCRules = rule;
    Optimizer.Optimize(predict, Glider());
    return Optimizer.GetResult();
  }

  TestCore Core;
  // Core must be declared first, because the optimiser is built from its settings.
  ContestOptimizer Optimizer{Core.Settings};
  double Time = 0;
};

TEST_F(Contest, ALowPointRestartsTheFlightByTheRules) {
  // The middle fix is the low point, and the value returned is that of the third fix, 10 m higher.
  const auto dip = [&](double altitude) {
    EXPECT_FALSE(Pass(0, 0, 3000));
    EXPECT_FALSE(Pass(0, 0, altitude - 10));
    return Pass(0, 0, altitude);
  };
  EXPECT_TRUE(dip(2000));
  EXPECT_FALSE(dip(2100));
  EXPECT_TRUE(dip(1900));
  // The last start was at 1890 m. The next low, 940 m, is less than 1000 m below it, and the one
  // after, 840 m, is more.
  Core.Settings.OLCRules = ContestRule::Classic;
  EXPECT_FALSE(dip(950));
  EXPECT_TRUE(dip(850));

  const std::vector<ContestPoint> points = Optimizer.SnapshotPoints();
  ASSERT_EQ(points.size(), 4u) << "each start is a point, however near";
  EXPECT_EQ(points[0].MinAltitude, 1990);
  EXPECT_EQ(points[0].MaxAltitude, 3000);
  // The first point joins the fixes at 3000 m and 1990 m and carries the time of the lower one.
  EXPECT_EQ(points[0].Time, 1200);
}

TEST_F(Contest, ThinningKeepsTheShapeOfALongFlightAndItsLowPoint) {
  constexpr int kFixes = 4000;  // 300 km out and back
  for (int i = 0; i <= kFixes; ++i) {
    Pass(0.15 * std::min(i, kFixes - i), 0, i == 500 ? 200 : 1500);
    ASSERT_LT(Optimizer.SnapshotPoints().size(), 300u);
  }
  const std::vector<ContestPoint> points = Optimizer.SnapshotPoints();
  double length = 0;
  int lowest = 1500;
  for (std::size_t i = 1; i < points.size(); ++i) {
    length += ComputeDistance(points[i - 1].Position, points[i].Position);
    lowest = std::min(lowest, points[i].MinAltitude);
  }
  EXPECT_NEAR(length, 600'000, 6000);
  EXPECT_EQ(lowest, 200);
}

TEST_F(Contest, ASprintInFlightGlidesOffItsHeightInTheTimeLeft) {
  FlyEastClimbing(550);
  const ContestResult flown = Optimize(ContestRule::Sprint, false);
  EXPECT_TRUE(flown.Finished);
  EXPECT_EQ(flown.Distance, 80'000);
  EXPECT_NEAR(flown.Score, 80 / 2.5 / 1.25, 1e-9);

  const ContestResult best_glide = Optimize(ContestRule::Sprint, true);
  EXPECT_FALSE(best_glide.Finished);
  // The glide ends at the height of the first fix: 550 m at 0.55 m/s last 1000 s, which is 25 km
  // at 25 m/s.
  EXPECT_EQ(best_glide.Distance, 90'000 + 25'000);
  EXPECT_EQ(best_glide.Time, 5400 + 1000);
  EXPECT_LT(ComputeDistance(best_glide.PredictedEnd.value(), At(115, 0)), 50);

  // 1.4 m/s of sink for the last ten minutes allows 41 m/s.
  Time += 2400;
  Pass(100, 0, 1840);
  const ContestResult dash = Optimize(ContestRule::Sprint, true);
  EXPECT_EQ(dash.Distance, 100'000 + 600 * 41);
  EXPECT_EQ(dash.Time, 9000);
}

TEST_F(Contest, AClassicFlightCountsAGlideOnlyAsAPrediction) {
  FlyEastClimbing(551);
  // The prediction runs first, so the flown result also shows that the glide is not carried over.
  const ContestResult predicted = Optimize(ContestRule::Classic, true);
  const ContestResult flown = Optimize(ContestRule::Classic, false);
  EXPECT_TRUE(flown.Finished);
  EXPECT_EQ(flown.Distance, 80'000 + 6000);
  EXPECT_NEAR(flown.Score, 68.8, 1e-9);
  EXPECT_FALSE(predicted.Finished);
  EXPECT_EQ(predicted.Distance - flown.Distance, 25'000);
  EXPECT_EQ(predicted.Time - flown.Time, 1000);

  Core.Settings.Handicap = 130;
  // 86 km / 1.3 would score 66.2, less than the 68.8 already held.
  EXPECT_EQ(Optimize(ContestRule::Classic, false).Score, flown.Score) << "a flown route is never given up for less";
}

TEST_F(Contest, ATriangleCanBeClosedByAGlide) {
  // The triangle starts at the second fix. Gliding back to it from 100 km would cost 2200 m, more
  // than the height there is, but from 18 km only 396 m.
  for (const auto& [east, north] : {std::pair{0, 1}, {0, 0}, {50, 80}, {100, 0}}) Pass(east, north, 1000);
  EXPECT_FALSE(Optimize(ContestRule::Triangle, true).Valid);
  Pass(18, 0, 1000);
  EXPECT_FALSE(Optimize(ContestRule::Triangle, false).Valid);

  const ContestResult result = Optimize(ContestRule::Triangle, true);
  EXPECT_FALSE(result.Finished);
  EXPECT_NEAR(result.Distance, 2 * 94'340 + 100'000 - 18'000, 200);
  EXPECT_EQ(result.Time, 1800 + 18'000 / 25);
  EXPECT_EQ(result.PredictedEnd, At(18, 0));
  EXPECT_EQ(result.Points.back(), At(0, 0));
}

TEST_F(Contest, SavedBlockHasItsLayoutAndComesBack) {
  FlyEastClimbing(900);
  const ContestResult sprint = Optimize(ContestRule::Sprint, false);
  const std::string block = Optimizer.SaveBlock();
  ASSERT_EQ(block.size(), 8888u);

  const auto at = [&](std::size_t offset) { return BinaryReader(std::string_view(block).substr(offset)); };
  EXPECT_EQ(at(112).U8(), 0);
  EXPECT_EQ(at(152 + 56).F64(), At(10, 0).Longitude);
  EXPECT_EQ(at(152 + 112).U8(), 1);
  EXPECT_EQ(at(152 + 120).F64(), 80'000);
  EXPECT_EQ(at(152 + 128).I32(), 4800);
  EXPECT_EQ(at(152 + 136).F64(), sprint.Score);
  EXPECT_EQ(at(152 + 144).U8(), 1);
  // Index 2 is the third fix: 20 km east, 1200 m high, at 1800 s.
  EXPECT_EQ(at(2856 + 2 * 8).F64(), At(20, 0).Longitude);
  EXPECT_EQ(at(5256 + 2 * 4).I32(), 1200);
  EXPECT_EQ(at(7656 + 2 * 4).I32(), 1800);
  EXPECT_EQ(at(8856).I32(), 100'000);
  EXPECT_EQ(at(8864).I32(), 10);
  EXPECT_EQ(at(8872).F64(), 90);
  EXPECT_EQ(at(8880).F64(), 500);

  Optimizer.ResetFlight();
  EXPECT_FALSE(Optimizer.GetResult().Valid);
  // Eight bytes of ones read as NaN in a double and as -1 in a signed integer.
  const std::string all_ones(8, '\xFF');
  for (const std::size_t offset : {152, 152 + 136, 456, 7656, 8864, 8872, 8880}) {
    EXPECT_FALSE(Optimizer.RestoreBlock(std::string(block).replace(offset, 8, all_ones))) << offset;
  }
  EXPECT_FALSE(Optimizer.RestoreBlock(block.substr(1)));
  EXPECT_TRUE(Optimizer.SnapshotPoints().empty());

  EXPECT_TRUE(Optimizer.RestoreBlock(block));
  EXPECT_EQ(Optimizer.SaveBlock(), block);
}

}  // namespace
}  // namespace orvane
