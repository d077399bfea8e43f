/*
 * Drives the analysis dialog with simulated keys and taps, and judges its pages by title, summary
 * text and the number of pixels of known colours in the chart. Flights are pushed through the
 * calculations fix by fix, and the outcome is published to the shared flight data that the pages
 * draw from. Order matters: settings and task are in place before a flight is run, as its results
 * depend on them. Some tests call the page renderers directly, without a dialog, to compare the
 * labels they place.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "dialogs/analysis/chart.h"
#include "dialogs/analysis/pages.h"
#include "display/map/airspace_style.h"
#include "support/dialog_driver.h"
#include "support/field_data.h"
#include "support/igc_flight.h"
#include "support/scripted_flight.h"
#include "support/test_core.h"
#include "support/test_program.h"
#include "util/text.h"

namespace orvane {
namespace {

using Texts = std::vector<std::string>;

constexpr Colour kGreen{50, 243, 45};
// Differs from kGreen in value, so dashed lines can be counted apart from solid ones on the same
// chart.
constexpr Colour kDashedGreen{0, 255, 0};
constexpr Colour kRed{200, 50, 50};
constexpr Colour kBlue{0, 50, 255};
constexpr GeoPoint kHome{50, 10};

/// A program in metric units with a way into the analysis dialog.
struct Analysis {
  explicit Analysis(std::vector<std::string> arguments = {}) : Program(Edition::Flight, std::move(arguments)) {
    Program.WriteProfile("Speed=2\nDistance=2\nAltitude=1\nLift=1\nOLCRules=2");
    Program.Start();
    // Lets the start-up event load the default task.
    Program.Advance(1000);
  }

  // Made anew for each call, and usable before any dialog is open: TurnTo asks it IsOpen first.
  DialogDriver Dialog() { return {Program.User(), Program->Desktop}; }

  /// Through the calculations alone, since drawing the map for each fix would take long.
  void Fly(const std::vector<SensorData>& fixes) {
    // Works on a private copy that carries the results of one fix into the next. The shared data
    // is locked just at the end, to publish the last fix with the final results. The list must not
    // be empty, because of back().
    FlightData& flight = Program->Core.Flight;
    DerivedData derived = flight.CopyDerived();
    for (const SensorData& fix : fixes) {
      Program->Glide.Calculations.RunVarioCalculations(fix, derived);
      Program->Glide.Calculations.RunFixCalculations(fix, derived);
    }
    {
      auto access = flight.Lock();
      access.Sensor() = fixes.back();
      access.Derived() = derived;
    }
  }

  void SetTask(const std::vector<GeoPoint>& places) {
    Glide& glide = Program->Glide;
    glide.Task.ClearTaskPoints();
    for (const GeoPoint place : places) {
      // A waypoint already near the place is reused, so a task that returns to its start need not
      // allocate a second one there.
      std::optional<int> known = glide.Waypoints.NearestWaypointIndex(place, 1);
      if (!known) {
        // Held for the allocation alone and released before the task point is inserted.
        const ScopedLock task_data(Program->Core.Locks.TaskDataLock());
        known = glide.Waypoints.AllocateWaypoint({.Position = place});
      }
      glide.Task.InsertTaskWaypoint(*known, true);
    }
    {
      auto task_data = glide.Task.Lock();
      // The flight that follows has to begin at the start of the task.
      task_data.State().ActiveTaskPoint = 0;
    }
  }

  /// Opens the dialog if need be, and turns to the page with this title.
  void TurnTo(const std::string& title) {
    if (!Dialog().IsOpen()) {
      for (const char key : {'4', '0'}) Program.Press(key);
    }
    // Eight turns at most, so a title that never comes up fails the check below instead of looping
    // for ever. Comparing the beginning allows for titles with more behind, such as the mass on
    // the polar page.
    for (int turn = 0; turn < 8 && !Dialog().Title().starts_with("Analysis: " + title); ++turn) Dialog().Tap("cmdNext");
    // A failed ASSERT leaves TurnTo but not the test that called it, which carries on with the
    // wrong page.
    ASSERT_TRUE(Dialog().Title().starts_with("Analysis: " + title)) << Dialog().Title();
    Inspect();
  }

  void Inspect() {
    EXPECT_EQ(Dialog().LayoutFaults(), "") << Dialog().Title();
    const char* folder = std::getenv("ORVANE_SCREENSHOTS");
    if (!folder) return;
    // The counter is raised before use, so the first picture is number 11, and two digits keep the
    // names in order up to 99.
    const std::string name = fmt::format("{}-{}-{}.png", Program->Ui.Layout.ClientRect.Width(),
                                         testing::UnitTest::GetInstance()->current_test_info()->name(), ++Pictures);
    EXPECT_TRUE(Program.Screenshot().SavePng(JoinPath(folder, name)));
  }

  /// With one blank between any two words.
  std::string Summary() {
    std::string words;
    for (const char c : Dialog().Text("frmInfo")) {
      // Line breaks and other control characters become blanks, and a blank is dropped at the
      // beginning or after another one. Where char is signed, the bytes of letters beyond ASCII
      // are negative and turn into blanks too.
      if (c > ' ' || (!words.empty() && words.back() != ' ')) words += std::max(c, ' ');
    }
    return words.ends_with(' ') ? words.substr(0, words.size() - 1) : words;
  }

  /// The number in the summary that follows the text.
  double Figure(std::string_view after) {
    const std::string summary = Summary();
    const std::size_t at = summary.find(after);
    // Takes the first match: in "Working band: 800-1505 m" the text "-" leads to 1505. A missing
    // text gives NAN, which fails every comparison made with it, so no separate check is needed.
    return at == summary.npos ? NAN : ParseDouble(summary.substr(at + after.size()));
  }

  Bitmap ChartPicture() { return Program.Screenshot().Cropped(Dialog().Control("frmGrid").ScreenRect()); }

  Texts LabelsOf(void (*render)(Chart&, const DialogContext&)) {
    // Draws into a bitmap of its own, so the labels do not depend on the screen size or on an open
    // dialog.
    Bitmap picture({400, 400});
    Canvas canvas(picture);
    const Font& font = Program->Ui.Fonts.TitleWindowFont;
    Chart chart(canvas, picture.Area(), {.TextFont = font, .AxisFont = font, .NoDataText = "No data"});
    render(chart, Program->Dialogs.Context);
    Texts texts;
    for (const Chart::Label& label : chart.Labels()) texts.push_back(label.Text);
    return texts;
  }

  TestProgram Program;
  int Pictures = 10;
};

// Command-line arguments for each screen; the empty list leaves the program at its default.
const std::vector<std::string> kScreens[] = {{}, {"-portrait"}, {"-small"}, {"-portrait", "-small"}};

TEST(AnalysisDialog, EachPageHasAButtonToTheDialogThatGoesWithIt) {
  Analysis analysis;
  analysis.SetTask({kHome, {50.2, 10}, {50.2, 10.3}});
  Layers& layers = *analysis.Program;
  layers.Core.Settings.AirspaceWarn = true;
  layers.Core.Settings.AirspaceFile.SavePath(
      analysis.Program.WriteData("zone.txt", "AC R\nAN Here\nAL GND\nAH FL95\nV X=50:00:00 N 010:00:00 E\nDC 2\n"));
  ScriptedPilot pilot;
  layers.Glide.AirspaceFiles.LoadAirspaceFiles(pilot, pilot);
  // The fix lies at the centre of the circle, and 900 m is well below FL95, about 2900 m, so the
  // aircraft is inside the airspace.
  analysis.Program.FeedFix({.FixPosition = kHome, .GpsAltitude = 900, .FixTime = 13 * 3600});
  analysis.Program.Advance(500);
  // Closes a warning that may have come up by itself. TurnTo would take it for the analysis
  // dialog, as it opens that one only when no dialog is open.
  analysis.Dialog().Press(kKeyEscape);

  const char* const cases[][2] = {
      {"Barograph", "Basic Settings"},   {"Climb", "Task Calculator"},     {"Wind at Altitude", "Wind Settings"},
      {"Glide Polar", "Basic Settings"}, {"Temp trace", "Basic Settings"}, {"Task", "Task Calculator"},
      {"Airspace", "Airspace Warnings"},
  };
  for (const auto& [page, opened] : cases) {
    analysis.TurnTo(page);
    analysis.Dialog().Tap("cmdCalc");
    EXPECT_EQ(analysis.Dialog().Title(), opened) << page;
    analysis.Dialog().Press(kKeyEscape);
  }
}

TEST(AnalysisDialog, ShowsARealFlight) {
  const auto path = FieldDataPath("flights/olsztyn.igc");
  if (!path) GTEST_SKIP() << "no field data";
  const IgcFlight flight = ReadIgcFlight(*path);
  std::vector<GeoPoint> task;
  for (const auto& point : flight.DeclaredTask) task.push_back(point.Position);

  for (const auto& screen : kScreens) {
    Analysis analysis(screen);
    Settings& settings = analysis.Program->Core.Settings;
    // Gates and sectors are set before Fly, since the calculations decide by them whether a turn
    // point or the finish was reached.
    settings.StartLine = GateType::Cylinder;
    settings.FinishLine = GateType::Cylinder;
    settings.FAISector = SectorType::Cylinder;
    settings.StartRadius = 500;
    settings.FinishRadius = 500;
    analysis.SetTask(task);
    analysis.Fly(flight.Fixes);

    analysis.TurnTo("Barograph");
    EXPECT_NEAR(analysis.Figure("Working band: "), 850, 150);
    // The first dash in the summary is the one between the two ends of the band, so this is its
    // top.
    EXPECT_NEAR(analysis.Figure("-"), 1100, 150);
    // The pixel counts are low bounds, because the same numbers have to hold on all four screens.
    EXPECT_GT(analysis.ChartPicture().Count(kGreen), 500);
    EXPECT_GT(analysis.ChartPicture().Count(kBlue), 50);

    analysis.TurnTo("Climb");
    EXPECT_NEAR(analysis.Figure("Av climb: "), 1.5, 0.5);
    EXPECT_GT(analysis.ChartPicture().Count(kWhite), 5000);

    analysis.TurnTo("Wind at Altitude");
    EXPECT_GT(analysis.ChartPicture().Count(kGreen), 150);

    analysis.TurnTo("Task");
    EXPECT_TRUE(analysis.Program->Core.Flight.CopyDerived().ValidFinish);
    EXPECT_GT(analysis.ChartPicture().Count(kGreen), 200);
    EXPECT_GT(analysis.ChartPicture().Count(kDashedGreen), 50);

    analysis.TurnTo("OnLine Contest");
    // Nothing is worked out until the button is tapped, so the page first reports that it has no
    // path.
    EXPECT_EQ(analysis.Summary(), "Rules: Classic No valid path");
    analysis.Dialog().Tap("Optimise");
    analysis.Inspect();
    // At best 322.0 km over every fix of the flight, less what thinning the trace may cost at each turn.
    const double distance = analysis.Figure("Classic finished Distance: ");
    EXPECT_LE(distance, 322.1);
    // 322.0 - 5 * 2 * 1.2 leaves 310.0 km as the lowest distance accepted.
    EXPECT_GE(distance, 322.0 - 5 * 2 * 1.2);
    EXPECT_GT(analysis.ChartPicture().Count(kRed), 200);
  }
}

/// A climb to 2500 m through air that cools by 0.7 degrees in 100 m, and a glide to the north at rising speed.
std::vector<SensorData> Sounding() {
  ScriptedFlight flight(kHome, 100);
  // The circling adds 700 * 3 = 2100 m to the 400 m of the take-off, which makes 2500 m.
  flight.WithAirData().Stand(20).TakeOff(0, 400).Circle(700, 25, 3);
  // One stretch at each steady speed gives the measured polar its points. The sink grows with the
  // square of the speed above 22: about 0.61 at 24, and 2.21 at 44.
  for (int speed = 24; speed <= 44; ++speed) flight.Straight(30, 0, speed, -0.6 - (speed - 22) * (speed - 22) / 300.0);
  std::vector<SensorData> fixes = flight.Fixes();
  for (SensorData& fix : fixes) {
    // At 1000 m this gives 14 degrees and a humidity of 60.
    fix.AirTemperature = 21 - 0.007 * fix.GpsAltitude;
    fix.Humidity = 45 + 0.015 * fix.GpsAltitude;
  }
  return fixes;
}

TEST(AnalysisDialog, ShowsThePolarTheAirAnAreaTaskAndTheAirspaceAhead) {
  for (const auto& screen : kScreens) {
    Analysis analysis(screen);
    Glide& glide = analysis.Program->Glide;
    analysis.SetTask({kHome, {50.5, 10.1}, {50.2, 10.9}, kHome});
    {
      auto task_data = glide.Task.Lock();
      task_data.State().AatEnabled = true;
      // The first turn point gets a circle of 15 km, the second a sector of 20 km between the
      // radials 20 and 150. Both are changed directly in the task state, hence the recalculation
      // afterwards.
      task_data.State().TaskPoints[1].AatCircleRadius = 15'000;
      TaskPoint& sector = task_data.State().TaskPoints[2];
      sector.AatType = AreaShape::Sector;
      sector.AatSectorRadius = 20'000;
      sector.AatStartRadial = 20;
      sector.AatFinishRadial = 150;
      glide.Task.RecalculateTask();
    }
    const std::vector<SensorData> fixes = Sounding();
    analysis.Fly(fixes);

    // From 25 to 37.5 km ahead and from 1000 to 2000 m: cells 8 to 11 each way, of a chart that is 4000 m high.
    Airspace space{.Class = AirspaceClass::Danger, .Base = {990}, .Top = {1990}};
    // Bearing 0 is the heading of the glide, so the circle lies ahead, from 29.7 - 6 = 23.7 km to
    // 35.7 km. Its limits avoid the cell bounds: of the multiples of 3.125 km it holds 25 to
    // 34.375, but neither 21.875 nor 37.5.
    space.SetShape(AirspaceCircle{ProjectPositionOnSphere(fixes.back().FixPosition, 0, 29'700), 6000});
    glide.Airspaces.SetAirspaces({space}, 1013.25);
    auto& style = analysis.Program->Core.Settings.AirspaceClasses[space.ClassIndex()];
    style.Brush = 1;
    // The index of the colour in kAirspaceColours that is counted in the picture below.
    style.Colour = 4;

    analysis.TurnTo("Glide Polar");
    EXPECT_EQ(analysis.Dialog().Title(),
              fmt::format("Analysis: Glide Polar (Mass {:.0f} kg)", glide.Polar.Get()->GetAllUpWeight()));
    EXPECT_NEAR(analysis.Figure("Best LD: "), glide.Polar.Get()->BestGlideRatio(), 0.5);
    // The polar gives metres per second, the page kilometres per hour.
    EXPECT_NEAR(analysis.Figure("at "), glide.Polar.Get()->BestGlideSpeed() * 3.6, 0.5);
    EXPECT_GT(analysis.ChartPicture().Count(kGreen), 50);
    EXPECT_GT(analysis.ChartPicture().Count(kDashedGreen), 20) << "the measured polar";

    // Air that leaves the ground 4 degrees warmer loses 0.28 of them in 100 m, and needs 1.6 to lift a glider.
    analysis.TurnTo("Temp trace");
    // Rising dry air cools by about 0.98 degrees in 100 m and this air by 0.7, which is where the
    // 0.28 comes from. The result is about 857 m.
    EXPECT_NEAR(analysis.Figure("Thermal height: "), (4 - 1.6) / 0.0028, 100);
    EXPECT_EQ(analysis.LabelsOf(RenderTemperatureTrace), (Texts{"DALR", "Air", "Dew", "T°", "h"}));

    analysis.TurnTo("Task");
    EXPECT_NEAR(analysis.Figure("Distance to go: "),
                analysis.Program->Core.Flight.CopyDerived().AatTargetDistance / 1000, 0.5);
    EXPECT_GT(analysis.ChartPicture().Count(kRed), 100) << "the route through the targets";
    EXPECT_EQ(analysis.LabelsOf(RenderTaskChart), (Texts{"1", "3", "2", "+"}));

    analysis.TurnTo("OnLine Contest");
    analysis.Dialog().Tap("Optimise");
    analysis.Inspect();

    analysis.TurnTo("Airspace");
    const Bitmap picture = analysis.ChartPicture();
    const int width = picture.Width();
    const int height = picture.Height();
    // Cells 8 to 11 of 16 run from a half to three quarters of the chart. In height they are
    // counted from the top, so 1000 to 2000 m of 4000 falls there as well.
    const Rect expected{width / 2, height / 2, width * 3 / 4, height * 3 / 4};
    // Six pixels of play on each side: the inner rectangle must be filled completely, and none of
    // the colour may lie outside the grown one.
    const Rect inner = expected.Grown(-6);
    EXPECT_EQ(picture.Count(kAirspaceColours[4], inner), inner.Width() * inner.Height());
    EXPECT_EQ(picture.Count(kAirspaceColours[4], expected.Grown(6)), picture.Count(kAirspaceColours[4]));
  }
}

TEST(AnalysisDialog, SaysWhatItLacksUntilThereIsEnoughToShow) {
  Analysis analysis;
  Glide& glide = analysis.Program->Glide;
  // Too little for any chart, yet enough for some summaries. The band starts at the one climb
  // start, 800 m, and ends at the mean of the cruise starts, (1500 + 1510) / 2 = 1505 m.
  glide.Statistics.AddAltitude(60, 500);
  glide.Statistics.AddThermalClimb(1.5);
  glide.Statistics.AddCruiseStart(600, 1500);
  glide.Statistics.AddClimbStart(900, 800);
  glide.Statistics.AddCruiseStart(1200, 1510);
  for (const auto render :
       {RenderBarograph, RenderClimb, RenderWindAtAltitude, RenderTemperatureTrace, RenderTaskChart}) {
    EXPECT_EQ(analysis.LabelsOf(render), Texts{"No data"});
  }

  const std::pair<std::string, std::string> summaries[] = {
      {"Barograph", "Working band: 800-1505 m Ceiling trend:"},
      {"Climb", "Av climb: 1.5 m/s"},
      {"Temp trace", "Thermal height: --- Cloud base: ---"},
      {"Task", "No task"},
  };
  for (const auto& [page, summary] : summaries) {
    analysis.TurnTo(page);
    EXPECT_EQ(analysis.Summary(), summary);
  }

  // Climbs far apart, but no wind measured in them: calm air would be a guess.
  glide.Statistics.AddCruiseStart(1800, 2500);
  EXPECT_EQ(analysis.LabelsOf(RenderWindAtAltitude), Texts{"No data"});
  // Nothing else changes between the two checks, so it was the wind alone that the chart lacked.
  glide.Wind.ApplyWindEstimate(10, 270);
  EXPECT_NE(analysis.LabelsOf(RenderWindAtAltitude), Texts{"No data"});
}

TEST(AnalysisDialog, DrawsFlatDataAndATaskAcrossTheDateLine) {
  Analysis analysis;
  // Two equal altitudes give a range of no height, which the chart must still be able to scale.
  analysis.Program->Glide.Statistics.AddAltitude(0, 0);
  analysis.Program->Glide.Statistics.AddAltitude(60, 0);
  analysis.TurnTo("Barograph");
  EXPECT_GT(analysis.ChartPicture().Count(kGreen), 0);

  // Due east, from the aircraft in the middle.
  {
    auto flight = analysis.Program->Core.Flight.Lock();
    // Half a degree from either end of the task. A plain difference of longitudes would put the
    // second point at -359.5 degrees instead of 0.5.
    flight.Sensor().FixPosition = {-17, 180};
  }
  analysis.SetTask({{-17, 179.5}, {-17, -179.5}});
  analysis.TurnTo("Task");
  const Bitmap picture = analysis.ChartPicture();
  const Point middle = picture.Area().Centre();
  // A strip along the middle row, once for each half: the line has to leave the aircraft both
  // ways.
  EXPECT_GT(picture.Count(kDashedGreen, {0, middle.Y - 2, middle.X, middle.Y + 2}), 50);
  EXPECT_GT(picture.Count(kDashedGreen, {middle.X, middle.Y - 2, picture.Width(), middle.Y + 2}), 50);
  EXPECT_GT(picture.Count(kWhite, Rect::At(middle, {}).Grown(10)), 0);
}

TEST(AnalysisDialog, PagesWrapRoundAndTheLastOneIsRemembered) {
  Analysis analysis;
  analysis.TurnTo("Barograph");
  DialogDriver dialog = analysis.Dialog();
  dialog.Press(kKeyLeft);
  EXPECT_EQ(dialog.Title(), "Analysis: Airspace");
  // Two pages on from Airspace, the last: round to Barograph, then to Climb.
  dialog.Press('7', 2);
  EXPECT_EQ(dialog.Title(), "Analysis: Climb");

  dialog.Tap("Close");
  ASSERT_FALSE(dialog.IsOpen());
  // Opened by keys and not by TurnTo, which would turn the pages itself and hide which one came up
  // first.
  for (const char key : {'4', '0'}) analysis.Program.Press(key);
  EXPECT_EQ(dialog.Title(), "Analysis: Climb");
}

}  // namespace
}  // namespace orvane
