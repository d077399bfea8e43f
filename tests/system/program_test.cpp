/*
 * Launches the real programs and judges them from outside: by window size, exit code, log lines,
 * output files and the registry file. The home folder holds all that a run leaves behind, so a
 * fresh one isolates a run, while runs that have to notice each other share one. An empty display
 * name as the last argument of LaunchProgram stands for a machine without an X server.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "support/temp_folder.h"
#include "support/x_server.h"

namespace orvane {
namespace {

TEST(RealProgram, OpensInEachShapeAndShutsDownInOrderOnSigterm) {
  const struct {
    const char* Program;
    std::vector<std::string> Arguments;
    Size Expected;
  } cases[] = {
      {"OrvanePC", {}, {640, 480}},
      {"OrvanePC", {"-portrait"}, {480, 640}},
      {"OrvanePC", {"-square"}, {480, 480}},
      {"OrvanePC", {"-small"}, {320, 240}},
      {"OrvaneSimulator", {}, {640, 480}},
      {"OrvaneSimulator", {"-portrait"}, {480, 640}},
      {"OrvaneSimulator", {"-square"}, {480, 480}},
      {"OrvaneSimulator", {"-portrait", "-small"}, {240, 320}},
  };
  XServer server;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Program + testing::PrintToString(test.Arguments));
    TempFolder home;
    ChildProcess program = server.Launch(test.Program, test.Arguments, home);
    EXPECT_EQ(server.AwaitWindow().Extent(), test.Expected);
    ASSERT_TRUE(server.AwaitRunning(home));

    program.Signal(SIGTERM);
    // Waiting for the exit also keeps the next case, which shares the X server, from finding this
    // window.
    EXPECT_EQ(program.AwaitExit(), 0) << home.Read("stderr.txt");
    EXPECT_TRUE(HasLogged(home, "Entering shutdown..."));
    EXPECT_TRUE(HasLogged(home, "Finished shutdown"));
    EXPECT_NE(home.Read("Documents/OrvaneData/orvane-registry.prf").find("OVV=1"), std::string::npos);
  }
}

TEST(RealProgram, SecondStartEndsAndACrashLeavesNothingInTheWay) {
  XServer server;
  TempFolder home;
  ChildProcess first = server.Launch("OrvanePC", {}, home);
  ASSERT_TRUE(server.AwaitRunning(home));

  // The simulator gives way to a running OrvanePC, so the two programs share one check, and giving
  // way counts as success.
  EXPECT_EQ(server.Launch("OrvaneSimulator", {}, home).AwaitExit(), 0);
  EXPECT_NE(home.Read("stderr.txt").find("Orvane: one is running already"), std::string::npos);
  EXPECT_TRUE(first.IsRunning());
  EXPECT_EQ(server.CountWindows(), 1);
  // The first program's start event is still in the log, so the second start has not begun a new
  // one.
  EXPECT_TRUE(HasLogged(home, "GCE_STARTUP_REAL"));

  first.Signal(SIGKILL);
  first.AwaitExit();
  // The X server removes the window when it notices the lost connection, which can be after the
  // process has ended.
  ASSERT_TRUE(Eventually([&] { return server.CountWindows() == 0; }));
  ChildProcess next = server.Launch("OrvaneSimulator", {}, home);
  ASSERT_TRUE(Eventually([&] { return !HasLogged(home, "GCE_STARTUP_REAL"); }));
  EXPECT_TRUE(server.AwaitRunning(home));
}

TEST(RealProgram, SaysSoWithoutADisplay) {
  TempFolder home;
  EXPECT_EQ(LaunchProgram("OrvanePC", {}, home, "").AwaitExit(), 1);
  EXPECT_NE(home.Read("stderr.txt").find("display"), std::string::npos);
}

TEST(RealProgram, HelpAndVersionNeedNoDisplayAndAnUnknownOptionIsNamedBeforeTheStart) {
  TempFolder home;
  EXPECT_EQ(LaunchProgram("OrvaneSimulator", {"-small", "--help"}, home, "").AwaitExit(), 0);
  EXPECT_EQ(home.Read("stderr.txt"), "");
  const TempFolder asked;
  EXPECT_EQ(LaunchProgram("OrvanePC", {"--version"}, asked, "").AwaitExit(), 0) << "not started without a display";
  EXPECT_EQ(asked.Read("stdout.txt"), "OrvanePC 1.0.0\n");

  EXPECT_EQ(LaunchProgram("OrvanePC", {"-bogus"}, home, "").AwaitExit(), 1);
  // Only the beginning is compared, because the option is merely ignored and the start then fails
  // for want of a display.
  EXPECT_TRUE(home.Read("stderr.txt").starts_with("Orvane: \"-bogus\" is not an option, so it is ignored\n"));
}

}  // namespace
}  // namespace orvane
