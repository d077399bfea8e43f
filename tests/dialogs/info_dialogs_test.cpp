// The status, switches, weather and wind dialogs.

#include <gtest/gtest.h>

#include "maps/archives.h"
#include "support/dialog_driver.h"
#include "support/scripted_flight.h"
#include "support/test_program.h"
#include "ui/fields/choice_fields.h"

namespace orvane {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// The program is built with the fixture but not started, so that a test can still write data files
// or choose profile lines before it calls Start().
class InfoDialog : public testing::Test {
 protected:
  // The fixed lines set the units that the expected texts rely on. Extra lines come after them,
  // and a repeated key wins by coming last: "Speed=1" turns the wind speed to knots.
  void Start(std::string_view profile = "") {
    program.WriteProfile("Speed=2\nDistance=2\nAltitude=1\n" + std::string(profile));
    program.Start();
    // Lets the start-up event load the default task.
    program.Advance(1000);
  }
  // Goes through the event handlers. The driver is made once Run() is back, with the dialog
  // already up, and from then on it acts on whichever dialog is on top.
  DialogDriver Open(std::string_view event, std::string_view parameter) {
    program.Run([=, this] { program->Ui.Handlers.Run(event, parameter); });
    return {program.User(), program->Desktop};
  }
  DerivedData Derived() { return program->Core.Flight.CopyDerived(); }

  TestProgram program{Edition::Flight};
};

// Checks the layout of the page as well, so a test that calls this after each page turn covers the
// layout of every page it visits.
void ExpectRows(const DialogDriver& dialog, const Rows& rows) {
  for (const auto& [property, text] : rows) EXPECT_EQ(dialog.Text(property), text) << property;
  EXPECT_EQ(dialog.LayoutFaults(), "");
}

using StatusDialog = InfoDialog;

TEST_F(StatusDialog, ShowsAFlightOnItsTask) {
  Start("UTCOffset=7200\nSafetyAltitudeArrival=200");
  int home = 0;
  {
    const ScopedLock task_data(program->Core.Locks.TaskDataLock());
    home = program->Glide.Waypoints.AllocateWaypoint({.Position = {50, 10}, .Altitude = 300, .Name = "Homefield"});
  }
  program->Glide.Task.GoToWaypoint(home);
  // The fix lies 0.1° north of Homefield, which makes 11.1 km on a bearing of 180°.
  SensorData fix{.FixPosition = {50.1, 10}, .GpsAltitude = 1234};
  // Noon is UTC. With UTCOffset=7200 the dialog has to show it, and the other times of day, two
  // hours later.
  SetFixTime(fix, 12 * 3600, 2024, 6, 21);
  {
    auto flight = program->Core.Flight.Lock();
    flight.Sensor() = fix;
    // The dialog works out some rows from these. Two hours since the start and one to go give
    // 03:00; 170 km and 100 km give 270 km, and over three hours 90 km/h. Takeoff at 9.5 h plus
    // 2.25 h in the air gives a landing at 11:45 UTC, shown as 13:45.
    flight.Derived() = {.TakeoffTime = 9.5 * 3600,
                        .FlightTime = 2.25 * 3600,
                        .MaxHeightGain = 900,
                        .ValidStart = true,
                        .TaskStartTime = 10 * 3600,
                        .StartSpeed = 40,
                        .StartHeight = 1500,
                        .TaskDistanceToGo = 100'000,
                        .TaskDistanceCovered = 170'000,
                        .TaskTimeToGo = 3600,
                        .TaskSpeed = 85 / 3.6};
  }

  DialogDriver dialog = Open("Status", "all");
  ExpectRows(dialog, {{"prpAltitude", "1234 m"},
                      {"prpMaxHeightGain", "900 m"},
                      {"prpNear", "Homefield"},
                      {"prpBearing", "180°"},
                      {"prpDistance", "11.1km"}});
  // The pages follow one another as aircraft, system, task, rules and times, so two steps from the
  // first reach the task.
  dialog.Press(kKeyRight, 2);
  EXPECT_FALSE(dialog.Shows("prpTaskTime"));
  ExpectRows(dialog, {{"prpETETime", "03:00"},
                      {"prpRemainingTime", "01:00"},
                      {"prpTaskDistance", "270 km"},
                      {"prpRemainingDistance", "100 km"},
                      {"prpEstimatedSpeed", "90 km/h"},
                      {"prpAverageSpeed", "85 km/h"}});
  dialog.Tap("cmdNext");
  // The finish altitude is the waypoint's 300 m plus the 200 m of SafetyAltitudeArrival, and 40
  // m/s at the start is 144 km/h.
  ExpectRows(dialog, {{"prpValidStart", "TRUE"},
                      {"prpStartTime", "12:00"},
                      {"prpStartHeight", "1500 m"},
                      {"prpStartPoint", "Homefield"},
                      {"prpStartSpeed", "144 km/h"},
                      {"prpFinishAlt", "500 m"},
                      {"prpValidFinish", "FALSE"}});
  dialog.Tap("cmdNext");
  ExpectRows(dialog, {{"prpLocalTime", "14:00"},
                      {"prpFlightTime", "02:15"},
                      {"prpTakeoffTime", "11:30"},
                      {"prpLandingTime", "13:45"}});
  // Leaves the last digit of the minute open, as the exact sunset is not the point here.
  EXPECT_EQ(dialog.Text("prpSunset").substr(0, 4), "21:3");

  dialog.Tap("Close");
  // With "all" the dialog opens at the page where it was last closed, here the times.
  EXPECT_EQ(Open("Status", "all").Title(), "Status: Times");
  DialogDriver(program.User(), program->Desktop).Tap("Close");

  {
    auto task_data = program->Glide.Task.Lock();
    task_data.State().AatEnabled = true;
    // In minutes: 150 shows as 02:30. With the area task on, the remaining distance comes from
    // AatTargetDistance, 80 km, and no longer from the 100 km of TaskDistanceToGo.
    task_data.State().AatTaskLength = 150;
  }
  {
    auto flight = program->Core.Flight.Lock();
    flight.Derived().AatTargetDistance = 80'000;
  }
  ExpectRows(Open("Status", "task"), {{"prpTaskTime", "02:30"}, {"prpRemainingDistance", "80 km"}});
}

TEST_F(StatusDialog, InventsNothingBeforeTheFlightAndTurnsByKeyWithoutItsButtons) {
  Start();
  DialogDriver dialog = Open("Status", "task");
  // Opened at a named page the dialog has no page buttons, yet the right arrow and '7' both still
  // turn forward, and from the times on to the aircraft.
  EXPECT_FALSE(dialog.Shows("cmdNext"));
  ExpectRows(dialog, {{"prpEstimatedSpeed", "-"}, {"prpAverageSpeed", "0 km/h"}});
  dialog.Press(kKeyRight);
  ExpectRows(dialog, {{"prpStartTime", ""}, {"prpStartPoint", ""}});
  dialog.Press('7');
  ExpectRows(dialog, {{"prpTakeoffTime", ""}, {"prpLandingTime", ""}});
  dialog.Press('7');
  ExpectRows(dialog, {{"prpNear", "-"}, {"prpBearing", "-"}, {"prpDistance", "-"}});
  dialog.Tap("Close");

  {
    auto flight = program->Core.Flight.Lock();
    // A marker and not a duration, so it must not be formatted as hours and minutes.
    flight.Derived().TaskTimeToGo = kUnsolvedTime;
  }
  EXPECT_EQ(Open("Status", "task").Text("prpRemainingTime"), "--:--");
}

TEST_F(StatusDialog, TheSystemPageFollowsTheInstruments) {
  Start();
  DialogDriver dialog = Open("Status", "system");
  ExpectRows(dialog, {{"prpGPS", "Disconnected"}, {"prpVario", "Disconnected"}, {"prpBattery", ""}});

  program->Core.State.GpsConnected = true;
  {
    auto flight = program->Core.Flight.Lock();
    // A vario rate of 0 still counts as a vario that reports, and a satellite count of -1 shows as
    // ">3". The voltage is cut to one decimal.
    flight.Sensor() = {.SatelliteCount = -1, .VarioRate = 0, .BatteryVoltage = 12.34};
  }
  program.Advance(500);
  ExpectRows(dialog, {{"prpGPS", "3D fix"}, {"prpNumSat", ">3"}, {"prpVario", "Connected"}, {"prpBattery", "12.3 V"}});

  // Only the connection is dropped. The sensor data stay as they were, so the satellite row keeps
  // its text.
  program->Core.State.GpsConnected = false;
  program.Advance(500);
  ExpectRows(dialog, {{"prpGPS", "Disconnected"}, {"prpNumSat", ">3"}});
}

TEST_F(InfoDialog, ASwitchShowsWithinOneTick) {
  Start();
  {
    auto flight = program->Core.Flight.Lock();
    flight.Sensor().Switches.FlapLanding = true;
  }
  DialogDriver dialog = Open("Setup", "Switches");
  ExpectRows(dialog, {{"Flap landing", "ON"}, {"Gear down", "OFF"}});

  {
    auto flight = program->Core.Flight.Lock();
    // Replaces the whole set of switches, which also turns FlapLanding off again.
    flight.Sensor().Switches = {.GearExtended = true};
  }
  program.Advance(500);
  ExpectRows(dialog, {{"Flap landing", "OFF"}, {"Gear down", "ON"}});
}

TEST_F(InfoDialog, TheWeatherIsChosenFromTheForecastsAtHand) {
  // Slots count half hours from midnight: 19 is 0930 and 20 is 1000. "Now" comes before them in
  // the list and stands for slot 0.
  program.WriteData("orvane-rasp.dat", EncodeForecastArchive({{8, 46, 9, 47}, 1.0 / 32, {19, 20}, {"wstar"}}));
  Start();
  RaspWeather& weather = program->Geodata.Weather;
  DialogDriver dialog = Open("Setup", "Weather");
  EXPECT_EQ(dialog.Form().FindField<DataFieldEnum>("prpTime")->Texts(),
            (std::vector<std::string>{"Now", "0930", "1000"}));

  dialog.Choose("Time", "1000");
  dialog.StepByKeys("Field", 3);
  EXPECT_EQ(weather.Slot(), 20);
  EXPECT_EQ(weather.WeatherOverlayItem, 3);
  dialog.AskForHelp("Field");
  EXPECT_EQ(dialog.Title(), "Help: Weather parameters");
  EXPECT_TRUE(dialog.Text("prpHelpText").starts_with("[H bl]"));
  // The first tap closes the help, which lies on top, and the second the weather dialog below it.
  dialog.Tap("Close");
  dialog.Tap("Close");

  ExpectRows(Open("Setup", "Weather"), {{"Field", "H bl"}, {"Time", "1000"}});
  // Two steps back from 1000 pass 0930 and end at "Now".
  dialog.Step("Time", -2);
  EXPECT_EQ(weather.Slot(), 0);
  dialog.Choose("Field", "blcwbase");
  dialog.AskForHelp("Field");
  EXPECT_EQ(dialog.Title(), "Weather Forecast");
}

using WindDialog = InfoDialog;

TEST_F(WindDialog, ASavedWindIsMeasuredAndSurvivesARestartByKeysOrByTaps) {
  Start();
  // The passes build on each other. The second starts from the wind that the first one saved, so
  // the bearing goes from 0 to 350 by keys and then to 340 by taps.
  for (const bool by_keys : {true, false}) {
    const double before = Derived().WindSpeed;
    for (const char key : {'3', '0'}) program.Press(key);
    DialogDriver dialog(program.User(), program->Desktop);
    // The row counts in km/h, so 18 steps add 5 m/s.
    by_keys ? dialog.StepByKeys("Speed", 18) : dialog.Step("Speed", 18);
    by_keys ? dialog.StepByKeys("Direction", -10) : dialog.Step("Direction", -10);
    // As an estimator might, while the pilot reaches for the button.
    {
      auto flight = program->Core.Flight.Lock();
      // Save has to store what the pilot sees in the rows and not this newer value; otherwise the
      // measured speed would come out as 1.
      flight.Derived().WindSpeed = 1;
    }
    by_keys ? dialog.PressByKeys("Save") : dialog.Tap("Save");
    // If the dialog stayed open, the keys of the next pass would go to it.
    ASSERT_FALSE(dialog.IsOpen());

    const SensorData sensor = program->Core.Flight.CopySensor();
    const auto measured = program->Glide.Wind.GetWind(sensor.FixTime, sensor.GpsAltitude);
    ASSERT_TRUE(measured);
    EXPECT_NEAR(measured->Speed(), before + 5, 1e-3);
    program.Restart();
    // Exact, unlike the measured wind above: the speed has to come back from storage as it was
    // set.
    EXPECT_EQ(Derived().WindSpeed, before + 5);
    EXPECT_EQ(Derived().WindBearing, by_keys ? 350 : 340);
  }
}

TEST_F(WindDialog, DirectionsRunRoundAndTheSpeedHasALimit) {
  Start("Speed=1");
  DialogDriver dialog = Open("Setup", "Wind");
  // North reads 360 and not 0, and a step up from it leads to 1.
  EXPECT_EQ(dialog.Text("Direction"), "360°");
  dialog.Step("Direction", 1);
  EXPECT_EQ(dialog.Text("Direction"), "1");
  dialog.Step("Direction", -1);
  EXPECT_EQ(dialog.Text("Direction"), "360");
  // The limit is 200 km/h, which is 108 kt. The flight data take the new speed at once, without
  // Save.
  dialog.Enter("Speed", "500");
  EXPECT_EQ(dialog.Text("Speed"), "108 kt");
  EXPECT_NEAR(Derived().WindSpeed, 200 / 3.6, 1e-6);
}

TEST_F(WindDialog, CloseKeepsTheMethodAndLeavesAnUntouchedWindAlone) {
  Start();
  DialogDriver dialog = Open("Setup", "Wind");
  // The focus rests on a row of the wind while the wind changes beneath it, and then moves on
  // without an edit.
  dialog.FocusByKeys("Direction");
  {
    auto flight = program->Core.Flight.Lock();
    // Neither value falls on a whole step of its row, so writing back the number shown would alter
    // it.
    flight.Derived().WindSpeed = 7.25;
    flight.Derived().WindBearing = 0.25;
  }
  dialog.Choose("Auto wind", "Both");
  dialog.Choose("Trail drift", "ON");
  dialog.Tap("Close");

  EXPECT_EQ(Derived().WindSpeed, 7.25);
  EXPECT_EQ(Derived().WindBearing, 0.25);
  // Only Save records a measurement; Close leaves none to be found.
  EXPECT_FALSE(program->Glide.Wind.GetWind(0, 0));
  EXPECT_TRUE(program->Core.Settings.TrailDrift);
  EXPECT_EQ(program->Core.Settings.AutoWind.StoredNumber(), 3);
}

}  // namespace
}  // namespace orvane
