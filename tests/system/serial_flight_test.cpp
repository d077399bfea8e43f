#include <fmt/core.h>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include "platform/clock.h"
#include "support/pseudo_terminal.h"
#include "support/scripted_flight.h"
#include "support/temp_folder.h"
#include "support/x_server.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr int kPatienceMs = 60'000;
/// A hundred seconds of flight pass in one.
constexpr int kFixIntervalMs = 10;

/// The flight program on a screen of its own, with the test as its GPS. An input-event file has it report what it
/// notices back over the same cable.
class SerialFlightTest : public testing::Test {
 protected:
  ChildProcess Launch() {
    std::string bindings = "#CLEAR\n\n";
    for (const char* event :
         {"GPS_CONNECTION_WAIT", "GPS_FIX_WAIT", "TAKEOFF", "FLIGHTMODE_CLIMB", "FLIGHTMODE_CRUISE", "LANDING"}) {
      // An event's parameter may not hold an underscore.
      bindings += fmt::format("mode=default\ntype=gce\ndata={}\nevent=SendNMEAPort1 {}\n\n", event,
                              ReplaceAll(event, "_", " "));
    }
    const std::string input_file = home_.Write("report.ovi", bindings);
    home_.Write("Documents/OrvaneData/orvane-registry.prf", fmt::format("InputFile=\"{}\"\n", input_file));
    return screen_.Launch("OrvanePC", {}, home_, {"ORVANE_COM1=" + cable_.Path()});
  }

  /// Flies one second at a time until the program reports an event, and returns its name.
  std::string NextEventWhile(const std::function<void()>& one_second) {
    const std::int64_t deadline = clock_.Milliseconds() + kPatienceMs;
    std::string report;
    while (!report.ends_with('\n') && clock_.Milliseconds() < deadline) {
      one_second();
      for (SensorData fix : flight_.TakeNewFixes()) {
        // With nobody reading, the cable would fill up and the test hang.
        if (!program_.IsRunning()) return "a crash: " + home_.Read("stderr.txt");
        fix.NoFix = !has_fix_;
        cable_.Send(ToNmea(fix));
        clock_.Sleep(kFixIntervalMs);
      }
      report += cable_.ReceiveUntil("\n", 1);
    }
    return report.empty() ? "nothing" : ReplaceAll(report.substr(1, report.find('*') - 1), " ", "_");
  }

  SystemClock clock_;
  TempFolder home_;
  XServer screen_;
  PseudoTerminal cable_;
  ChildProcess program_ = Launch();
  ScriptedFlight flight_{{51, 7}, 100};
  bool has_fix_ = true;
};

TEST_F(SerialFlightTest, TakesOffCirclesCruisesAndLandsThenLosesTheFixAndTheLine) {
  screen_.AwaitWindow();
  ASSERT_TRUE(Eventually([&] {
    screen_.Press("Return");
    return home_.Read("Documents/OrvaneData/orvane-startup.log").find("ProgramStarted=3") != std::string::npos;
  }));
  ASSERT_EQ(NextEventWhile([] {}), "GPS_CONNECTION_WAIT");
  EXPECT_EQ(cable_.Speed(), 4800);

  flight_.Stand(20).TakeOff(90, 400);
  ASSERT_EQ(NextEventWhile([&] { flight_.Straight(1, 90, 30); }), "TAKEOFF");
  ASSERT_EQ(NextEventWhile([&] { flight_.Circle(1, 25, 1); }), "FLIGHTMODE_CLIMB");
  ASSERT_EQ(NextEventWhile([&] { flight_.Straight(1, 180, 35); }), "FLIGHTMODE_CRUISE");
  flight_.Land();
  ASSERT_EQ(NextEventWhile([&] { flight_.Stand(1); }), "LANDING");

  has_fix_ = false;
  ASSERT_EQ(NextEventWhile([&] { flight_.Stand(1); }), "GPS_FIX_WAIT");
  ASSERT_EQ(NextEventWhile([] {}), "GPS_CONNECTION_WAIT");

  cable_.Unplug();
  program_.Signal(SIGTERM);
  EXPECT_EQ(program_.AwaitExit(), 0) << home_.Read("stderr.txt");
}

}  // namespace
}  // namespace orvane
