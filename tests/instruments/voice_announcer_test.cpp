/*
 * Checks which sentences the voice announcer sends to a Vega for a given flight state, and that
 * entering an airspace sounds a beep. Climbing and Gliding make the state, Spoken passes it to the
 * announcer and returns what the unit has heard since the last call. The announcer remembers the
 * task point it spoke of last, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include "support/test_instruments.h"

namespace orvane {
namespace {

struct VoiceTest : testing::Test, TestInstruments {
  // The task makes its first point new to the announcer, so the first call speaks of that unless
  // VoiceNewWaypoint is off.
  VoiceTest() : TestInstruments("Vega") { SetTask({AddWaypoint("A", {51, 7}), AddWaypoint("B", {52, 7})}); }

  std::string Spoken(const DerivedData& derived) {
    Instruments.Voice.UpdateVoiceAnnouncer(derived);
    return UnitA.TakeHeard();
  }
};

DerivedData Climbing(double rate) {
  DerivedData derived;
  derived.Circling = true;
  derived.Average30s = rate;
  return derived;
}

DerivedData Gliding(double distance, double altitude_difference = 0, bool in_sector = false) {
  DerivedData derived;
  derived.FinalGlide = true;
  derived.WaypointDistance = distance;
  derived.TaskAltitudeDifference = altitude_difference;
  derived.InSector = in_sector;
  return derived;
}

TEST_F(VoiceTest, AnnouncesANewTaskPointOnceAndBeforeAllElse) {
  EXPECT_EQ(Spoken(Climbing(0)), WithChecksum("$PDVMS,2,0,30000,1,64"));
  EXPECT_EQ(Spoken(Climbing(0)), "");
  {
    // The lock is given back at the end of this block, before the announcer runs again.
    auto task_data = Glide.Task.Lock();
    task_data.State().ActiveTaskPoint = 1;
  }
  // A climb of 2 would be worth a sentence of its own, but the new point goes first.
  EXPECT_EQ(Spoken(Climbing(2)), WithChecksum("$PDVMS,2,0,30000,1,64"));
}

TEST_F(VoiceTest, SpellsOutClimbDistanceAndAltitude) {
  // Otherwise the new task point would take the place of the first case.
  Settings.VoiceNewWaypoint = false;
  // 12.5 is still spoken and 12.51 is not, nor is a negative climb. Being in the sector goes
  // before the distance of 7600. At 30000 the distance is left out and the altitude difference is
  // told, unless it is as small as 100; 55 opens a positive one and 56 a negative one.
  const std::pair<DerivedData, std::string> cases[] = {
      {Climbing(2.5), "4,0,60000,0,72,27,30"},
      {Climbing(12.5), "4,0,60000,0,72,24,27,30"},
      {Climbing(12.51), ""},
      {Climbing(-1), ""},
      {Gliding(7600, 0, true), "5,0,60000,0,64"},
      {Gliding(7600), "6,0,120000,0,41,33"},
      {Gliding(14200), "6,0,120000,0,41,24,29"},
      {Gliding(30000, 100), ""},
      {Gliding(30000, 1250), "6,0,120000,0,55,24,0,27,0"},
      {Gliding(30000, -380), "6,0,120000,0,56,28,0"},
  };
  for (const auto& [derived, body] : cases) {
    EXPECT_EQ(Spoken(derived), body.empty() ? "" : WithChecksum("$PDVMS," + body));
  }
}

TEST_F(VoiceTest, KeepsQuietAboutWhatIsSwitchedOff) {
  // The states below would each give a sentence with the switches on, and the task point is still
  // unannounced too.
  for (Setting<bool>* setting : {&Settings.VoiceNewWaypoint, &Settings.VoiceClimbRate, &Settings.VoiceInSector,
                                 &Settings.VoiceWaypointDistance, &Settings.VoiceTaskAltitudeDifference}) {
    *setting = false;
  }
  for (const DerivedData& derived : {Climbing(2), Gliding(7600, 500, true), Gliding(30000, 500)}) {
    EXPECT_EQ(Spoken(derived), "");
  }
}

TEST_F(VoiceTest, BeepsOnceOnEnteringAirspace) {
  Settings.AirspaceWarn = true;
  Settings.AirspaceFile.SavePath(
      WriteData("zone.txt", "AC R\nAN Range\nAL SFC\nAH FL100\nV X=51:00:00 N 007:00:00 E\nDC 5\n"));
  Glide.AirspaceFiles.LoadAirspaceFiles(Pilot, Pilot);
  // The flight starts at the centre of a circle of five nautical miles that reaches down to the
  // ground, so it is inside from the outset. Later fixes inside must not beep again.
  ScriptedFlight flight({51, 7}, 100);
  Fly(flight.TakeOff(0, 300));
  EXPECT_EQ(Speaker.TakePlayed(), std::vector<std::string>{RecordingSound::kWarningBeep});
}

}  // namespace
}  // namespace orvane
