/*
 * Drives the running program through its configuration dialog with key presses and taps, then
 * compares the stored keys, the files and the live state with what was entered. A test writes its
 * profile and site files, starts the program, opens a page by its number, edits rows and closes
 * the dialog, whose message tells whether anything was saved. Several then restart the program to
 * show that a choice outlives the run. Tests that need a certain edition or screen start a program
 * of their own instead of using the fixture's.
 */
#include "dialogs/config/help_texts.h"
#include "dialogs/configuration_fixture.h"
#include "display/infoboxes/info_box_types.h"
#include "maps/archives.h"
#include "platform/files.h"
#include "util/text.h"

namespace orvane {
namespace {

// The whole message when no change has to wait for a restart; otherwise a second sentence follows
// it, so comparing with this text also proves that no restart is asked for.
constexpr const char* kSaved = "Changes to configuration saved.";
constexpr const char* kWaypoints =
    "1,50:00.000N,010:00.000E,300M,ATH,Home,\n"
    "2,50:10.000N,010:00.000E,300M,T,Turn,\n";
constexpr const char* kAirspace = "AC R\nAN Range\nAL GND\nAH FL95\nV X=50:05:00 N 010:00:00 E\nDC 2\n";
// After the first two numbers come pairs of speed in km/h and sink in m/s. The tests look up the
// middle pair, 120 and -0.9.
constexpr const char* kPolar = "350, 100, 80, -0.6, 120, -0.9, 180, -2.2\n";

class Configuration : public ConfigurationFixture {
 protected:
  // The profile has to be written before the start, which reads it. Further settings go on lines
  // of their own after the waypoint file.
  void StartWithWaypoints(std::string_view more_settings = "") {
    program.WriteProfile("WPFile=\"" + program.WriteData("site.dat", kWaypoints) + "\"\n" + std::string(more_settings));
    program.Start();
  }

  // Needs the configuration to be open already. Home goes from the waypoints in memory; the file
  // stays as it was until a save is confirmed.
  void DeleteFirstWaypoint() {
    TurnTo(20);
    Dialog().Tap("Delete");
    Dialog().EnterItem("frmWayPointList", 0);
    EXPECT_EQ(Dialog().Title() + Dialog().Message(), "Delete Waypoint?Home");
    Dialog().Answer("Yes");
  }

  int WaypointCount() { return program->Glide.Waypoints.WaypointCount(); }
};

TEST_F(Configuration, PassingThroughEveryRowChangesNothing) {
  const std::string outside = program.Home.Write("elsewhere/site.dat", kWaypoints);
  // Several values fall between those a row can show: a radius of 3000 m is 1.62 nm but reads 1.6,
  // and an offset of 1200 s is 20 minutes where the row steps by half hours. A row that wrote back
  // what it shows would alter them.
  program.WriteProfile("WPFile=\"" + outside + "\"\nPolarFile=\"" + program.WriteData("my.plr", kPolar) + "\"\n" +
                       "UserLevel=2\nDistance=1\nStartRadius=3000\nUTCOffset=1200\nMenuTimeout=33\nAltitudeMode=5\n"
                       "SafetyMacCready=7\nSafetyAltitudeArrival=4000\nDeviceA=\"Unknown\"\nInfo0=16777215");
  program.Start();
  // Taken after the start, so that anything the start itself stores is not counted as a change.
  const StoredValues key = Stored();
  const std::string profile = program.ReadData("orvane-registry.prf");
  std::vector<double> in_force;
  for (const NumberSetting* setting : program->Core.Settings.Numbers()) in_force.push_back(setting->Number());

  Open(1);
  EXPECT_EQ(Dialog().Text("Waypoints 1"), "site.dat");
  // Twenty turns lead past the last page and back to the first, which the title confirms.
  for (int page = 1; page <= 20; ++page) {
    Dialog().Press(kKeyDown, 14);
    Dialog().Press('7');
  }
  EXPECT_EQ(Dialog().Title(), "1 Site");
  TurnTo(13);
  EXPECT_EQ(Dialog().Text("Start radius"), "1.6 nm");
  // One step up and one down restore the text 1.6 nm, which is about 2963 m. The stored 3000 must
  // survive even that, and closing must report nothing.
  Dialog().Step("Start radius", 1);
  Dialog().Step("Start radius", -1);
  EXPECT_EQ(Close(), "");

  EXPECT_EQ(Stored(), key);
  EXPECT_EQ(program.ReadData("orvane-registry.prf"), profile);
  // Walks in step with the loop, so it relies on the settings coming in the same order both times.
  auto before = in_force.begin();
  for (const NumberSetting* setting : program->Core.Settings.Numbers())
    EXPECT_EQ(setting->Number(), *before++) << setting->Name();

  for (const char key_code : {'3', '3', '7'}) program.Press(key_code);
  EXPECT_EQ(Dialog().Title(), "13 Task") << "It opens where it was closed";
}

TEST_F(Configuration, ValuesAreShownInThePilotsUnitsAndStoredInOurs) {
  // Stored values are whole numbers in fixed units: 3000 ft is 914.4 m, kept as 914; 60 percent of
  // 255 is 153; 2 kt is 1.03 m/s, kept as 10 tenths; 20 s is 40 half seconds. An offset of -1 hour
  // wraps round the day, 86400 - 3600 = 82800. The logger row is the reverse of its key, so OFF
  // stores 1.
  const struct {
    int Page;
    const char *Row, *Shown, *Typed, *Key;
    int Stored;
  } cases[] = {
      {2, "Clip altitude", "3281 ft", "3000", "ClipAlt", 914},
      {4, "Terrain contrast", "58", "60", "TerrainContrast", 153},
      {5, "STF risk factor*", "0.0 ", "0.3", "RiskGamma", 3},
      {6, "Safety Mc*", "0.0 kt", "2", "SafetyMacCready", 10},
      {7, "V rough air", "97 kt", "80", "SafteySpeed", 41},
      {7, "Auto logger*", "ON", "OFF", "DisableAutoLogger", 1},
      {9, "UTC Offset", "0.0", "-1", "UTCOffset", 82800},
      {10, "Menu timeout*", "16 s", "20", "MenuTimeout", 40},
      {13, "Start radius", "0.5 nm", "2.5", "StartRadius", 4630},
  };
  // Level 1 is the expert's, which brings out rows hidden from other pilots; the two units give
  // knots and nautical miles.
  program.WriteProfile("UserLevel=1\nSpeed=1\nDistance=1");
  program.Start();
  Open(1);
  for (const auto& each : cases) {
    TurnTo(each.Page);
    EXPECT_EQ(Dialog().Text(each.Row), each.Shown);
    Dialog().Enter(each.Row, each.Typed);
  }
  EXPECT_EQ(Close(), kSaved);
  for (const auto& each : cases) EXPECT_EQ(StoredNumber(each.Key), each.Stored) << each.Key;
  EXPECT_EQ(program->Core.Settings.ClipAlt, 914);
}

TEST_F(Configuration, TheTaskAndThePolarFollowAtOnceAndUnitsAtTheNextStart) {
  StartWithWaypoints(kMetric);
  program.Advance(500);  // The start-up event loads the default task.
  program.Run([&] {
    program->Glide.Task.GoToWaypoint(0);
    program->Glide.Task.InsertTaskWaypoint(1, true);
  });
  const auto polar = program->Glide.Polar.Get();
  // Reads the task afresh at each call, so the second call sees the start line as it was
  // recalculated after the dialog closed.
  const auto line_end = [&] { return CopyState(program->Glide.Task).TaskPoints[0].SectorEnd; };
  const GeoPoint first_end = line_end();

  Open(7);
  Dialog().Enter("V rough air", "144");
  TurnTo(9);
  Dialog().Choose("Altitude", "Feet");
  Dialog().Choose("Lat/Lon", "DD.dddd");
  TurnTo(13);
  Dialog().Enter("Start radius", "5");
  // The altitude unit is what calls for the restart here; the polar, the radius and the position
  // format are in force as soon as the dialog has closed.
  EXPECT_EQ(Close(), "Changes to configuration saved.  Restart Orvane to apply changes.");

  EXPECT_NE(program->Glide.Polar.Get(), polar);
  EXPECT_EQ(program->Core.Settings.StartRadius, 5000);
  EXPECT_NE(line_end(), first_end);
  EXPECT_EQ(program->Core.Units.GetPositionFormat(), PositionFormat::DecimalDegrees);
  EXPECT_EQ(program->Core.Units.GetAltitudeUnit(), Unit::Metres);
  // The row shows the stored choice, Feet, while the program still works in metres.
  Open(9);
  EXPECT_EQ(Dialog().Text("Altitude"), "Feet");
  program.Restart();
  EXPECT_EQ(program->Core.Units.GetAltitudeUnit(), Unit::Feet);
}

TEST_F(Configuration, TheSitesFilesAreChosenByKeysAndLoad) {
  program.WriteData("home/site.dat", kWaypoints);
  program.WriteData("air.txt", kAirspace);
  program.Start();
  Open(1);
  Dialog().StepByKeys("Waypoints 1", 1);
  Dialog().StepByKeys("Airspace 1", 1);
  // Escape closes the dialog as its button does, and Return then answers the message, so the whole
  // test needs no tap on the dialog.
  Dialog().Press(kKeyEscape);
  EXPECT_EQ(Dialog().Message(), kSaved);
  Dialog().Press(kKeyReturn);

  // The first pass checks what was loaded on closing, the second what the next start loads from
  // the stored path.
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(WaypointCount(), 2);
    EXPECT_TRUE(program->Glide.Airspaces.HasAirspaceData());
    EXPECT_EQ(program->Core.Settings.WPFile.Get(), "%LOCAL_PATH%\\\\home\\site.dat");
    program.Restart();
  }
}

TEST_F(Configuration, AMapIsChosenByTapsAndLoads) {
  program.WriteData("region.ovm", EncodeMapArchive(InventMap({46.5, 8.5}, 1, 128)));
  program.Start();
  program.Advance(10'000);  // The start-up hints lie over the buttons.
  program.User().DoubleTap(program->Ui.Layout.MapRect.Centre());
  for (const int button : {1, 3, 3, 6}) program.Tap(program->Display.Buttons.Button(button).ScreenRect().Centre());
  Dialog().Choose("Map file", "region.ovm");
  EXPECT_EQ(Close(), kSaved);

  // The profile names no waypoint file, so these waypoints come from the map archive, as does the
  // terrain looked up beneath the first of them.
  EXPECT_GT(WaypointCount(), 0);
  EXPECT_TRUE(program->Geodata.Terrain.LookupTerrainHeight(program->Glide.Waypoints[0].Position));
  EXPECT_FALSE(program->Ui.Progress.IsOpen());
}

TEST(UprightConfiguration, ThePolarTypeAndThePolarFileFollowEachOther) {
  TestProgram upright(Edition::Simulator, {"-portrait"});
  upright.WriteData("mine.plr", kPolar);
  upright.Start();
  for (const char key : {'3', '3', '7'}) upright.Press(key);
  DialogDriver dialog(upright.User(), upright->Desktop);
  // Stops after twenty turns even if no title matches, so a missing page fails the checks below
  // instead of hanging the test.
  for (int turns = 0; turns < 20 && !dialog.Title().starts_with("7 "); ++turns) dialog.Press('7');
  dialog.Step("Polar file", 1);
  EXPECT_EQ(dialog.Text("Type"), "WinPilot File");
  dialog.Tap("Close");
  if (!dialog.Message().empty()) dialog.Answer("OK");
  EXPECT_NEAR(upright->Glide.Polar.Get()->SinkRateAtLoad(120 / 3.6), -0.9, 0.01) << "the file's polar";
}

TEST_F(Configuration, ThePolarTypeAndThePolarFileFollowEachOther) {
  program.WriteData("mine.plr", kPolar);
  program.Start();
  Open(7);
  Dialog().Step("Polar file", 1);
  EXPECT_EQ(Dialog().Text("Type"), "WinPilot File");
  Dialog().Step("Type", -1);
  // The two texts are joined, so this also proves that choosing a built-in type empties the file
  // row.
  EXPECT_EQ(Dialog().Text("Type") + Dialog().Text("Polar file"), "Open - ASW22");
  Close();

  // This file sorts before mine.plr and holds no polar. Stepping back to the file type must bring
  // back the file chosen earlier, not the first in the list.
  program.WriteData("another.plr", "");
  Open(7);
  Dialog().Step("Type", 1);
  EXPECT_EQ(Dialog().Text("Polar file"), "mine.plr");
  Close();
  EXPECT_TRUE(program->Core.SettingsChanged.Polar);
  for (int run = 0; run < 2; ++run) {
    EXPECT_NEAR(program->Glide.Polar.Get()->SinkRateAtLoad(120 / 3.6), -0.9, 0.01);
    program.Restart();
  }
}

TEST_F(Configuration, TheUserLevelAndTheUtcOffsetActWhileItIsOpen) {
  program.Start();
  Open(1);
  EXPECT_FALSE(Dialog().Shows("prpTerrainFile"));
  Dialog().Choose("prpUserLevel", "Expert");
  EXPECT_TRUE(Dialog().Shows("prpTerrainFile"));
  // Read while the dialog is still open: the level is stored at once, without waiting for the
  // close.
  EXPECT_EQ(StoredNumber("UserLevel"), 1);
  EXPECT_EQ(Close(), kSaved);

  Open(9);
  const int hour = std::stoi(Dialog().Text("Local time"));
  // Each step is half an hour, so four make 2 hours or 7200 s. The remainder takes the hour past
  // midnight: 23 becomes 1.
  Dialog().Step("UTC Offset", 4);
  EXPECT_EQ(std::stoi(Dialog().Text("Local time")), (hour + 2) % 24);
  EXPECT_EQ(program->Core.Settings.UTCOffset, 7200);
}

TEST_F(Configuration, AnInfoBoxRowChangesOneModeAndExplainsItsType) {
  // One byte for each mode, the lowest for circling and the next for cruise. Page 16 is the cruise
  // page, so box 3 shows type 2, and choosing type 18 turns 0x04030201 into 0x04031201 with the
  // other three bytes untouched.
  program.WriteProfile("Info2=" + std::to_string(0x04030201));
  program.Start();
  Open(16);
  EXPECT_EQ(Dialog().Text("3"), "Thermal last 30 sec");
  Dialog().Choose("3", "Final Distance");
  Dialog().AskForHelp("3");
  EXPECT_EQ(Dialog().Title(), "Help: InfoBox 3 in cruise mode");
  EXPECT_EQ(ReplaceAll(Dialog().Text("prpHelpText"), "\r", ""),
            "[Final Distance]\nDistance to finish around remaining turn points.");
  Dialog().Tap("Close");
  Close();
  EXPECT_EQ(StoredNumber("Info2"), 0x04031201);

  int type = 0;
  for (const InfoBoxType& each : InfoBoxTypes())
    EXPECT_TRUE(StartsWithIgnoringCase(InfoBoxHelp(type++), "[" + std::string(each.Description) + "]\r\n")) << type;
  // The count has now run one past the last type, for which the help must be empty rather than
  // fail.
  EXPECT_EQ(InfoBoxHelp(type), "");
}

TEST_F(Configuration, TheLoggersTextsAreEdited) {
  program.Start();
  Open(19);
  EXPECT_EQ(Dialog().Text("cmdAircraftRego"), "Competition ID: (blank)");
  Dialog().Tap("cmdAircraftRego");
  // Down steps a letter on from the blank, so two presses give B. Right then moves past it, and
  // the blanks left behind must not end up in the stored text.
  Dialog().Press(kKeyDown, 2);
  Dialog().Press(kKeyRight, 2);
  Dialog().Press(kKeyReturn);
  EXPECT_EQ(Dialog().Text("cmdAircraftRego"), "Competition ID: B");
  EXPECT_EQ(Close(), kSaved);
  EXPECT_EQ(program->Core.Settings.AircraftRego.Get(), "B");
}

TEST_F(Configuration, ANewWaypointNeedsANameAndIsSavedOnRequest) {
  StartWithWaypoints();
  Open(20);
  Dialog().Tap("New");
  // Without a name the new waypoint is dropped, so the count stays at two.
  Dialog().Tap("Close");
  EXPECT_EQ(WaypointCount(), 2);

  Dialog().Tap("New");
  Dialog().Tap("cmdName");
  // From the blank, 26 steps reach Z, which is then looked for in the saved file.
  Dialog().Press(kKeyDown, 26);
  Dialog().Press(kKeyReturn);
  Dialog().Tap("Close");
  Dialog().Tap("Save");
  EXPECT_EQ(Close(), kSaved);
  EXPECT_NE(program.ReadData("site.dat").find(",Z"), std::string::npos);
  EXPECT_EQ(WaypointCount(), 3);
}

TEST_F(Configuration, EditedWaypointsGoToTheirOwnFileWhenAnotherIsChosenMeanwhile) {
  const std::string other = "1,40:00.000N,003:00.000W,600M,ATH,Abroad,\n";
  program.WriteData("trip.dat", other);
  StartWithWaypoints();
  Open(1);
  // The row now names trip.dat, but the waypoints in memory still come from site.dat, and an edit
  // must be saved to the file it came from. The new file is loaded after that.
  Dialog().Choose("Waypoints 1", "trip.dat");
  DeleteFirstWaypoint();
  Dialog().Tap("Close");
  EXPECT_EQ(Dialog().Message(), "Save changes to waypoint file?");
  Dialog().Answer("Yes");
  // Answers the closing message, which follows the question about the waypoints.
  Dialog().Answer("OK");

  EXPECT_EQ(program.ReadData("trip.dat"), other);
  EXPECT_EQ(program.ReadData("site.dat").find("Home"), std::string::npos);
  EXPECT_EQ(program->Glide.Waypoints[0].Name, "Abroad");
}

TEST_F(Configuration, WaypointsAreNotSavedWithoutConsentWhileSomeMayBeExcluded) {
  StartWithWaypoints("WaypointsOutOfRange=2");
  Open(20);
  DeleteFirstWaypoint();
  Dialog().Tap("Save");
  EXPECT_EQ(Dialog().Message(), "Waypoints excluded, save anyway?");
  Dialog().Answer("No");
  // Having refused once, the pilot is not asked again on closing, and the file keeps Home although
  // it is gone from memory.
  EXPECT_EQ(Close(), "");
  EXPECT_EQ(program.ReadData("site.dat"), kWaypoints);
}

TEST(SystemSettings, AreLockedInFlightExceptInTheSimulator) {
  for (const Edition edition : {Edition::Flight, Edition::Simulator}) {
    TestProgram program(edition);
    program.Start();
    program.Run([&] {
      {
        auto flight = program->Core.Flight.Lock();
        flight.Derived().Flying = true;
      }
      program->Ui.Handlers.Run("Setup", "System");
    });
    EXPECT_EQ(DialogDriver(program.User(), program->Desktop).IsOpen(), edition == Edition::Simulator);
  }
}

TEST(SystemSettings, OfferTheSetupOfAVega) {
  TestProgram program(Edition::Flight);
  program.WriteProfile("DeviceA=\"Vega\"");
  program.Start();
  DialogDriver dialog(program.User(), program->Desktop);
  for (const char key : {'3', '3', '7'}) program.Press(key);
  // The dialog opens at page 1, so seven turns reach page 8.
  dialog.Press('7', 7);
  EXPECT_FALSE(dialog.Shows("cmdSetupDeviceB"));
  dialog.Choose("prpComDevice2", "Vega");
  dialog.Tap("cmdSetupDeviceB");
  EXPECT_EQ(dialog.Title(), "8 Devices") << "Its driver is not installed before the next start";

  dialog.Choose("prpComDevice1", "Generic");
  EXPECT_FALSE(dialog.Shows("cmdSetupDeviceA"));
  dialog.Tap("Close");
  // The joined text is Vega alone, so the first port keeps an empty name for Generic.
  EXPECT_EQ(program->Core.Settings.Ports[0].Device.Get() + program->Core.Settings.Ports[1].Device.Get(), "Vega");
}

}  // namespace
}  // namespace orvane
