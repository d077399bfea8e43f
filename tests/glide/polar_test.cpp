/*
 * Checks the glide polar and the ways it is loaded. A polar is a parabola, sink = A * v * v + B *
 * v + C with sink negative, so most expected values are worked out again from A, B and C or from a
 * second polar. Further tests run through the built-in gliders, parse polar files with good and
 * bad points, and drive ActivePolar, which picks one of these sources by a setting and publishes a
 * new polar when the ballast changes. Speeds are in m/s unless a factor of 3.6 turns them into
 * km/h.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "glide/polar/active_polar.h"
#include "glide/polar/gliders.h"
#include "glide/polar/measured_polar.h"
#include "support/test_core.h"
#include "util/encoding.h"

namespace orvane {
namespace {

const PolarCoefficients& StandardClass() { return GenericGliders()[kStandardClassPolar].Polar; }

// Walks the rows until the name fits. A name that is not in the table runs into the empty entry
// after the last row, where value() throws and ends the search.
GlidePolar Type(std::string_view name) {
  int row = 0;
  while (GetBuiltInPolarName(row).value() != name) ++row;
  return GlidePolar(LoadBuiltInPolar(row).value());
}

TEST(GlidePolar, SpeedToFlyIsTheTangentFromMacCreadyAndHeadWind) {
  for (const GenericGlider& glider : GenericGliders()) {
    const GlidePolar polar(glider.Polar, 0.5, 0.9);
    for (const double mac_cready : {0.0, 0.5, 2.0, 5.0}) {
      for (const double head_wind : {-10.0, 0.0, 12.0}) {
        SCOPED_TRACE(testing::Message() << glider.Name << " MC " << mac_cready << " wind " << head_wind);
        // The tangent from the point (head wind, MacCready) touches the parabola at this speed.
        // Without wind and MacCready it comes down to sqrt(C / A), the speed of best glide.
        const double tangent =
            head_wind + std::sqrt(head_wind * head_wind + (polar.B() * head_wind + polar.C() - mac_cready) / polar.A());
        // The wind goes in as a positive speed and the bearing it blows from. On a course of 90, a
        // head wind of 12 is 12 from 90, and one of -10 is 10 from 270.
        const GlideSolution glide =
            polar.SolveFinalGlide(mac_cready, {20'000, 90, std::abs(head_wind), head_wind < 0 ? 270. : 90.});
        EXPECT_NEAR(glide.Speed, tangent, 1);
        // Time and altitude are checked against the speed the solver chose and not against the
        // tangent, so the leeway of 1 m/s above does not spread into them.
        EXPECT_NEAR(glide.Time, 20'000 / (glide.Speed - head_wind), 1e-6);
        EXPECT_NEAR(glide.Altitude, -polar.SinkRateAtLoad(glide.Speed) * glide.Time, 1e-6);
      }
    }
  }
}

TEST(GlidePolar, CruiseCountsTheClimbsAndAimsIntoTheirDrift) {
  const GlidePolar polar(StandardClass());
  const GlideSolution calm = polar.SolveFinalGlide(2, {100'000, 0}, GlideMode::Cruise);
  EXPECT_NEAR(calm.Speed, std::sqrt((polar.C() - 2) / polar.A()), 1);
  EXPECT_NEAR(calm.Time, 100'000 / calm.Speed + calm.Altitude / 2, 1e-6);

  // Flown out step by step in a wind from the right, glides and climbs together must end on the course line.
  const GlideSolution windy = polar.SolveFinalGlide(2, {100'000, 0, 8, 90}, GlideMode::Cruise);
  // The height used is regained at 2 m/s, and for all that time the wind carries the glider left
  // at 8 m/s.
  const double climbing = windy.Altitude / 2;
  const double track = windy.Track * M_PI / 180;
  // The wind's part across the track, 8 * cos(track), must be balanced out of the airspeed; its
  // part along the track, 8 * sin(track), is then lost from what remains.
  const double ground_speed =
      std::sqrt(windy.Speed * windy.Speed - std::pow(8 * std::cos(track), 2)) - 8 * std::sin(track);
  const double glided = ground_speed * (windy.Time - climbing);
  EXPECT_NEAR(glided * std::sin(track) - 8 * climbing, 0, 1);
  EXPECT_NEAR(glided * std::cos(track), 100'000, 1);
}

TEST(GlidePolar, FinalGlideWithTooLittleHeightClimbsForTheRest) {
  const GlidePolar polar(StandardClass());
  const GlideSolution whole = polar.SolveFinalGlide(2, {60'000, 0});
  const GlideSolution limited = polar.SolveFinalGlide(2, {60'000, 0}, GlideMode::FinalGlide, 500);
  EXPECT_NEAR(limited.Altitude, whole.Altitude, 1e-6);
  // The height needed stays the same, but what is missing is climbed at 2 m/s first. If the glide
  // took 1500 m, the missing 1000 m would add 500 s.
  EXPECT_NEAR(limited.Time, whole.Time + (whole.Altitude - 500) / 2, 1e-6);
}

TEST(GlidePolar, StrongWindsGiveSafeAnswers) {
  const GlidePolar polar(StandardClass(), 0, 1, 50);

  const GlideSolution downwind = polar.SolveFinalGlide(0.5, {50'000, 0, 20, 180}, GlideMode::Cruise);
  EXPECT_TRUE(downwind.IsSolved());
  // Drifting alone at 20 m/s would take 2500 s, so any useful answer is faster.
  EXPECT_LT(downwind.Time, 50'000 / 20);

  // Weak climbs drift back further than the glides gain, but a straight glide would do.
  const GlideSolution upwind = polar.SolveFinalGlide(0.5, {50'000, 0, 20, 0}, GlideMode::Cruise);
  EXPECT_FALSE(upwind.IsSolved());
  EXPECT_EQ(upwind.Altitude, polar.SolveFinalGlide(0.5, {50'000, 0, 20, 0}).Altitude);

  // The wind of 60 m/s is beyond the polar's limit of 50, so neither heading straight into it nor
  // holding a course across it can work.
  for (const double wind_bearing : {0, 90}) {
    const GlideSolution hopeless = polar.SolveFinalGlide(2, {1000, 0, 60, wind_bearing});
    EXPECT_FALSE(hopeless.IsSolved());
    EXPECT_EQ(hopeless.Altitude, kUnreachableAltitude);
  }
}

TEST(GlidePolar, BallastBugsAndLoadScaleThePolar) {
  const GlidePolar clean(StandardClass());
  const GlidePolar wet(StandardClass(), 1);
  EXPECT_EQ(wet.GetAllUpWeight(), 70 + 240 + 285);
  EXPECT_NEAR(wet.BestGlideRatio(), clean.BestGlideRatio(), 0.1);
  // Speeds grow with the root of the weight: from 310 to 595 kg by a factor of about 1.39, while
  // the glide ratio stays.
  EXPECT_NEAR(wet.BestGlideSpeed(), clean.BestGlideSpeed() * std::sqrt(595.0 / 310), 1);
  EXPECT_NEAR(clean.SinkRateAtLoad(40, 595.0 / 310), wet.SinkRateAtSpeed(0, 40), 1e-9);
  EXPECT_NEAR(GlidePolar(StandardClass(), 0, 0.8).SinkRateAtSpeed(0, 40), 1.25 * clean.SinkRateAtSpeed(0, 40), 1e-9);
  // Sink is divided by the bugs factor, so 0.8 gave 1.25 times the sink. Zero, negative and NaN
  // values all act as 0.5, which doubles it.
  for (const double bugs : {0.0, -1.0, std::nan("")}) {
    EXPECT_DOUBLE_EQ(GlidePolar(StandardClass(), 0, bugs).MinSinkRate(), 2 * clean.MinSinkRate());
  }
}

TEST(GlidePolar, LookUpsStayInsideTheTable) {
  const GlidePolar polar(StandardClass(), 0, 1, 50);
  // With a limit of 50 the table runs from 4 to 49, and speeds outside it take the nearest end.
  // The first argument is a MacCready value taken off the result.
  EXPECT_EQ(polar.SinkRateAtSpeed(0, 2), polar.SinkRateAtLoad(4));
  EXPECT_EQ(polar.SinkRateAtSpeed(1, 500), polar.SinkRateAtLoad(49) - 1);
  // The sink at 40.5 falls between two whole speeds, and the lower one is returned.
  EXPECT_EQ(polar.SpeedForSinkRate(-polar.SinkRateAtLoad(40.5)), 40);
  EXPECT_EQ(polar.SpeedForSinkRate(100), 49);
  EXPECT_EQ(polar.SpeedForSinkRate(0.1), polar.MinSinkSpeed());
  EXPECT_GT(GlidePolar(StandardClass(), 0, 1, 1).SolveFinalGlide(1, {1000, 0}).Altitude, 0);
}

TEST(GlidePolar, RiskLowersMacCreadyNearTheBottomOfTheBand) {
  EXPECT_EQ(ClimbRateAtHeight(250, 1000, 2, 0), 2);
  // At full risk MacCready shrinks with the height: 2 * 250 / 1000 = 0.5. Half the risk gives
  // 0.792 and not the midpoint of 1.25, so the change is not linear. Above the band it stays at 2.
  EXPECT_EQ(ClimbRateAtHeight(250, 1000, 2, 1), 0.5);
  EXPECT_NEAR(ClimbRateAtHeight(250, 1000, 2, 0.5), 0.792, 0.001);
  EXPECT_EQ(ClimbRateAtHeight(1200, 1000, 2, 0.5), 2);
}

TEST(Gliders, EveryTypeHasASanePolar) {
  int row = 0;
  for (; GetBuiltInPolarName(row); ++row) {
    SCOPED_TRACE(*GetBuiltInPolarName(row));
    const auto glider = LoadBuiltInPolar(row);
    ASSERT_TRUE(glider);
    const GlidePolar polar(*glider);
    const auto within = [](double value, double low, double high) { return value >= low && value <= high; };
    EXPECT_PRED3(within, polar.GetAllUpWeight(), 200, 850);
    EXPECT_PRED3(within, polar.BestGlideRatio(), 21, 60);
    EXPECT_PRED3(within, polar.BestGlideSpeed() * 3.6, 75, 115);
    EXPECT_PRED3(within, polar.MinSinkRate(), 0.38, 1);
    EXPECT_PRED3(within, 1.0 * polar.MinSinkSpeed() / polar.BestGlideSpeed(), 0.7, 0.9);
    // At twice the best speed an ideal wing keeps just under half its glide ratio, and a real one less.
    const double fast = 2 * std::sqrt(polar.C() / polar.A());
    // For the ideal wing the share at k times the best speed is 2 / (k * k + 1 / (k * k)), which
    // for 2 is 8 / 17 or 0.47, just under the upper bound.
    EXPECT_PRED3(within, fast / -polar.SinkRateAtLoad(fast) / polar.BestGlideRatio(), 0.35, 0.48);
  }
  EXPECT_EQ(row, 77);
  EXPECT_FALSE(LoadBuiltInPolar(77));
}

TEST(Gliders, RowsGiveBackTheirFigures) {
  EXPECT_NEAR(Type("ASW-19").SinkRateAtLoad(155.96 / 3.6), -1.64, 1e-9);
  EXPECT_NEAR(Type("LS-4a").BestGlideRatio(), 40.5, 0.1);
  EXPECT_NEAR(Type("LS-4a").MinSinkRate(), 0.6, 0.02);

  const GlidePolar dual = Type("Duo Discus (PAS)");
  const GlidePolar solo = Type("Duo Discus (PIL)");
  // The two rows differ in weight, which moves the best speed but not the best ratio.
  EXPECT_NEAR(solo.BestGlideRatio(), dual.BestGlideRatio(), 0.1);
  EXPECT_LT(solo.BestGlideSpeed(), dual.BestGlideSpeed());
  EXPECT_EQ(solo.GetAllUpWeight(), 510);
}

// The comment holds numbers that must not be read as data, and a ninth number and a further line
// follow the eight that are needed: weight, ballast and three pairs of km/h and m/s.
constexpr std::string_view kPolarFile =
    "* A comment, 1, 2\r\n\r\n330, 90, 75.0, -0.7, 93.0, -0.74, 185.00, -3.1, 10.6\r\n1\r\n";

TEST(PolarFile, GivesTheCurveThroughItsThreePoints) {
  for (const std::string& bytes : {std::string(kPolarFile), "\xFF\xFE" + EncodeUtf16(kPolarFile)}) {
    const GlidePolar polar(ParseWinPilotPolar(bytes).value());
    EXPECT_EQ(polar.GetAllUpWeight(), 330);
    EXPECT_EQ(polar.Glider().MaxBallast, 90);
    EXPECT_NEAR(polar.SinkRateAtLoad(75 / 3.6), -0.7, 1e-9);
    EXPECT_NEAR(polar.SinkRateAtLoad(93 / 3.6), -0.74, 1e-9);
    EXPECT_NEAR(polar.SinkRateAtLoad(185 / 3.6), -3.1, 1e-9);
  }
}

TEST(PolarFile, IsRefusedWithoutEightUsableNumbers) {
  // The first three lack eight numbers; the rest have them, but no usable curve. The last one
  // passes through three sinking points, yet its parabola climbs at about 5 m/s near 130 km/h.
  for (const char* text : {
           "* only a comment", "330,90,75,-0.7", "330,none,75,-0.7,93,-0.74,185,-3.1",
           "0,90,75,-0.7,93,-0.74,185,-3.1",    // weightless
           "330,90,75,0.7,93,0.74,185,3.1",     // sinks upwards
           "330,90,75,-0.7,75,-0.74,185,-3.1",  // one speed twice
           "330,90,75,-0.7,93,-2.5,185,-3.1",   // curves the wrong way
           "330,90,75,-2.0,80,-0.74,185,-3.1",  // climbs between the points
       }) {
    EXPECT_FALSE(ParseWinPilotPolar(text)) << text;
  }
}

struct ActivePolarTest : testing::Test, TestCore {
  double Load(int choice) {
    Settings.Polar = choice;
    Polar.LoadGliderPolar(Log, Pilot);
    Polar.SetBallast();
    return Polar.Get()->GetAllUpWeight();
  }

  // The base classes are built before this member, so the settings and conditions it is given
  // already exist.
  ActivePolar Polar{Settings, Conditions};
};

TEST_F(ActivePolarTest, LoadsWhatTheSettingChooses) {
  Settings.PolarFile.SavePath(WriteData("mine.plr", kPolarFile));
  EXPECT_EQ(Load(5), 597);
  // Choice 6 takes the pilot's file, and from 7 on come the built-in rows: 7 is row 0 and 83 is
  // row 76, the last.
  EXPECT_EQ(Load(6), 330);
  EXPECT_EQ(Load(7), 315);
  EXPECT_EQ(Load(83), 345);
  EXPECT_EQ(Settings.PolarFile.Path(), Folder.GetDataPath("mine.plr"));
  EXPECT_TRUE(Pilot.Asked.empty());
}

TEST_F(ActivePolarTest, WarnsAndFallsBackWhenItCannot) {
  Settings.PolarFile.SavePath(WriteData("short.plr", "330,90,75,-0.7\n"));
  for (const int choice : {6, 6, 84}) {
    // Choosing another polar first makes sure that the 2 found in the setting comes from this
    // fallback and not from the round before. Choice 84 is one past the last row.
    Load(0);
    EXPECT_EQ(Load(choice), 310);
    EXPECT_EQ(Settings.Polar, 2);
    EXPECT_EQ(Settings.PolarFile.Get(), "%LOCAL_PATH%\\\\short.plr");
  }
  ASSERT_EQ(Pilot.Asked.size(), 3);
  EXPECT_EQ(Pilot.Asked[0].Text, "Error loading Polar file!\r\nUse LS8 Polar.");
}

TEST_F(ActivePolarTest, PublishesANewPolarAndLeavesTheOldOneAlone) {
  double heard = 0;
  // The listener asks for the current polar instead of using its argument, so it hears 57 litres,
  // 0.2 of 285, only if the new polar is in place before the call.
  Polar.SetListener([&](const GlidePolar&) { heard = Polar.Get()->BallastLitres(); });
  const auto before = Polar.Get();
  Conditions.Ballast = 0.2;
  Settings.SafteySpeed = 0;
  Polar.SetBallast();
  EXPECT_EQ(heard, 57);
  EXPECT_EQ(before->BallastLitres(), 0);
  EXPECT_EQ(Settings.SafteySpeed, 200);
}

}  // namespace
}  // namespace orvane
