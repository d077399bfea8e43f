/*
 * Drives the info boxes, the vario gauge and the FLARM radar of a running program with taps, keys,
 * sensor data and serial sentences, and reads the results from box contents, input mode and
 * screenshots. The Panel tests share a fixture that starts the program with fixed units; the
 * Gauges tests start their own, because they need the flight edition. Time moves through Advance,
 * so a change to a timeout or a refresh interval in the program shows up here.
 */
#include <gtest/gtest.h>

#include "support/test_instruments.h"
#include "support/test_program.h"
#include "support/x_server.h"

namespace orvane {
namespace {

constexpr int kMacCreadyBox = 4, kSpeedBox = 6;

// Start is left to the tests, so that one can write further profile entries before it.
struct Panel : testing::Test {
  InfoBoxes& Boxes() { return Program->Display.Boxes; }
  void TapBox(int box) { Program.Tap(Boxes().Box(box).Bounds().Centre()); }
  const std::string& Mode() { return Program->Ui.Input.GetInputModeName(); }
  void Start() {
    Program.WriteProfile("Speed=2\nLift=1");
    Program.Start();
    Program.Advance(5000);
  }

  TestProgram Program;
};

TEST_F(Panel, KeysGoToTheTappedBoxUntilTheMapIsTapped) {
  Start();
  // One pixel in from the left edge lies on the frame that a focused box gets: black with the
  // focus, white without.
  const Point corner = Boxes().Box(kMacCreadyBox).Bounds().TopLeft() + Point{1, 5};
  TapBox(kSpeedBox);
  Program.Press(kKeyUp);
  EXPECT_EQ(Boxes().Box(kSpeedBox).Content().Value, "10");
  EXPECT_EQ(Program.Screenshot().At(corner), kWhite);

  TapBox(kMacCreadyBox);
  Program.Press(kKeyUp);
  Program.Press(kKeyReturn);
  EXPECT_EQ(Program.Screenshot().At(corner), kBlack);
  EXPECT_EQ(Boxes().Box(kMacCreadyBox).Content().Title, "MACCREADY");
  EXPECT_EQ(Boxes().Box(kMacCreadyBox).Content().Comment, "AUTO");

  Program.Tap({100, 100});
  EXPECT_EQ(Mode(), "default");
  EXPECT_EQ(Program.Screenshot().At(corner), kWhite);
}

TEST_F(Panel, FocusReturnsToTheMapAfter48SecondsWithoutAKey) {
  Start();
  TapBox(kMacCreadyBox);
  // The key press 10 seconds after the tap starts the wait anew. 47 seconds later, 57 after the
  // tap, the box still has the focus; at 49 it has lost it.
  Program.Advance(10'000);
  Program.Press(kKeyUp);
  Program.Advance(47'000);
  EXPECT_EQ(Boxes().FocusedBox(), kMacCreadyBox);
  EXPECT_EQ(Mode(), "infobox") << "a box with the frame must take the keys";
  Program.Advance(2000);
  EXPECT_FALSE(Boxes().FocusedBox());
  EXPECT_EQ(Mode(), "default");
}

TEST_F(Panel, FocusWalksThroughTheBoxesAndOffEitherEndBackToPanning) {
  Start();
  Program.Run([&] { Program->Display.Map.View.SetPanMode(PanRequest::On); });
  // Each pair is a number of steps and the box expected after it. From 0, eight steps reach box 8,
  // the last one, and one more leaves the boxes. Stepping back from no box stays on the map.
  const std::pair<int, std::optional<int>> moves[] = {{-1, {}}, {1, 0}, {8, 8}, {1, {}}, {1, 0}, {-1, {}}};
  for (const auto& [steps, box] : moves) {
    Program.Run([&, steps = steps] { Boxes().MoveInfoBoxFocus(steps); });
    EXPECT_EQ(Boxes().FocusedBox(), box);
    EXPECT_EQ(Mode(), box ? "infobox" : "pan");
  }
}

TEST_F(Panel, CyclingChangesTheTypeOfThePresentDisplayModeAlone) {
  Start();
  const auto title = [&] { return Boxes().Box(1).Content().Title; };
  // No box has been tapped yet, so this call has nothing to change. The same call after the tap
  // moves box 1 on.
  Program.Run([&] { Boxes().CycleInfoBoxType(1); });
  EXPECT_EQ(title(), "FIN DIS");
  TapBox(1);
  Program.Run([&] { Boxes().CycleInfoBoxType(1); });
  EXPECT_EQ(title(), "AA TIME");

  // Climb mode and the auxiliary page have types of their own for box 1, so the change made above
  // must not appear in them.
  Program->Core.State.ForcedDisplayMode = ForcedDisplay::Climb;
  Program.Advance(2000);
  EXPECT_EQ(title(), "TC AVG");
  Program->Core.State.AuxiliaryInfoBoxes = true;
  Program.Advance(2000);
  EXPECT_EQ(title(), "H GPS");
}

TEST_F(Panel, MakesWayForAFullScreenMapAndComesBackUpToDate) {
  Start();
  Program.Run([&] { Program->Display.Map.View.EnterFullScreen(); });
  EXPECT_FALSE(Boxes().Box(0).IsVisible());
  EXPECT_FALSE(Program->Display.Vario.IsVisible());

  // Changed while the boxes are hidden. No time passes after LeaveFullScreen, so leaving must
  // itself refresh the contents.
  Program->Core.Conditions.MacCready = 2;
  Program.Run([&] { Program->Display.Map.View.LeaveFullScreen(); });
  EXPECT_TRUE(Boxes().Box(0).IsVisible());
  EXPECT_TRUE(Program->Display.Vario.IsVisible());
  EXPECT_EQ(Boxes().Box(kMacCreadyBox).Content().Value, "2.0");
}

TEST_F(Panel, VarioGaugeNeverCoversAnInfoBox) {
  Program.WriteProfile("InfoBoxGeometry=5");
  Start();
  EXPECT_FALSE(Program->Display.Vario.IsVisible());
}

TEST(Gauges, FollowTheInstrumentsOnTheSerialPort) {
  TestProgram program(Edition::Flight);
  program.Start();
  // Starts at 10 so that the time field always has two digits for the seconds. The test flies 14
  // seconds, up to 23.
  int second = 10;
  // Sends one second of flight, with a traffic sentence if given. The altitude uses the counter
  // after its increment: 11 * 11 / 8 gives 1015 m, then 1018 and 1021, a climb that grows steeper
  // and moves the vario.
  const auto fly_one_second = [&](std::string_view traffic = {}) {
    const std::string time = "1200" + std::to_string(second++);
    program.ReceiveSerial(WithChecksum("$GPRMC," + time + ",A,4500.000,N,00600.000,E,50.0,0.0,010624,,"));
    program.ReceiveSerial(WithChecksum("$GPGGA," + time + ",4500.000,N,00600.000,E,1,08,1.0," +
                                       std::to_string(1000 + second * second / 8) + ",M,49.0,M,,"));
    if (!traffic.empty()) program.ReceiveSerial(WithChecksum("$PFLAU,1,1,1,1,0,,0,,") + WithChecksum(traffic));
    program.Advance(1000);
  };
  const auto look_at = [&](const Window& gauge) { return program.Screenshot().Cropped(gauge.Bounds()); };
  FlarmGauge& radar = program->Display.Radar;

  const Bitmap resting = look_at(program->Display.Vario);
  for (int fix = 0; fix < 8; ++fix) fly_one_second();
  EXPECT_NE(look_at(program->Display.Vario), resting);
  EXPECT_FALSE(radar.IsVisible());

  // The target is 500 m north and 500 m east, and is drawn in pure green.
  for (int fix = 0; fix < 2; ++fix) fly_one_second("$PFLAA,0,500,500,0,2,DD8F12,180,,30,0.5,1");
  EXPECT_GT(look_at(radar).Count({0, 255, 0}), 50);
  program->Instruments.Flarm.FLARMGaugeSuppressed = true;
  program.Advance(500);
  EXPECT_FALSE(radar.IsVisible());

  // Four seconds without traffic let the target vanish. The forced gauge then shows although it is
  // still suppressed, but without green.
  for (int fix = 0; fix < 4; ++fix) fly_one_second();
  radar.FLARMGaugeForced = true;
  program.Advance(500);
  EXPECT_TRUE(radar.IsVisible());
  EXPECT_EQ(look_at(radar).Count({0, 255, 0}), 0);
}

// With workers on their own threads the moment of drawing is not fixed, so the test repeats until
// both gauges have changed in one screenshot.
TEST(Gauges, ReachTheScreenFromTheirOwnThreads) {
  TestProgram program(Edition::Flight, {}, Worker::Mode::OwnThread);
  program.Start();
  Display& display = program->Display;
  const Bitmap resting = program.Screenshot().Cropped(display.Vario.Bounds());

  SensorData fix{.FixPosition = {45, 6}, .FixTime = 43200};
  fix.HasFlarm = true;
  fix.Traffic[0].TargetId = 1;
  fix.Traffic[0].NorthOffset = 500;
  fix.VarioRate = 2;
  EXPECT_TRUE(Eventually([&] {
    // Each attempt needs a later time, so that the fix counts as new and the target as just
    // reported.
    fix.Traffic[0].LastReportTime = ++fix.FixTime;
    program.FeedFix(fix);
    program->Core.Triggers.VarioUpdated.Raise();
    program.Advance(500);
    const Bitmap screen = program.Screenshot();
    return screen.Cropped(display.Vario.Bounds()) != resting && screen.Count({0, 255, 0}, display.Radar.Bounds()) > 0;
  }));
}

}  // namespace
}  // namespace orvane
