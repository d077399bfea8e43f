/*
 * Checks what the info boxes show, from flight data to pixels. A test fills sensor, derived, task
 * and settings data; a reader turns them into the title, value, unit, colour and comment of a
 * type, and one test has an InfoBox draw the result at several screen sizes. The last tests look
 * at the table of types itself: the order in which they are cycled, and how the types for several
 * flight modes share one number.
 */
#include "display/infoboxes/info_box_types.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "display/infoboxes/info_box.h"
#include "display/infoboxes/info_box_hooks.h"
#include "display/infoboxes/info_box_reader.h"
#include "support/test_task.h"
#include "support/ui_driver.h"
#include "ui/fonts.h"
#include "ui/screen_layout.h"

namespace orvane {
namespace {

// Tests write to s and d, and Read makes them the shared records. Metric units are chosen at the
// start, so a test that wants others has to choose them before it reads.
struct InfoBoxValues : testing::Test, TestTask {
  InfoBoxValues() { Units.Choose(kMetricUnits); }

  InfoBoxContent Read(int type) {
    {
      // The lock ends with this scope, before the reader is handed the same flight data. The
      // reader is made anew each time and so carries nothing over from an earlier read.
      auto flight = Flight.Lock();
      flight.Sensor() = s;
      flight.Derived() = d;
    }
    return InfoBoxReader(Settings, Units, Flight, Conditions, Task, Glide.Temperature, Hooks).Read({&type, 1})[0];
  }

  /// Every source has a value, and no two of a kind have the same.
  void FillEverySource() {
    const int start = AddWaypoint("Start", At(0, -5));
    WaypointRecord field{.Number = 77, .Flags = kAirportFlag, .Position = At(0, 10), .Name = "Sisteron Vaumeilh"};
    field.Comment = "120.050 RWY 18/36";
    SetTask({start, AddWaypoint(field)});
    {
      auto task_data = Task.Lock();
      // Makes the field the next waypoint, with the start behind it.
      task_data.State().ActiveTaskPoint = 1;
      task_data.State().AatEnabled = true;
    }
    Settings.HomeWaypoint = start;
    Settings.TeamcodeRefWaypoint = start;
    // Two hours ahead of UTC: the fix time of 48900 s is 13:35 there and 15:35 local time. With
    // 36000 s to go, the arrival is at 01:35 on the next day.
    Settings.UTCOffset = 7200;
    Conditions.MacCready = 1.25;

    s = {.FixPosition = At(0, 0), .GpsAltitude = 4210, .GroundTrack = 288, .GroundSpeed = 40, .FixTime = 48900};
    s.HasAirspeed = true, s.AirspeedIndicated = 30, s.AirspeedTrue = 35, s.BarometricAltitude = 4180;
    s.VarioRate = -10.4, s.LoadFactor = -1.26, s.AirTemperature = -18.5, s.Humidity = 100;
    d.TerrainValid = true, d.AltitudeAGL = 3400, d.TerrainAltitude = 810, d.NettoVario = -9.7;
    d.Average30s = 2.3, d.AverageThermal = 1.9, d.LastThermalAverage = 3.1, d.ThermalGain = 420;
    d.LastThermalGain = 1150, d.LastThermalTime = 125, d.PercentCircling = 34, d.FlightTime = 3725;
    d.GlideRatio = 41, d.CruiseGlideRatio = 38, d.VarioGlideRatio = -120, d.GlideRatioToFinish = 52;
    d.GlideRatioToNext = 25, d.WindSpeed = 5, d.WindBearing = 305, d.VMacCready = 32.5, d.SpeedToFly = 45;
    d.WaypointBearing = 109, d.WaypointDistance = 108300, d.HomeDistance = 61000, d.TaskDistanceToGo = 1002000;
    d.NextAltitudeDifference = -3500, d.NextAltitudeRequired = 7710, d.TaskAltitudeDifference = -24000;
    d.TaskAltitudeRequired = 28210, d.TaskTimeToGo = 36000, d.LegTimeToGo = 3000;
    d.TaskSpeed = 25, d.TaskSpeedInstantaneous = 27.5, d.TaskSpeedCorrected = 22.5, d.AatTimeRemaining = 9000;
    d.AatMaxDistance = 500000, d.AatMinDistance = 200000, d.AatTargetDistance = 300000;
    d.AatMaxSpeed = 55, d.AatMinSpeed = 20, d.AatTargetSpeed = 37.5;
    d.TeamCode = "WM0QWX", d.TeammateBearing = 107, d.TeammateRange = 12340;
  }

  InfoBoxHooks Hooks;
  /// What the shared records are made at each read.
  SensorData s;
  DerivedData d;
};

TEST_F(InfoBoxValues, EachTypeShowsItsOwnQuantityInThePilotsUnit) {
  // The place in the list is the number of the type. Bearings relative to the track take the
  // shorter way round: 109 - 288 = -179 is 179 to the left, while 107 - 288 = -181 becomes 179 to
  // the right. Of the team code only the first five characters are shown.
  const std::vector<std::string> expected = {
      "4210 m",   "3400 m",  "2.3 m/s",  "109°T",    "41",      "38",       "144 km/h",  "3.1 m/s",  "1150 m",
      "02:05",    "1.3 m/s", "108.3 km", "-3500 m",  "7710 m",  "«179°",    "-24000 m",  "28210 m",  "90 km/h",
      "1002 km",  "52",      "810 m",    "1.9 m/s",  "420 m",   "288°T",    "-10.4 m/s", "18 km/h",  "305°T",
      "02:30",    "500 km",  "200 km",   "198 km/h", "72 km/h", "108 km/h", "4180 m",    "117 km/h", "34",
      "01:02",    "-1.26",   "25",       "15:35",    "13:35",   "10:00",    "50:00",     "162 km/h", "-9.7 m/s",
      "01:35",    "16:25",   "«179°",    "-18.5°",   "100",     "25.0°",    "300 km",    "135 km/h", "-120",
      "126 km/h", "WM0QW",   "107°T",    "179°»",    "12.3",    "99 km/h",  "61 km",     "81 km/h"};
  FillEverySource();

  std::vector<std::string> shown;
  for (int type = 0; type < std::ssize(InfoBoxTypes()); ++type) {
    const InfoBoxContent content = Read(type);
    // A quantity without a unit has an empty name and gets no space after it.
    const std::string unit(GetUnitName(content.ValueUnit));
    shown.push_back(unit.empty() ? content.Value : content.Value + " " + unit);
  }
  EXPECT_EQ(shown, expected);

  Units.Choose({.Speed = 1, .Altitude = 0, .Lift = 0});
  // The value follows the chosen unit while the comment gives the height in the other one.
  // Likewise 1.25 m/s becomes 2.4 knots, and 45 m/s becomes 87.
  EXPECT_EQ(Read(0), (InfoBoxContent{"H GPS", "13813", Unit::Feet, ValueColour::Normal, "4210m"}));
  EXPECT_EQ(Read(10), (InfoBoxContent{"MacCready", "2.4", Unit::Knots, ValueColour::Normal, "MANUAL"}));
  EXPECT_EQ(Read(43), (InfoBoxContent{"V Opt", "87", Unit::Knots, ValueColour::Normal, "DOLPHIN"}));
}

TEST_F(InfoBoxValues, WithoutTaskTerrainOrInstrumentsTheirTypesShowNoValue) {
  // Ratios of 999 and above count as not measured, so types 4 and 5 belong in the set below.
  d.GlideRatio = d.CruiseGlideRatio = 999;
  std::set<int> without_value;
  for (int type = 0; type < std::ssize(InfoBoxTypes()); ++type) {
    if (Read(type).Colour == ValueColour::NoValue) without_value.insert(type);
  }
  // Comparing the whole set catches both a type that makes up a value and one that hides a value
  // it has.
  EXPECT_EQ(without_value, (std::set{1,  3,  4,  5,  11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 27, 28, 29, 30, 31,
                                     32, 33, 37, 38, 41, 42, 45, 46, 47, 51, 52, 53, 54, 55, 57, 59, 60, 61}));
  EXPECT_EQ(Read(1), (InfoBoxContent{"H AGL", "---", Unit::Metres, ValueColour::NoValue}));
  // Stands in for the name when there is no next waypoint.
  EXPECT_EQ(Read(14).Title, "Next");
  EXPECT_EQ(Read(41).Value, "--:--");
}

TEST_F(InfoBoxValues, AtTheirEdges) {
  using enum ValueColour;
  // Arrange changes one thing in otherwise complete data, so the outcome can be put down to that
  // change. Half of the MacCready setting is 0.625, just above the climb of 0.6. A clock time
  // starts again at midnight, but a duration goes on to 25:00. After the finish, type 18 turns
  // from the task distance of 1002 km to the 108 km of the waypoint.
  const struct {
    const char* Name;
    std::function<void()> Arrange;
    int Type;
    const char* Value;
    ValueColour Colour;
  } cases[] = {
      {"below the safety height", [&] { d.AltitudeAGL = 199; }, 1, "199", Warning},
      {"climbing at under half of MacCready", [&] { d.Average30s = 0.6; }, 2, "0.6", Warning},
      {"glide not measured since the reset", [&] { d.GlideRatio = 1000; }, 4, "---", NoValue},
      {"no minus before zero", [&] { d.NettoVario = -0.04; }, 44, "0.0", Normal},
      {"not a number", [&] { d.ThermalGain = std::nan(""); }, 22, "---", NoValue},
      {"on course", [&] { s.GroundTrack = 109.5; }, 47, "«»", Normal},
      {"over the waypoint", [&] { d.WaypointDistance = 10; }, 47, "---", NoValue},
      {"clock just after midnight", [&] { s.FixTime = 86400 + 25 * 60 + 13; }, 40, "00:25", Normal},
      {"more than a day to go", [&] { d.TaskTimeToGo = 25 * 3600; }, 41, "25:00", Normal},
      {"arrival beyond a day", [&] { d.TaskTimeToGo = 25 * 3600; }, 45, "--:--", NoValue},
      {"no end to the leg", [&] { d.LegTimeToGo = 1e12; }, 42, "--:--", NoValue},
      {"speed before the start",
       [&] {
         auto task_data = Task.Lock();
         task_data.State().ActiveTaskPoint = 0;
       },
       17, "---", NoValue},
      {"area time used up", [&] { d.AatTimeRemaining = 0.5; }, 52, "---", NoValue},
      {"distance after the finish", [&] { d.ValidFinish = true; }, 18, "108", Normal},
      {"ratio after the finish", [&] { d.ValidFinish = true; }, 19, "0", Normal},
      {"no ratio left after the finish", [&] { d.ValidFinish = true, d.GlideRatioToFinish = 999; }, 19, "0", Normal},
      {"distant teammate", [&] { d.TeammateRange = 150000; }, 58, "150", Normal},
  };
  for (const auto& test : cases) {
    // FillEverySource assigns s as a whole but d field by field, so without this a flag such as
    // ValidFinish would stay set for the cases that follow.
    d = {};
    FillEverySource();
    test.Arrange();
    EXPECT_EQ(Read(test.Type).Value, test.Value) << test.Name;
    EXPECT_EQ(Read(test.Type).Colour, test.Colour) << test.Name;
  }
}

TEST_F(InfoBoxValues, NextWaypointIsNamedAsOnTheMapAndColouredWhileItsFieldIsInReach) {
  FillEverySource();
  // Number 1 is the field, added after the start. The hook alone decides here, so the colour does
  // not hang on a computed glide.
  Hooks.IsWaypointReachable = [](int waypoint) { return waypoint == 1; };
  EXPECT_EQ(Read(14),
            (InfoBoxContent{"Sisteron Vaumeilh", "«179°", Unit::None, ValueColour::Reachable, "120.050 RWY 18/36"}));

  Settings.DisplayText = WaypointLabels::FirstThree;
  EXPECT_EQ(Read(14).Title, "Sis");
  Settings.DisplayText = WaypointLabels::Numbers;
  EXPECT_EQ(Read(14).Title, "77");

  {
    auto task_data = Task.Lock();
    // The next waypoint is now the start, for which the hook answers no.
    task_data.State().ActiveTaskPoint = 0;
  }
  EXPECT_EQ(Read(14).Colour, ValueColour::Normal);
}

TEST_F(InfoBoxValues, NoTextOfAnyTypeReachesTheSidesOfItsBox) {
  FillEverySource();
  Units.Choose({.Speed = 2, .Distance = 2, .Altitude = 0, .Lift = 0});

  for (const Size screen : {Size{640, 480}, {480, 640}, {480, 480}, {320, 240}, {240, 320}, {240, 240}}) {
    const ScreenLayout layout = InitInfoBoxGeometry(screen);
    const Fonts fonts = InitialiseFonts(layout);
    // The first box of the layout, moved to the origin. The desktop has just its size, so the
    // picture holds nothing but the box.
    const Rect area = Rect::At({}, layout.InfoBoxRect(0).Extent());
    TestDesktop desktop(Time, area.Extent());
    InfoBox box(desktop.Root(), area, {}, fonts, layout.LayoutScale);

    for (int type = 0; type < std::ssize(InfoBoxTypes()); ++type) {
      SCOPED_TRACE(testing::Message() << "type " << type << " at " << screen.Width << " x " << screen.Height);
      box.SetContent(Read(type));
      const Bitmap picture = desktop.Screenshot();
      // Ink is whatever is not white: the area less its white pixels, thus 0 for an empty column.
      const auto ink_in = [&](Rect part) { return part.Width() * part.Height() - picture.Count(kWhite, part); };
      // The outermost column on each side must stay white, as a text too wide for the box would
      // reach it. The two checks below make sure that the box is not simply empty.
      EXPECT_EQ(ink_in({0, 0, 1, area.Bottom}) + ink_in({area.Right - 1, 0, area.Right, area.Bottom}), 0);
      EXPECT_GT(ink_in({0, 0, area.Right, area.Bottom / 6}), 0) << "title";
      EXPECT_GT(ink_in({0, area.Bottom / 3, area.Right, area.Bottom * 2 / 3}), 0) << "value";
    }
  }
}

TEST(InfoBoxTypeTable, CyclingBackUndoesCyclingOnExceptFromTheLastThreeTypes) {
  const auto types = InfoBoxTypes();
  // Types 59 to 61 all lead on to 18, which can name only one type as its previous, so the way
  // back cannot return to them.
  for (int type = 0; type <= 58; ++type) EXPECT_EQ(types[types[type].Next].Previous, type);
  for (int type = 59; type <= 61; ++type) EXPECT_EQ(types[type].Next, 18);
}

TEST(InfoBoxTypeTable, EachModeHasItsOwnByteAndAnUnknownNumberIsTheFirstType) {
  // The number 61 is 3D in hexadecimal and replaces only the third byte from the right; the other
  // modes keep theirs.
  EXPECT_EQ(PackInfoBoxType(0x04030201, InfoBoxMode::FinalGlide, 61), 0x043D0201);
  EXPECT_EQ(UnpackInfoBoxType(0x043D0201, InfoBoxMode::Auxiliary), 4);
  // The last type is 61, so 62 is the first unknown number. In -1 all bits are set, which makes
  // the byte 255, also unknown.
  EXPECT_EQ(UnpackInfoBoxType(62, InfoBoxMode::Circling), 0);
  EXPECT_EQ(UnpackInfoBoxType(-1, InfoBoxMode::Auxiliary), 0);
}

}  // namespace
}  // namespace orvane
