/*
 * Flies the real program over a pseudo terminal, kills it with SIGKILL in mid-flight and starts it
 * again on the same home folder. The first run has to put each fix into the working file as it
 * comes; the second has to turn that file into a log with a full name that begins with the same
 * bytes.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <csignal>

#include "platform/files.h"
#include "support/pseudo_terminal.h"
#include "support/scripted_flight.h"
#include "support/temp_folder.h"
#include "support/x_server.h"

namespace orvane {
namespace {

TEST(RealProgram, KilledInFlightHasTheFlightInAProperLogAfterARestart) {
  const std::string working_file = "Documents/OrvaneData/tmp.IGC";
  XServer server;
  TempFolder home;
  PseudoTerminal cable;
  ScriptedFlight flight({51, 7}, 500);
  const auto fly_one_second = [&] {
    const SensorData fix = flight.Straight(1, 90, 30).Fixes().back();
    cable.Send(ToNmea(fix));
    return fmt::format("B{:02}{:02}{:02}", fix.UtcHour, fix.UtcMinute, fix.UtcSecond);
  };

  home.Write("Documents/OrvaneData/orvane-registry.prf", "LoggerTimeStepCruise=1\n");
  ChildProcess program = server.Launch("OrvanePC", {}, home, {"ORVANE_COM1=" + cable.Path()});
  ASSERT_TRUE(server.AwaitRunning(home));
  ASSERT_TRUE(Eventually([&] {
    // Each poll sends a new fix, but only while the program lives, since a dead one no longer
    // reads the cable.
    if (program.IsRunning()) fly_one_second();
    return FileExists(home.Path(working_file));
  })) << "the take-off starts the logger";

  // Each fix has to reach the file with no help from those after it.
  for (int second = 0; second < 10; ++second) {
    const std::string record = fly_one_second();
    ASSERT_TRUE(Eventually([&] { return home.Read(working_file).find(record) != std::string::npos; })) << record;
  }
  const std::string flown = home.Read(working_file);
  // This fix goes out after the snapshot in flown, so the kill may cut its record short without
  // spoiling the comparison below.
  fly_one_second();
  program.Signal(SIGKILL);
  ASSERT_EQ(program.AwaitExit(), 128 + SIGKILL);

  const std::string log = "Documents/OrvaneData/2024-06-21-XXX-AAA-01.IGC";
  const ChildProcess next = server.Launch("OrvanePC", {}, home);
  ASSERT_TRUE(Eventually([&] { return FileExists(home.Path(log)); }));
  EXPECT_EQ(home.Read(log).substr(0, flown.size()), flown);
  EXPECT_FALSE(FileExists(home.Path(working_file)));
}

}  // namespace
}  // namespace orvane
