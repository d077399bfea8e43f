/*
 * Runs a whole program against made-up instruments and checks what comes out at the far end: the
 * derived flight data, the traffic state, the link state and the bytes that a connected unit
 * hears. Each test builds its own TestProgram and writes the profile or data files it needs before
 * Start. After that, sentences go in through ReceiveSerial and time moves through Advance.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "instruments/drivers/driver.h"
#include "support/test_instruments.h"
#include "support/test_program.h"

namespace orvane {
namespace {

constexpr int kWatchPeriodMs = 5000;

TEST(InstrumentWiring, FixesAndTrafficTravelFromThePortThroughTheCalculations) {
  TestProgram program(Edition::Flight);
  program.WriteData("orvane-flarm.txt", "DD8F12=Anna\n");
  program.Start();

  ScriptedFlight flight({51, 7}, 100);
  for (const SensorData& fix : flight.TakeOff(90, 300).TakeNewFixes()) program.ReceiveSerial(ToNmea(fix));
  EXPECT_TRUE(program->Core.Flight.CopyDerived().Flying);

  // The id DD8F12 is the one that the data file maps to Anna, so the name in slot 0 shows that the
  // file and the sentence have met.
  program.ReceiveSerial(WithChecksum("$PFLAU,1,1,1,1") + WithChecksum("$PFLAA,0,300,0,0,2,DD8F12,0,0,30,0,1"));
  for (const SensorData& fix : flight.Straight(2, 90, 30).TakeNewFixes()) program.ReceiveSerial(ToNmea(fix));
  EXPECT_TRUE(program->Instruments.Flarm.HasTraffic);
  EXPECT_EQ(program->Core.Flight.CopySensor().Traffic[0].TargetName, "Anna");

  // The traffic outlasts the fixes sent above but not this further one, with no traffic sentence
  // in between.
  program.ReceiveSerial(ToNmea(flight.Straight(1, 90, 30).Fixes().back()));
  EXPECT_FALSE(program->Instruments.Flarm.HasTraffic);
}

TEST(InstrumentWiring, AVegaGetsTheSettingsEverySecond) {
  TestProgram program(Edition::Flight);
  program.WriteProfile("DeviceB=\"Vega\"");
  program.Start();
  program.ReceiveSerial(WithChecksum("$PDVDV,25,300,1024,500"), 1);
  // Discards what was sent during the start, so that the count below covers the 3000 ms alone:
  // three lines, one a second.
  program.UnitB.TakeHeard();

  program.Advance(3000);
  const std::string heard = program.UnitB.TakeHeard();
  EXPECT_TRUE(heard.starts_with("$PDVMC,")) << heard;
  EXPECT_EQ(std::ranges::count(heard, '\n'), 3) << heard;
}

TEST(InstrumentWiring, TheLinkIsWatchedEveryFiveSeconds) {
  TestProgram program(Edition::Flight);
  program.Start();
  program.ReceiveSerial(WithChecksum("$GPRMC,100000,A"));
  // The link still counts as connected 10,000 ms after the last sentence and as lost at 15,000 ms.
  program.Advance(2 * kWatchPeriodMs);
  EXPECT_TRUE(program->Core.State.GpsConnected);
  program.Advance(kWatchPeriodMs);
  EXPECT_FALSE(program->Core.State.GpsConnected);
}

TEST(InstrumentWiring, TheSimulatorOpensNoPortAndSoDeclaresNothing) {
  TestProgram program(Edition::Simulator);
  program.WriteProfile("DeviceA=\"CAI 302\"");
  program.Start();
  EXPECT_EQ(std::ranges::count(program.StartupLogLines(), "RestartCommPorts"), 0);
  // The ability to declare follows from the configured device, the declaration itself from an open
  // port, so the two answers differ here.
  EXPECT_TRUE(program->Instruments.Devices.DeviceCanDeclare(0));
  EXPECT_FALSE(program->Instruments.Devices.DeviceDeclare(0, {}));
}

}  // namespace
}  // namespace orvane
