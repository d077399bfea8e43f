/*
 * Drives the waypoint dialogs through key presses and clicks on a running program, and checks what
 * they show and what they leave in waypoints, task and settings. The fixture takes its waypoints,
 * such as kHome and kBridge, from PilotAtHome, and the expected numbers rest on them. A dialog
 * test calls Start first, then opens a dialog, works its fields and closes it before it looks at
 * the result. The lookup's filter function is also tested alone, without a program.
 */
#include "dialogs/waypoints/waypoint_edit_dialog.h"
#include "support/pilot_at_home.h"
#include "support/test_terrain.h"

namespace orvane {
namespace {

using enum PilotAtHome::Waypoint;

constexpr char kLookupKeys[] = "10";
constexpr char kLookup[] = "frmWayPointList";

TEST(LookupFilters, KeepWhatPassesAllOfThemInTheRightOrder) {
  // The values lie on both sides of what the filters cut at: 24 and 26 km around the 25 km step,
  // bearings either side of north, and names in mixed case, so that a sort by character code would
  // put Dorf before delta.
  std::vector<LookupItem> items = {{0, "delta", {60'000, 350}, 0b10},
                                   {1, "Alpha", {26'000, 10}, 0b110},
                                   {2, "Dorf", {24'000, 19}, 0b100},
                                   {3, "DELFT", {-500, 180}, 0}};
  SortByName(items);
  Units units;
  units.Choose(kMetricUnits);

  // The digits are the Index of the items found, in order. Name 4 keeps the three names in D;
  // Distance 1 drops 26 and 60 km and puts -500 before 24'000, although the names sort the same
  // pair likewise. With heading 20, bearing 19 comes before 10, against the order of names. Type n
  // looks at bit n: 0b110 passes both Type 1 and Type 2.
  const std::pair<LookupFilters, std::string> cases[] = {
      {{}, "1302"},
      {{.Name = 4}, "302"},
      {{.Name = 11}, ""},
      {{.Distance = 1}, "32"},
      {{.Direction = 2}, "10"},
      {{.Direction = LookupFilters::kHeading}, "21"},
      {{.Type = 1}, "10"},
      {{.Distance = 2, .Type = 2}, "21"},
  };
  for (const auto& [filters, expected] : cases) {
    std::string found;
    for (const LookupItem* item : FilterItems(items, filters, units, 20)) found += std::to_string(item->Index);
    EXPECT_EQ(found, expected);
  }
}

struct WaypointDialogs : PilotAtHome, testing::Test {
  int Listed() { return Dialog().Form().List(kLookup).Info().ItemCount; }
  // Puts a space after each text, the last one too, hence the trailing space in the expected
  // strings.
  std::string Filters() {
    std::string texts;
    for (const char* name : {"Name", "Distance", "Direction", "Type"})
      texts += Dialog().Text(std::string("prpFlt") + name) + " ";
    return texts;
  }
  // Returns while the dialog is still open, so the waypoint, held by reference, must outlive it.
  void Edit(WaypointRecord& waypoint) {
    Program.Run([&] { ShowWaypointEditDialog(Program->Dialogs.Context, waypoint); });
  }
};

TEST_F(WaypointDialogs, TheLookupSearchesByNameOrByPlaceAndRemembersHow) {
  Start();
  Open(kLookupKeys);
  Step("prpFltDistance", 1);
  EXPECT_EQ(Filters(), "** 25km * * ");
  EXPECT_EQ(Listed(), 2);
  // Choosing a name clears the 25km filter, and the filter by type set further down clears the
  // name in turn: the two ways to search exclude each other.
  Step("prpFltName", -1);
  EXPECT_EQ(Filters(), "_* * * * ");
  EXPECT_EQ(Listed(), 0);
  Step("prpFltName", 3);
  EXPECT_EQ(Filters(), "C* * * * ");
  EXPECT_EQ(Listed(), 1);
  Dialog().Press(FunctionKey(2));
  EXPECT_EQ(Filters(), "** * * Landable ");
  EXPECT_EQ(Listed(), 3);

  Step("prpFltDirection", 1);
  Click("Close");
  EXPECT_FALSE(Dialog().IsOpen());
  Open(kLookupKeys);
  EXPECT_EQ(Filters(), "** * HDG(360°) Landable ");
  {
    // The inner scope gives the lock back before the program runs on and reads the heading. No key
    // is pressed after this, so the new text must come from the passing of time alone.
    auto flight = Program->Core.Flight.Lock();
    flight.Sensor().GroundTrack = 170;
    flight.Derived().Heading = 170;
  }
  Program.Advance(500);
  EXPECT_EQ(Filters(), "** * HDG(170°) Landable ");
  EnterItem(kLookup, 0);
  EXPECT_EQ(Dialog().Title(), "Waypoint Info: Meadow");
}

TEST_F(WaypointDialogs, TheDetailsTellTheHeightAtArrivalAndSkipEmptyPages) {
  Start("SafetyAltitudeArrival=200");
  Program.WriteData("google-002.jpg", "picture");
  Program->Core.Conditions.MacCready = 3;
  Open(kLookupKeys);
  {
    auto flight = Program->Core.Flight.Lock();
    flight.Derived().NavAltitude = 2000;
  }
  EnterItem(kLookup, 1);
  EXPECT_EQ(Dialog().Text("prpDistance") + " " + Dialog().Text("prpBearing"), "30.0km 0°");
  // What is left of 2000 after the 200 of SafetyAltitudeArrival and a glide of 30 km at the best
  // ratio. At a ratio of 40, say, the glide costs 750 and 600 remain.
  const double at_best_glide = 2000 - 450 - 200 - 30000 / Program->Glide.Polar.Get()->BestGlideRatio();
  EXPECT_NEAR(std::stod(Dialog().Text("prpMc0")), at_best_glide, 1);
  EXPECT_LT(std::stod(Dialog().Text("prpMc2")), at_best_glide - 100);

  for (const char* page : {"frmCommands", "frmImage", "frmInfos"}) {
    Dialog().Press(kKeyRight);
    EXPECT_TRUE(Dialog().Shows(page)) << page;
  }
}

TEST_F(WaypointDialogs, EachCommandActsOnTheWaypointShown) {
  Start();
  const auto command = [&](std::string_view button) {
    Program->Glide.Task.SelectedWaypoint = std::optional<int>(kBridge);
    Program.Run(Program->Display.Map.Hooks.PopupWaypointDetails);
    Click("cmdNext");
    Click(button);
    EXPECT_FALSE(Dialog().IsOpen());
  };
  // SetTask restores Home, Bridge, Castle before each command. Replace and insert act at the first
  // point, append at the end, while remove takes out the Bridge wherever it stands, here in the
  // middle.
  const std::pair<std::string_view, std::vector<int>> cases[] = {
      {"Goto (and clear task)", {kBridge}},
      {"Replace in task", {kBridge, kBridge, kCastle}},
      {"Insert in task", {kBridge, kHome, kBridge, kCastle}},
      {"Append to task", {kHome, kBridge, kCastle, kBridge}},
      {"Remove from task", {kHome, kCastle}},
  };
  for (const auto& [button, expected] : cases) {
    SetTask({kHome, kBridge, kCastle});
    command(button);
    EXPECT_EQ(TaskPoints(), expected) << button;
  }
  command("Set as new home");
  command("Set teamcode");
  EXPECT_EQ(Program->Core.Settings.HomeWaypoint.StoredNumber(), kBridge);
  EXPECT_EQ(Program->Core.Settings.TeamcodeRefWaypoint.StoredNumber(), kBridge);
}

TEST_F(WaypointDialogs, TheEditorLeavesAloneWhatWasNotTouched) {
  Start("Altitude=0");
  // Values that a round trip through rounded fields would change: 0.123456 degrees are 7.40736
  // minutes, and the altitude has a fraction. Two flags are set, so writing back a single type
  // would show as well.
  const WaypointRecord before{
      .Flags = kAirportFlag | kHomeFlag, .Position = {-0.123456, 7.654321}, .Altitude = -3.3, .Name = "Le Fayet"};
  WaypointRecord waypoint = before;
  Edit(waypoint);
  Dialog().FocusByKeys("prpFlags");
  Click("Close");
  EXPECT_TRUE(waypoint == before);

  Edit(waypoint);
  Step("prpLatitudeM", 1);
  // Escape drops the changed minute, where Close would have kept it.
  Dialog().Press(kKeyEscape);
  EXPECT_TRUE(waypoint == before);
}

TEST_F(WaypointDialogs, AnAltitudeOfZeroInTheEditorAsksForTheTerrains) {
  Start();
  Program->Geodata.Terrain.SetRaster(MakeRaster({7, 46, 9, 48}, 0.1, [](GeoPoint) { return 1234; }));
  WaypointRecord waypoint{.Position = {47, 8}, .Altitude = 5};
  Edit(waypoint);
  // One step down from 5 reaches 0, which Close replaces by the height of the raster at the
  // waypoint.
  Step("prpAltitude", -1);
  Click("Close");
  EXPECT_EQ(waypoint.Altitude, 1234);
}

TEST_F(WaypointDialogs, TheEditorKnowsBothSidesOfZeroDegrees) {
  Start();
  WaypointRecord waypoint{.Position = {-0.5, 1.25}};
  Edit(waypoint);
  // The degrees of -0.5 are zero, so the sign has to be kept apart from the number. Six minutes
  // more then lead further south, from 30 to 36 minutes, which is -0.6.
  EXPECT_EQ(Dialog().Text("prpLatitudeD"), "-0d");
  Step("prpLatitudeM", 6);
  Step("prpLongitudeD", -2);
  // Two steps down and one up end on the western side of zero, with the 15 minutes kept: 1.25
  // becomes -0.25.
  Step("prpLongitudeD", 1);
  Click("Close");
  EXPECT_DOUBLE_EQ(waypoint.Position.Latitude, -0.6);
  EXPECT_DOUBLE_EQ(waypoint.Position.Longitude, -0.25);
  EXPECT_EQ(waypoint.Flags, kTurnpointFlag) << "a new waypoint gets the type that was shown";
}

TEST_F(WaypointDialogs, TheOutOfTerrainQuestionHasFiveAnswers) {
  using enum OutOfTerrainAnswer;
  Start();
  for (const auto& [button, expected] :
       {std::pair{"Yes", Yes}, {"No", No}, {"Yes All", YesAll}, {"No All", NoAll}, {"", Closed}}) {
    // Filled in only when the question ends, after Run has returned, so it has to live until the
    // button is pressed.
    OutOfTerrainAnswer answer{};
    Program.Run([&] { answer = Program->Glide.WaypointFiles.AskOutOfTerrain("Load anyway?"); });
    expected == Closed ? Dialog().Press(kKeyEscape) : Click(button);
    EXPECT_EQ(answer, expected);
  }
}

using WaypointByHand = WithEitherHands;
INSTANTIATE_TEST_SUITE_P(, WaypointByHand, testing::Values(Hands::KeysAlone, Hands::TapsAlone),
                         testing::PrintToStringParamName());

TEST_P(WaypointByHand, IsEditedAndSaved) {
  Start("UserLevel=1");
  Open("337");
  Click("cmdPrev");
  Click("Edit");
  EnterItem(kLookup, 2);
  Step("prpLatitudeM", 6);
  Step("prpAltitude", 2);
  Click("Close");
  Click("Save");
  // After the restart the waypoints come from what was saved, not from the memory of the editor.
  // The latitude is therefore compared with a tolerance, the altitude and the flags exactly.
  Program.Restart();

  const WaypointRecord& home = Program->Glide.Waypoints[kHome];
  EXPECT_NEAR(home.Position.Latitude, -0.6, 1e-6);
  EXPECT_EQ(home.Altitude, 310);
  EXPECT_EQ(home.Flags, kAirportFlag | kTurnpointFlag | kHomeFlag);
  EXPECT_EQ(home.Name + " " + home.Comment, "Home 123.500");
}

}  // namespace
}  // namespace orvane
