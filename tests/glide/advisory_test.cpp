/*
 * Checks sunset times, team codes and pilot advisories, first as plain functions with worked
 * numbers and then over simulated time. The monitor tests hold one sensor record, one derived
 * record and one task situation, pass them to the monitors second by second and then drain the
 * messages or events that came out. Those records and the clock carry over from step to step, so
 * the order of steps matters: what may be announced depends on what was announced before. Two
 * tests fly a whole glide computer along a scripted path instead.
 */
#include <gtest/gtest.h>

#include "glide/advisory/monitors.h"
#include "glide/advisory/sun.h"
#include "glide/advisory/team_code.h"
#include "support/test_glide.h"

namespace orvane {
namespace {

using Event = GlideComputerEvent;
using EventList = std::vector<Event>;
using Texts = std::vector<std::string>;

constexpr double kKnot = 1852.0 / 3600;
constexpr int kHour = 3600;

TEST(Sunset, IsWithinFiveMinutesOfTheAlmanac) {
  struct Case {
    GeoPoint Position;
    int Month, Day, ZoneHours, Hour, Minute;
  };
  constexpr GeoPoint kLondon{51.51, -0.13}, kSydney{-33.87, 151.21}, kNewYork{40.71, -74.01}, kQuito{-0.18, -78.47};
  // The last two numbers are local clock time in the given zone. New York in June is asked for in
  // UTC, where sunset falls after midnight, so the expected 0:31 also shows that the result wraps
  // at 24 hours.
  for (const Case& almanac :
       {Case{kLondon, 6, 21, 1, 21, 21}, Case{kLondon, 12, 21, 0, 15, 53}, Case{kLondon, 9, 22, 1, 18, 57},
        Case{kSydney, 6, 21, 10, 16, 54}, Case{kSydney, 12, 21, 11, 20, 5}, Case{kNewYork, 3, 20, -4, 19, 8},
        Case{kNewYork, 6, 21, 0, 0, 31}, Case{kQuito, 9, 22, -5, 18, 10}}) {
    SensorData sensor;
    SetFixTime(sensor, 12 * kHour, 2024, almanac.Month, almanac.Day);
    EXPECT_NEAR(ComputeSunTimes(almanac.Position, sensor, almanac.ZoneHours * kHour) * 60,
                almanac.Hour * 60 + almanac.Minute, 5)
        << almanac.Position.Latitude << " in month " << almanac.Month;
  }
}

TEST(Sunset, FollowsTheSolarFormulaToTheSecond) {
  // Worked through by hand from the day number, the sun's mean longitude and anomaly, and the hour angle.
  struct Case {
    GeoPoint Position;
    int Month, Day;
    double FixTime;
    int ZoneHours;
    double Hours;
  };
  for (const Case& worked : {Case{{51.51, -0.13}, 6, 21, 12 * kHour, 1, 21.343243395508832},
                             Case{{-33.87, 151.21}, 12, 21, 12 * kHour, 11, 20.065400947802388},
                             Case{{40.71, -74.01}, 6, 21, 12 * kHour, 0, 0.4876616346988385},
                             Case{{-43.5, 172.6}, 6, 21, 27 * kHour, 12, 16.976737031667163},
                             Case{{65.7342, 20}, 6, 21, 12 * kHour, 2, 0.6988039532237664}}) {
    SensorData sensor;
    SetFixTime(sensor, worked.FixTime, 2024, worked.Month, worked.Day);
    EXPECT_NEAR(ComputeSunTimes(worked.Position, sensor, worked.ZoneHours * kHour), worked.Hours, 1.0 / kHour)
        << worked.Position.Latitude;
  }
}

TEST(Sunset, IsNoonInPolarNightAndMidnightInPolarDay) {
  SensorData sensor;
  SetFixTime(sensor, 0, 2024, 12, 1);
  // With no sunset to find, the result is the sun's noon, here 0.18 hours before twelve, or the
  // midnight twelve hours after it.
  EXPECT_NEAR(ComputeSunTimes({80, 0}, sensor, 0), 11.82, 0.02);
  EXPECT_NEAR(ComputeSunTimes({-90, 0}, sensor, 0), 23.82, 0.02);
}

TEST(TeamCode, IsBearingAndRangeInBase36) {
  // Two digits hold the bearing in 1296ths of a circle and the rest hold the range in hundreds of
  // metres, both rounded down. 90 degrees is 324, or 9 * 36 + 0, and 10,000 m is 100, or 2 * 36 +
  // 28, which gives 90 and 2S. A bearing of 360 would need a third digit and becomes two dashes.
  EXPECT_EQ(ComputeTeamCode({10'000, 90}), "902S");
  EXPECT_EQ(ComputeTeamCode({50, 0}), "000");
  EXPECT_EQ(ComputeTeamCode({0, 359.9}), "ZZ0");
  EXPECT_EQ(ComputeTeamCode({150'000, 45}), "4I15O");
  EXPECT_EQ(ComputeTeamCode({3600, 360}), "--10");

  // At most five characters count, so the final 9 is ignored. The bearing comes back reversed, 270
  // for a coded 90. An unreadable digit counts as zero, which leaves S, or 28 hundreds of metres,
  // and a code too short for a range gives zero.
  EXPECT_NEAR(ComputeTeammateFromCode({}, "4I15O9").Distance, 150'000, 1e-6);
  EXPECT_NEAR(ComputeTeammateFromCode({}, "902S").Bearing, 270, 1e-6);
  EXPECT_NEAR(ComputeTeammateFromCode({}, "90?S").Distance, 2800, 1e-6);
  EXPECT_EQ(ComputeTeammateFromCode({}, "9").Distance, 0);
}

TEST(TeamCode, LeadsToTheTeammateAndTellsOfEachArrival) {
  constexpr GeoPoint kReference{51, 7};
  const GeoPoint teammate = ProjectPositionOnSphere(kReference, 90, 10'000);
  const GeoPoint north_of_teammate = ProjectPositionOnSphere(teammate, 0, 4000);
  TestGlide computer;
  computer.Settings.TeamcodeRefWaypoint = computer.AddWaypoint("Reference", kReference);
  ScriptedFlight flight(north_of_teammate, 1000);
  computer.Fly(flight.Stand(1));
  EXPECT_EQ(computer.Derived().TeamCode, "6T2Z");  // 68.2 degrees, 10.77 km
  EXPECT_EQ(computer.Derived().TeammateRange, 0);

  computer.Glide.Team.SetTeammateCode("902S");
  computer.Fly(flight.Stand(1));
  EXPECT_NEAR(computer.Derived().TeammateRange, 4000, 10);
  EXPECT_NEAR(computer.Derived().TeammateBearing, 180, 0.5);

  // Circling at the teammate adds no second event. Flying away and coming back does.
  computer.Fly(flight.FlyTo(teammate, 30).Circle(100, 30, 0));
  EXPECT_EQ(computer.TimesOf(Event::TeamPositionReached).size(), 1);
  computer.Fly(flight.Straight(20, 0, 30).FlyTo(teammate, 30));
  EXPECT_EQ(computer.TimesOf(Event::TeamPositionReached).size(), 2);
}

struct MonitorsTest : testing::Test, TestCore {
  MonitorsTest() {
    Derived.Flying = true;
    SetClock(10 * kHour);
  }

  void SetClock(double time) { SetFixTime(Sensor, time, 2024, 6, 21); }

  // Runs the monitors once for each second, going on from the current clock, and returns what was
  // said meanwhile.
  Texts Wait(int seconds) {
    for (int second = 0; second < seconds; ++second) {
      SetClock(Sensor.FixTime + 1);
      Monitors.UpdateAdvisoryMonitors(Sensor, Derived, Task);
    }
    return TakeMessages();
  }

  // True only if the wait brings this one message and no other. The default wait outlasts the
  // pause that the monitor keeps between two announcements.
  bool WindIsNews(double knots, double bearing, int seconds = 310) {
    Derived.WindSpeed = knots * kKnot;
    Derived.WindBearing = bearing;
    return Wait(seconds) == Texts{"Significant wind change"};
  }

  EventList GlideAt(double margin, int seconds = 40) {
    Derived.TaskAltitudeDifference = margin;
    Wait(seconds);
    return TakeEvents();
  }

  SensorData Sensor;
  DerivedData Derived;
  TaskSituation Task{.ActiveWaypoint = GeoPoint{51, 7}};
  AdvisoryMonitors Monitors{Settings, Messages, Events};
};

TEST_F(MonitorsTest, WindIsComparedWithTheLastOneAnnounced) {
  EXPECT_FALSE(WindIsNews(8, 100)) << "the first check only takes the reference";
  EXPECT_FALSE(WindIsNews(9, 200)) << "a light wind may turn";
  EXPECT_TRUE(WindIsNews(14, 300));
  EXPECT_FALSE(WindIsNews(14, 340));
  // From 340 to 10 is a turn of only 30 degrees, less than the 40 that were just ignored. It is
  // news because the reference is still the announced 300, which is 70 degrees away.
  EXPECT_TRUE(WindIsNews(14, 10, 20));
  EXPECT_FALSE(WindIsNews(2, 10, 200)) << "too soon after the last";
  EXPECT_TRUE(WindIsNews(2, 10, 100));

  SetClock(9 * kHour);
  EXPECT_FALSE(WindIsNews(30, 10)) << "time has gone back";
  Derived.Flying = false;
  EXPECT_FALSE(WindIsNews(2, 10));
}

TEST_F(MonitorsTest, InCruiseOnlyRisingAboveTheFinalGlideIsTold) {
  Task.HasNextPoint = true;
  EXPECT_EQ(GlideAt(-60), EventList{});
  EXPECT_EQ(GlideAt(40), EventList{});
  // The crossing counts somewhere between 40 and 60 m above the glide path, so small changes
  // around zero stay silent.
  EXPECT_EQ(GlideAt(60), EventList{Event::FlightModeFinalGlideAbove});
  EXPECT_EQ(GlideAt(-60), EventList{});
  EXPECT_EQ(GlideAt(60), EventList{}) << "too soon after the last";
}

TEST_F(MonitorsTest, OnFinalGlideBothCrossingsAreToldEvenAfterBeginningOnThePath) {
  Derived.FinalGlide = true;
  EXPECT_EQ(GlideAt(0), EventList{});
  EXPECT_EQ(GlideAt(100), EventList{});
  EXPECT_EQ(GlideAt(-40), EventList{});
  EXPECT_EQ(GlideAt(-60, 100), EventList{Event::FlightModeFinalGlideBelow});
  // On final glide 10 m above is enough after having been below, while -40 m was not yet enough to
  // count as below.
  EXPECT_EQ(GlideAt(10), EventList{Event::FlightModeFinalGlideAbove});
}

TEST_F(MonitorsTest, WarnsOfSunsetAlsoAfterMidnightUtc) {
  // In Canterbury the sun sets at about 17:00, and this is 15:00 on the fix clock's second day.
  Task.ActiveWaypoint = {-43.5, 172.6};
  Settings.UTCOffset = 12 * kHour;
  SetClock(27 * kHour);
  Derived.TaskTimeToGo = 1.5 * kHour;
  EXPECT_EQ(Wait(600), Texts{});
  // After the first wait it is 15:10 local time, so two hours more end at 17:10, past the sunset
  // at 16:59. The 1.5 hours before ended at 16:40 to 16:50 and were in time.
  Derived.TaskTimeToGo = 2 * kHour;
  EXPECT_EQ(Wait(600), Texts{"Expect arrival past sunset"});
  SetClock(30 * kHour);
  EXPECT_EQ(Wait(600), Texts{}) << "it is dark already";
}

TEST_F(MonitorsTest, WarnsOfAnEarlyArrivalWhileAnAreaTaskIsUnderWay) {
  Task.IsAreaTask = true;
  Derived.TaskTimeToGo = 1000;
  Derived.AatTimeRemaining = 1200;
  EXPECT_EQ(Wait(60), Texts{});
  Derived.ValidStart = true;
  EXPECT_EQ(Wait(600), Texts{"Expect early task arrival"});
  // Now 1300 s to go exceed the 1200 s remaining, so the arrival is no longer early.
  Derived.TaskTimeToGo = 1300;
  EXPECT_EQ(Wait(1000), Texts{});
}

TEST(StartRules, AreWatchedOnlyNearTheStart) {
  constexpr GeoPoint kStartPoint{51, 7};
  TestGlide computer;
  computer.Conditions.MacCready = 1;
  computer.Settings.StartMaxSpeed = 35;
  computer.SetTask({computer.AddWaypoint("Start", kStartPoint), computer.AddWaypoint("Finish", {51.5, 7})});
  ScriptedFlight flight({50.9, 7}, 1000);
  // The fast leg ends 0.02 degrees, about 2.2 km, before the start, where 45 against a limit of 35
  // does not matter. The last stretch is flown within the limit, so the speeding that follows,
  // some 550 m from the start, is the first to count.
  computer.Fly(flight.FlyTo({50.98, 7}, 45).FlyTo({50.995, 7}, 30));
  EXPECT_EQ(computer.TakeMessages(), Texts{});
  computer.Fly(flight.Straight(10, 0, 45));
  EXPECT_EQ(computer.TakeMessages(), Texts{"Start rules violated"});
}

}  // namespace
}  // namespace orvane
