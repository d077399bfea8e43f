/*
 * Runs the replay of a flight log on a test clock and checks the sensor data that come out.
 * BRecord and Northwards write an IGC log as text, Start saves it, hands its name to the replay
 * and starts it, and Tick moves the clock on before it steps the replay. The name has to be set
 * before StartReplay, which otherwise has no flight and asks the pilot. A log from Northwards
 * alone gives its first fix, that of its second record, as soon as it is started.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include "support/test_instruments.h"
#include "util/geometry.h"

namespace orvane {
namespace {

constexpr int kNoon = 12 * 3600;
/// A tenth of a minute of latitude.
constexpr double kStepMetres = 185.3;

/// So many steps north of 47 N 8 E.
std::string BRecord(int time, int steps, int altitude = 480) {
  // Minutes of latitude are written in thousandths, so a step adds 100: three steps give 4700300N.
  // Steps must stay below 600, where the minutes would reach 60. The hour wraps, which lets a log
  // run past midnight. The first altitude stays at 500, so a mix-up of the two fields shows.
  return fmt::format("B{:02}{:02}{:02}47{:05}N00800000EA00500{:05}\r\n", time / 3600 % 24, time / 60 % 60, time % 60,
                     steps * 100, altitude);
}

/// Due north, a step and a metre every four seconds.
std::string Northwards(int start, int fixes) {
  std::string igc;
  for (int i = 0; i < fixes; ++i) igc += BRecord(start + 4 * i, i, 480 + i);
  return igc;
}

class ReplayTest : public testing::Test, protected TestInstruments {
 protected:
  void Start(std::string_view igc) {
    Instruments.Replay.SetReplayFileName(WriteData("flight.igc", igc));
    Instruments.Replay.StartReplay();
  }

  /// One tick of the timer, and the fix time after it.
  double Tick() {
    // Half a second, so at a scale of 1 two ticks make one second of flight.
    Time.Advance(500);
    Instruments.Replay.StepReplay();
    return Sensor().FixTime;
  }
};

TEST(ReplayLine, IsAFixOnlyWhenItIsWholeValidAndOnTheGlobe) {
  // 47 degrees 30.000 minutes south is -47.5, and 8 degrees 15.000 minutes west is -8.25. The
  // altitude is the second field, not the 00500 before it.
  const auto fix = ParseReplayLine("B1200004730000S00815000WA00500-0012extensions");
  ASSERT_TRUE(fix);
  EXPECT_EQ(fix->Time, kNoon);
  EXPECT_EQ(fix->Position, (GeoPoint{-47.5, -8.25}));
  EXPECT_EQ(fix->Altitude, -12);

  // In order: not valid (V), one digit short, hour 25, latitude 97, a letter among the digits,
  // another record type, and nothing at all.
  for (const char* line : {"B1200004700000N00800000EV0050000480", "B1200004700000N00800000EA005000048",
                           "B2500004700000N00800000EA0050000480", "B1200009700000N00800000EA0050000480",
                           "B12000047x0000N00800000EA0050000480", "L1200004700000N00800000EA0050000480", ""}) {
    EXPECT_FALSE(ParseReplayLine(line)) << line;
  }
}

TEST_F(ReplayTest, GivesAMovingFixEverySecondOverMidnightAndStopsAtTheEnd) {
  // Midnight falls at second 20, and the fix time counts on past 86400. The records lie at seconds
  // 0 to 44, but the replay runs from the second of them, at 4, to the last but one, at 40.
  constexpr int kStart = 24 * 3600 - 20;
  Start(Northwards(kStart, 12));
  for (int second = 4; second < 40; ++second) {
    SCOPED_TRACE(second);
    const SensorData sensor = Sensor();
    ASSERT_TRUE(State.IsReplayRunning);
    EXPECT_EQ(sensor.FixTime, kStart + second);
    const double flown = ComputeDistance({47, 8}, sensor.FixPosition) / kStepMetres;
    // Even seconds lie on a record or midway between two, where the place is nearly exact. Odd
    // ones lie at the quarters and get more room.
    EXPECT_NEAR(flown, second / 4.0, second % 2 == 0 ? 0.002 : 0.1);
    EXPECT_NEAR(sensor.GpsAltitude, 480 + flown, 0.002);
    EXPECT_NEAR(sensor.GroundSpeed, kStepMetres / 4, 0.1);
    // Wrapped, because a track of 359.99 is as good as 0.01.
    EXPECT_NEAR(WrapAngle180(sensor.GroundTrack), 0, 0.01);
    EXPECT_FALSE(sensor.HasBarometricAltitude());
    Tick();
    Tick();
  }
  EXPECT_FALSE(State.IsReplayRunning);
  EXPECT_EQ(Sensor().GroundSpeed, 0);
}

TEST_F(ReplayTest, CrossesTheDateLineTheShortWay) {
  Start(
      "B1200004700000N17959850EA0050000480\nB1200044700000N17959950EA0050000480\n"
      "B1200084700000N17959950WA0050000480\nB1200124700000N17959850WA0050000480\n");
  while (Tick() < kNoon + 6) ASSERT_TRUE(State.IsReplayRunning);
  // Second 6 is midway between 179 degrees 59.950 minutes east and the same west. A plain mean of
  // the two longitudes would be 0, half the globe away.
  EXPECT_LT(ComputeDistance(Sensor().FixPosition, {47, 180}), 1);
  EXPECT_NEAR(Sensor().GroundTrack, 90, 0.1);
}

TEST_F(ReplayTest, KeepsItsRateWhateverIsDoneToTheCalendarAndStartsAgainFromTheTop) {
  Instruments.Replay.ReplayTimeScale = 2;
  Start(Northwards(kNoon, 20));
  // Fixes come once in a second of clock time and move on by the scale. This tick ends at half a
  // second, so the fix of the start still stands; the next one adds 2.
  EXPECT_EQ(Tick(), kNoon + 4);
  Time.SetUtc({2024, 6, 15, 3, 0, 0});
  EXPECT_EQ(Tick(), kNoon + 6);

  Instruments.Replay.ReplayTimeScale = 0;
  for (int tick = 0; tick < 10; ++tick) EXPECT_EQ(Tick(), kNoon + 6);
  Instruments.Replay.ReplayTimeScale = 10;
  Tick();
  EXPECT_EQ(Tick(), kNoon + 16);

  // A restart must clear the statistics as well as go back to the first fix.
  Glide.Statistics.AddThermalClimb(2);
  Instruments.Replay.StartReplay();
  EXPECT_EQ(Sensor().FixTime, kNoon + 4);
  EXPECT_EQ(Glide.Statistics.MeanThermalClimb(), 0);
}

TEST_F(ReplayTest, HurriesOverTheWaitOnTheGroundAndSkipsRecordsOutOfOrder) {
  std::string igc;
  // The stray record carries the time of the very first one, so it is never later than the record
  // before it.
  for (int minute = 10; minute > 0; --minute) igc += BRecord(kNoon - 60 * minute, 0) + BRecord(kNoon - 600, 50);
  Start(igc + Northwards(kNoon, 10));
  int ticks = 0;
  while (Tick() == 0 && ticks < 100) ++ticks;
  EXPECT_LE(ticks, 10);
  EXPECT_NEAR(Sensor().FixTime, kNoon + 3, 3);
  // The strays lie 50 steps, about 9.3 km, away. Taken as real a minute apart, they would give
  // some 154 m/s.
  EXPECT_LT(Sensor().GroundSpeed, 50);
}

TEST_F(ReplayTest, GivesWayToAGpsThatMoves) {
  Start(Northwards(kNoon, 20));
  // 1.5 knots is too slow to count as moving, so the replay goes on. The 30 knots below, 15.4 m/s,
  // end it.
  Receive("$GPRMC,090000,A,5100.000,N,00700.000,E,1.5,90,210624,,");
  EXPECT_EQ(Tick(), kNoon + 4);

  Receive("$GPRMC,090001,A,5100.000,N,00700.000,E,30,90,210624,,");
  EXPECT_FALSE(State.IsReplayRunning);
  Receive("$GPGGA,090001,5100.000,N,00700.000,E,1,08,1.0,500,M,48,M");
  EXPECT_EQ(Tick(), 9 * 3600 + 1);
  EXPECT_GT(Sensor().GroundSpeed, 15);
}

TEST_F(ReplayTest, HandsOnNotesAsItReachesThem) {
  std::vector<std::string> notes;
  Instruments.Replay.OnNote = [&](const ReplayNote& note) { notes.push_back(note.Event + ":" + note.Parameter); };
  // Notes ahead of the fixes are handed on by the start itself. Mark has no event and yields
  // nothing. In the last note the written-out \r\n becomes a real line end, while brackets, comma
  // and semicolon stay.
  Start("LPLT event=Beep\r\nLPLT Mark\r\n" + Northwards(kNoon, 6) +
        "LPLT event=StatusMessage  Turn (left),\\r\\nnow; or never\r\n");
  EXPECT_EQ(notes, std::vector<std::string>{"Beep:"});
  while (State.IsReplayRunning) Tick();
  EXPECT_EQ(notes, (std::vector<std::string>{"Beep:", "StatusMessage:Turn (left),\r\nnow; or never"}));
}

TEST_F(ReplayTest, SaysSoWhenThereIsNoFlightAndDoesNothingElse) {
  Instruments.Replay.OnNote = [](const ReplayNote&) { ADD_FAILURE(); };
  Instruments.Replay.StartReplay();
  // Three fixes are too few for a flight, and the Beep ahead of them must not be handed on either.
  // The first question came from the start without a file name.
  Start("AXXXAAA\r\nLPLT event=Beep\r\n" + Northwards(kNoon, 3));
  Tick();
  EXPECT_FALSE(State.IsReplayRunning);
  ASSERT_EQ(Pilot.Asked.size(), 2);
  EXPECT_EQ(Pilot.Asked[1].Text, "Could not open IGC file!");
}

}  // namespace
}  // namespace orvane
