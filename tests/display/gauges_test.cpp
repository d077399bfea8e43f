/*
 * Checks the vario gauge, the traffic radar, the course deviation strip and the drawing of image
 * files, largely by looking at pixels. A test sets flight data or a file, has it drawn into a
 * bitmap, and then counts the pixels of a colour or finds their centre. To single out a needle or
 * a target, the picture is compared with one taken without it. Values that are awkward to see,
 * such as needle angles or the text of the heading tape, are asked for directly.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "display/gauges/cdi_gauge.h"
#include "display/gauges/flarm_radar.h"
#include "display/gauges/vario_gauge.h"
#include "display/image_file.h"
#include "platform/files.h"
#include "support/test_ui.h"
#include "util/geometry.h"

namespace orvane {
namespace {

constexpr Colour kRed{255, 0, 0}, kYellow{255, 255, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

/// The centre of the pixels that have the colour in the one picture and not in the other.
PointF CentreOfNew(Colour colour, const Bitmap& picture, const Bitmap& before) {
  // Both pictures must have the same size, and at least one pixel must be new, as the sum is
  // divided by their count. Two new pixels at x = 10 and x = 12 give a centre at 11.
  PointF sum;
  int count = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      if (picture.At({x, y}) != colour || before.At({x, y}) == colour) continue;
      sum = sum + PointF(x, y);
      ++count;
    }
  }
  return sum * (1.0 / count);
}

// A test changes Sensor and Derived at will; the gauge sees the changes only once Look or Read has
// published them.
struct Vario : testing::Test, TestUi {
  Vario() {
    Core.Units.Choose(kMetricUnits);
    Gauge.ShowVarioGauge(true);
  }

  Bitmap Look() {
    Publish();
    Gauge.RenderVarioGauge();
    return User.Screenshot().Cropped(Gauge.Bounds());
  }

  auto Read() {
    Publish();
    return Gauge.Read();
  }

  /// Makes the records that the test has set the shared ones, which the gauge reads.
  void Publish() {
    auto flight = Core.Flight.Lock();
    flight.Sensor() = Sensor;
    flight.Derived() = Derived;
  }

  VarioGauge Gauge{User.Root(), Ui.Layout,  Ui.Fonts,    Core.Settings,
                   Core.Units,  Core.State, Core.Flight, Core.Conditions};
  SensorData Sensor;
  DerivedData Derived;
};

TEST_F(Vario, NeedlePointsAtTheRateAndLeavesNoTrace) {
  // With this readout off, the needle is the only black that changes between the two pictures.
  Core.Settings.AppGaugeVarioGross = false;
  const Bitmap level = Look();
  for (const auto& [rate, angle] : {std::pair{2.5, 45}, {-1.0, -18}, {4.0, 72}}) {
    Derived.Vario = rate;
    const PointF needle = CentreOfNew(kBlack, Look(), level);
    // The needle turns about the middle of the right edge and points left, so both differences are
    // taken from there, with up as positive. The three cases come to 18 degrees for each metre per
    // second: 2.5 gives 45.
    EXPECT_NEAR(ToDegrees(std::atan2(level.Height() / 2 - needle.Y, level.Width() - needle.X)), angle, 2.5);
  }
  // Equal pictures prove that the needle's earlier positions were wiped out.
  Derived.Vario = 0;
  EXPECT_EQ(Look(), level);

  const VarioDial metric({115, 240}, 2, Ui.Fonts, Unit::MetresPerSecond, false);
  const VarioDial knots({115, 240}, 2, Ui.Fonts, Unit::Knots, false);
  // In knots 2.5 m/s is 4.86, hence another angle than the 45 of the metric dial. Rates off the
  // scale stop at its end: at 18 degrees each, 60 m/s would otherwise turn the needle by 1080.
  EXPECT_EQ(knots.NeedleAngle(2.5), 44);
  EXPECT_EQ(knots.NeedleAngle(-1e30), -89);
  EXPECT_EQ(metric.NeedleAngle(60), 92);
}

TEST_F(Vario, ReadsTheInstrumentExceptInAReplayAndAveragesByFlightMode) {
  Core.Settings.AppGaugeVarioAvgText = true;
  // All four sources differ, so the number read tells which of them was used.
  Sensor.VarioRate = 2;
  Derived.Vario = 1, Derived.Average30s = 3, Derived.NettoAverage30s = 4;
  EXPECT_EQ(Read().Needle, 2);
  EXPECT_EQ(Read().Rows[0]->Rate, 4);

  Core.State.IsReplayRunning = true;
  Derived.Circling = true;
  EXPECT_EQ(Read().Needle, 1);
  EXPECT_EQ(Read().Rows[0]->Rate, 3);
}

TEST_F(Vario, CommandsFasterInRedBelowAndSlowerInBlueAbove) {
  Core.Settings.AppGaugeVarioSpeedToFly = true;
  Sensor.VarioRate = 0, Sensor.HasAirspeed = true, Sensor.AirspeedIndicated = 30;
  Derived.Flying = true;
  // Puts both colours in one number: positive for red in the lower half, negative for blue in the
  // upper half.
  const auto marks = [&](double speed_to_fly) {
    Derived.SpeedToFly = speed_to_fly;
    const Bitmap gauge = Look();
    return gauge.Count(kRed, {0, 120, 115, 240}) - gauge.Count(kBlue, {0, 0, 115, 120});
  };

  // The airspeed is 30, so a difference of 1.9 shows nothing and one of 2.1 does. The marks grow
  // with the difference, but 60 gives no more of them than 16.
  EXPECT_EQ(marks(31.9), 0);
  EXPECT_GT(marks(32.1), 0);
  EXPECT_GT(marks(39), marks(32.1));
  EXPECT_EQ(marks(90), marks(46));
  EXPECT_LT(marks(24), 0);
  Sensor.Switches.VarioCircling = true;
  EXPECT_EQ(marks(39), 0);
}

struct Radar : testing::Test {
  // Draws on a copy of the empty face, so that comparing with Face() leaves only the traffic.
  Bitmap Plot(FlarmRadar::Symbols symbols = FlarmRadar::Symbols::RelativeHeight) const {
    Bitmap picture = Plotter.Face();
    Canvas canvas(picture);
    Plotter.DrawFLARMGaugeTraffic(canvas, Sensor, symbols, GetUnitFactor(Unit::Feet));
    return picture;
  }

  void Report(int slot, double north, double east, double above, int alarm = 0) {
    FlarmTarget& target = Sensor.Traffic[slot];
    // Never zero, so that a report in slot 0 counts as a target too.
    target.TargetId = slot + 1;
    target.NorthOffset = north, target.EastOffset = east, target.HeightOffset = above, target.AlarmState = alarm;
  }

  // The rim is 70 pixels from the centre, which is at (100, 80).
  const FlarmRadar Plotter{{200, 160}, 2, InitialiseFonts(InitInfoBoxGeometry(kLandscapeScreen)).TitleWindowFont};
  SensorData Sensor;
};

TEST_F(Radar, PlacesTargetsAroundTheTrackInTheColourOfTheirAlarm) {
  Sensor.GroundTrack = 90;
  // Flying east, a target in the east is straight ahead, above the centre. The one 5000 to the
  // north lies to the left and beyond the range, so it is held at the rim: 100 - 70 = 30.
  Report(0, 0, 1000, 0);
  Report(3, 5000, 0, 0, 1);
  Report(14, 0, 0, 0, 3);
  // This slot has an offset but no id. If it were drawn, it would pull the centre of the green
  // pixels away from the first target.
  Sensor.Traffic[1].EastOffset = -800;

  const Bitmap picture = Plot();
  for (const auto& [colour, place] : {std::pair{kGreen, Point{100, 27}}, {kYellow, {30, 80}}, {kRed, {100, 80}}}) {
    const PointF centre = CentreOfNew(colour, picture, Plotter.Face());
    EXPECT_NEAR(centre.X, place.X, 0.6);
    EXPECT_NEAR(centre.Y, place.Y, 0.6);
  }
}

TEST_F(Radar, ShowsWhetherTrafficIsAboveOrBelow) {
  // The target is level with the centre, at y = 80. As y grows downwards, a positive result means
  // a symbol heavier at its foot, like a triangle pointing up.
  const auto weight_below_middle = [&](double above) {
    Report(0, 0, 1000, above);
    return CentreOfNew(kGreen, Plot(), Plotter.Face()).Y - 80;
  };
  EXPECT_GT(weight_below_middle(1000), 1.5);
  EXPECT_LT(weight_below_middle(-1000), -1.5);

  const auto with_height = [&](double feet) {
    Report(0, 2000, 0, feet / 3.281);
    return Plot(FlarmRadar::Symbols::Track);
  };
  // A height of 40 feet is too small to change the picture, whereas 140 must show, and differently
  // above and below.
  EXPECT_EQ(with_height(40), with_height(0));
  EXPECT_NE(with_height(140), with_height(0)) << "even at the top edge";
  EXPECT_NE(with_height(140), with_height(-140));
}

TEST(CourseDeviationStrip, MarksTheBearingOrPointsToIt) {
  EXPECT_EQ(FormatHeadingTape(0, 0), "330..340..<|>..000..010.");
  // The bearing comes first, then the heading that the tape is laid out for. Ten degrees take five
  // characters, so a bearing 20 degrees to the right moves the mark by ten. At 40 degrees it is
  // off the tape, and arrows cover the end, leaving only the 1 of 100.
  EXPECT_EQ(FormatHeadingTape(110, 90), "060..070..080..090..<|>.");
  EXPECT_EQ(FormatHeadingTape(130, 90), "060..070..080..090..1>>>");
  EXPECT_EQ(FormatHeadingTape(330, 10), "<<<..350..000..010..020.");
  EXPECT_EQ(FormatHeadingTape(359.9, 359.9), ".330..340.<|>...000..010");
}

TEST(CourseDeviationStrip, ShowsOnlyInAFlightModeForWhichItIsEnabled) {
  TestUi ui;
  CdiGauge strip(ui.User.Root(), ui.Ui.Layout, ui.Ui.Fonts.CDIWindowFont);
  strip.EnabledWhileCircling = true;
  // The second false checks that the strip goes away again after circling, not just that it starts
  // hidden.
  for (const bool circling : {false, true, false}) {
    DerivedData derived;
    derived.Circling = circling;
    strip.UpdateCDIStrip({}, derived);
    ui.User.Settle();
    EXPECT_EQ(strip.IsVisible(), circling);
  }
}

TEST(ImageFile, DrawsOnlyWhatADecoderMadeOfTheLastFile) {
  TestCore core;
  const std::string path = core.WriteData("field.jpg", "abc");
  const auto red_pixels = [](const ImageFile& image, std::optional<Size> size = {}) {
    Bitmap page({20, 20});
    Canvas canvas(page);
    image.Draw(canvas, {1, 1}, size);
    return page.Count(kRed);
  };

  ImageFile undecoded;
  // Loading succeeds without a decoder, but there is nothing to draw.
  EXPECT_TRUE(undecoded.Load(path));
  EXPECT_EQ(red_pixels(undecoded, Size{5, 5}), 0);

  // The picture is as wide as the file is long: three bytes give 3 x 2 = 6 red pixels, or 25 when
  // stretched to 5 x 5.
  ImageFile image([](std::string_view bytes) { return Bitmap({static_cast<int>(bytes.size()), 2}, kRed); });
  EXPECT_TRUE(image.Load(path));
  EXPECT_EQ(red_pixels(image), 6);
  EXPECT_EQ(red_pixels(image, Size{5, 5}), 25);
  EXPECT_FALSE(image.Load(path + ".missing"));
  // The failed load has dropped the earlier picture.
  EXPECT_EQ(red_pixels(image), 0);
}

TEST(ImageFile, CannotLoadAFileThatCannotBeRead) {
  TestCore core;
  // Opens, but is far beyond what is read whole; sparse, so that the test writes almost nothing.
  const std::string huge = core.WriteData("huge.jpg", "abc");
  auto file = File::Open(huge, File::Mode::Append);
  ASSERT_TRUE(file && file->Truncate(kLargestFileReadWhole + 1));
  std::vector<std::string> paths{huge};
  const std::string locked = core.WriteData("locked.jpg", "abc");
  ASSERT_EQ(chmod(locked.c_str(), 0), 0);
  // A user such as root can read the file whatever its mode, so it is tried only where reading is
  // really refused.
  if (access(locked.c_str(), R_OK) != 0) paths.push_back(locked);
  for (const std::string& path : paths) {
    EXPECT_FALSE(ImageFile().Load(path)) << path;
    EXPECT_FALSE(ImageFile([](std::string_view) { return Bitmap({1, 1}, kRed); }).Load(path)) << path;
  }
}

}  // namespace
}  // namespace orvane
