/*
 * Checks how waypoint lines are read and written, how the list answers searches, and how the files
 * are loaded, saved and used to choose a home. Search results are compared with a plain
 * measurement of every distance, on random places from fixed seeds so that a failure repeats. The
 * file tests share a fixture that writes files into a data folder, points the settings at them and
 * then reads the waypoints. Airfield details attach to waypoints already listed, so the airfield
 * file has to be read after them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "common/zip_writer.h"
#include "glide/waypoints/waypoint_format.h"
#include "platform/files.h"
#include "support/test_glide.h"
#include "support/test_terrain.h"
#include "util/geometry.h"

namespace orvane {
namespace {

TEST(WaypointLine, GivesEveryField) {
  // The angles are 47 + 30.5 / 60 and 8 + 12 / 60 + 36 / 3600, negative for west. Feet are divided
  // by 3.281, which gives 304.785 and not the 304.8 of an exact foot. The comma after Grass
  // belongs to the comment, which runs up to the zoom mark.
  const auto waypoint = ParseWaypointLine("1,47:30.5N,008:12:36W,1000ft,AT,Home Field   ,Grass, 800 m*Z8\r");
  ASSERT_TRUE(waypoint);
  EXPECT_EQ(waypoint->Number, 1);
  EXPECT_NEAR(waypoint->Position.Latitude, 47.508333, 1e-6);
  EXPECT_NEAR(waypoint->Position.Longitude, -8.21, 1e-9);
  EXPECT_NEAR(waypoint->Altitude, 304.785126, 1e-6);
  EXPECT_EQ(waypoint->Flags, kAirportFlag | kTurnpointFlag);
  EXPECT_EQ(waypoint->Name, "Home Field");
  EXPECT_EQ(waypoint->Comment, "Grass, 800 m");
  EXPECT_EQ(waypoint->Zoom, 8);
}

TEST(WaypointLine, IsRejectedWhenAFieldIsMissingOrImpossible) {
  // In order: nothing at all, no name, latitude and longitude out of range, no colon, a blank
  // before the letter, a small letter, a blank before the unit, no digits in the altitude, and an
  // altitude of -9999.
  for (const char* line : {"", "1,47:30N,008:12E,520M,T", "1,91:00.0N,008:12E,520M,T,A", "1,47:30N,180:01E,520M,T,A",
                           "1,4730N,008:12E,520M,T,A", "1,47:30.5 N,008:12E,520M,T,A", "1,47:30n,008:12E,520M,T,A",
                           "1,47:30N,008:12E,520 M,T,A", "1,47:30N,008:12E,M,T,A", "1,47:30N,008:12E,-9999M,T,A"}) {
    EXPECT_FALSE(ParseWaypointLine(line)) << line;
  }
}

TEST(WaypointLine, PassesOverEmptyFieldsExceptTheFlags) {
  // The empty second field is skipped, but the empty flags field counts as no flags. Were it
  // skipped too, HILL would be read as flags and Mast as the name.
  const auto waypoint = ParseWaypointLine("7,,47:30N,008:12E,520,,HILL,Mast");
  ASSERT_TRUE(waypoint);
  EXPECT_EQ(waypoint->Flags, 0u);
  EXPECT_EQ(waypoint->Name, "HILL");
  EXPECT_EQ(waypoint->Comment, "Mast");
}

TEST(WaypointLine, NamesAreCutAndTrimmedButKeepTheirFirstTwoCharacters) {
  struct Case {
    std::string Field, Name;
  };
  // A name is cut to 50 characters first and trimmed afterwards. The last case has 52 characters:
  // cutting leaves two trailing blanks, which trimming then removes. In the other order the x
  // would protect the blanks from trimming. Trimming stops at two characters, so a name of blanks
  // keeps two.
  for (const Case& expected :
       {Case{std::string(60, 'n'), std::string(50, 'n')}, Case{"Ridge   ", "Ridge"}, Case{"A   ", "A "},
        Case{"   ", "  "}, Case{std::string(48, 'n') + "   x", std::string(48, 'n')}}) {
    const auto waypoint = ParseWaypointLine("1,47:30N,008:12E,520M,T," + expected.Field + ",c");
    ASSERT_TRUE(waypoint) << expected.Field;
    EXPECT_EQ(waypoint->Name, expected.Name);
  }
}

TEST(WaypointAngle, TakesSecondsAndAnyHemisphereLetter) {
  struct Case {
    const char* Text;
    double Degrees;
  };
  // The letter gives only the sign, negative for S and W, and is not checked against latitude or
  // longitude.
  for (const Case& expected :
       {Case{"47:30:30N", 47.508333333}, Case{"008:12:00E", 8.2}, Case{"47:30.5S", -47.508333333},
        Case{"47:30.5E", 47.508333333}, Case{"008:12W", -8.2}}) {
    EXPECT_NEAR(ParseWaypointAngle(expected.Text).value_or(-9999), expected.Degrees, 1e-9) << expected.Text;
  }
}

TEST(WaypointLine, IsWrittenWithCarriesAndReadsBackWithItsZoom) {
  // 47.99999 degrees is 47:59:59.96, whose seconds round to 60 and carry through the minutes to
  // 48:00:00. No flags are written as T, the comma in the name becomes a blank so that it cannot
  // split the field, and the comment ends at its line break.
  EXPECT_EQ(WriteWaypointLine({3, 0, 0, 12, {47.99999, -8.5125}, 519.5, "Top, North", "Mast\r\nmore"}),
            "3,48:00:00N,008:30:45W,520M,T,Top  North,Mast*Z12\r\n");

  // The position falls on whole seconds and the altitude on whole metres, so rounding loses
  // nothing and the records can be compared exactly.
  const WaypointRecord full{4, 0xff, 0, 30, {-43.5, 170.25}, 420, std::string(50, 'n'), std::string(50, 'c')};
  EXPECT_EQ(ParseWaypointLine(WriteWaypointLine(full)), full);
}

TEST(WaypointList, SearchesAgreeWithMeasuringEveryDistanceAcrossTheDateLine) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> spread(-3, 3);
  const auto somewhere = [&] { return GeoPoint{-44 + spread(random), WrapAngle180(180 + spread(random))}; };
  WaypointList list;
  for (int index = 0; index < 500; ++index) {
    list.AllocateWaypoint({.Flags = index % 3 ? kTurnpointFlag : kLandpointFlag, .Position = somewhere()});
  }

  for (int trial = 0; trial < 10; ++trial) {
    const GeoPoint here = somewhere();
    const auto distance = [&](int index) { return ComputeDistance(here, list[index].Position); };
    std::vector<int> order(500);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return distance(a) < distance(b); });
    EXPECT_EQ(list.NearestWaypointIndex(here, 1e6), order[0]);
    // The range is exclusive: a waypoint exactly at the limit is not found.
    EXPECT_EQ(list.NearestWaypointIndex(here, distance(order[0])), std::nullopt);

    std::erase_if(order, [](int index) { return index % 3; });
    order.resize(20);
    EXPECT_EQ(list.NearestLandables(here, 20), order);
    EXPECT_EQ(list.NearestWaypointIndex(here, 1e6, &WaypointRecord::IsLandable), order[0]);
  }
}

TEST(WaypointList, NearestLandablesAgreeWithASortOfThemAllThroughEdits) {
  // Thousands, so that the search has a deep tree to pass over: clusters, fields that share a place, and some round
  // the pole and across the date line.
  std::mt19937 random(26);
  std::uniform_real_distribution<double> spread(-1, 1);
  const std::vector<GeoPoint> centres{{46, 7}, {-44, 179.5}, {89.5, 0}, {0, -179.9}};
  const auto somewhere = [&] {
    const GeoPoint centre = centres[random() % centres.size()];
    return GeoPoint{std::clamp(centre.Latitude + spread(random), -90.0, 90.0),
                    WrapAngle180(centre.Longitude + 2 * spread(random))};
  };
  WaypointList list;
  std::vector<GeoPoint> places;
  const auto allocate = [&](GeoPoint place) {
    const std::uint8_t flags = random() % 4 == 0 ? kTurnpointFlag : kAirportFlag;
    list.AllocateWaypoint({.Flags = flags, .Position = place});
    places.push_back(place);
  };
  // One place is shared by many, so that the last of those found ties with others left out.
  const GeoPoint crowded{46.3, 7.2};
  for (int n = 0; n < 6000; ++n) {
    if (n % 100 == 50) {
      allocate(crowded);
    } else {
      // One place in ten repeats an earlier one, so distances tie. The first repeat comes at n =
      // 9, when there are already places to choose from.
      allocate(n % 10 == 9 ? places[random() % places.size()] : somewhere());
    }
  }

  const auto check = [&](GeoPoint here, std::size_t count) {
    std::vector<std::pair<double, int>> by_distance;
    for (int index = 0; index < list.WaypointCount(); ++index) {
      if (list[index].IsLandable()) by_distance.emplace_back(ComputeDistance(here, list[index].Position), index);
    }
    // Sorting pairs orders equal distances by index, so the list must also prefer the lower index
    // among waypoints at one place, even when the count leaves some of them out.
    std::ranges::sort(by_distance);
    std::vector<int> order;
    for (const auto& [distance, index] : by_distance) order.push_back(index);
    order.resize(std::min(order.size(), count));
    ASSERT_EQ(list.NearestLandables(here, count), order) << here.Latitude << " " << here.Longitude << " " << count;
  };
  check(crowded, 20);
  for (int trial = 0; trial < 40; ++trial) {
    // On a field, where the ties are, or anywhere near.
    check(trial % 2 ? places[random() % places.size()] : somewhere(), trial % 3 ? 20 : 1 + random() % 100);
    // A field moves, stops being landable, or becomes one; or another is added.
    const int edited = static_cast<int>(random() % places.size());
    // Copied because a move overwrites the entry. Searching at the old place shows that the
    // waypoint is no longer found there.
    const GeoPoint before = places[edited];
    switch (trial % 4) {
      case 0:
        // The assignment inside the initializer keeps places in step with the list, since later
        // trials pick their points from it.
        list.Replace(edited, {.Flags = kAirportFlag, .Position = places[edited] = somewhere()});
        break;
      case 1:
        list.Replace(edited, {.Flags = kTurnpointFlag, .Position = places[edited]});
        break;
      case 2:
        list.Replace(edited, {.Flags = kLandpointFlag, .Position = places[edited]});
        break;
      default:
        allocate(somewhere());
    }
    check(before, 5);
    check(places.back(), 5);
    check(places[edited], 5);
  }
  // More are asked for than the list holds, so every landable waypoint has to come back in order.
  check({46, 7}, 10'000);
  check({46, 7}, 0);
}

TEST(WaypointList, SearchesFollowAnEdit) {
  WaypointList list;
  list.AllocateWaypoint({.Position = {50, 7}});
  list.AllocateWaypoint({.Flags = kLandpointFlag, .Position = {50, 7.1}});
  list.AllocateWaypoint({.Flags = kLandpointFlag, .Position = {50, 7.2}});
  list.Replace(0, {.Flags = kAirportFlag, .Position = {51, 8}});
  list.Replace(1, {.Flags = kTurnpointFlag, .Position = {50, 7.1}});
  list.Replace(2, {.Flags = kAirportFlag | kLandpointFlag, .Position = {50, 7.2}});
  // Waypoint 0 became landable and moved away, 1 stopped being landable, and 2 carries both
  // landable flags yet must appear only once.
  EXPECT_EQ(list.NearestLandables({50, 7}, 5), (std::vector{2, 0}));
  list.Replace(1, {.Flags = kAirportFlag, .Position = {50, 7.1}});
  EXPECT_EQ(list.NearestLandables({50, 7}, 5), (std::vector{1, 2, 0}));
  EXPECT_EQ(list.WaypointsInBounds({7.5, 50.5, 8.5, 51.5}), std::vector{0});
  // The box surrounds the place waypoint 0 was moved from and ends just short of waypoint 1 at 7.1
  // degrees.
  EXPECT_TRUE(list.WaypointsInBounds({6.5, 49.5, 7.05, 50.5}).empty());
}

TEST(WaypointList, SearchesTellApartWaypointsCentimetresApart) {
  // Five centimetres along a meridian, in a shuffled order: far finer than a single-precision point on the sphere.
  constexpr double kStep = 0.05 / 111'195;  // degrees
  std::vector<int> along(40);
  std::iota(along.begin(), along.end(), 0);
  std::shuffle(along.begin(), along.end(), std::mt19937(3));
  WaypointList list;
  for (int step : along) {
    list.AllocateWaypoint({.Flags = step % 2 ? kTurnpointFlag : kAirportFlag, .Position = {46 + step * kStep, 7}});
  }
  const auto index_of = [&](int step) {
    return static_cast<int>(std::find(along.begin(), along.end(), step) - along.begin());
  };

  for (const double at : {0.2, 7.3, 20.8, 37.4}) {
    const GeoPoint here{46 + at * kStep, 7};
    EXPECT_EQ(list.NearestWaypointIndex(here, 1e3), index_of(static_cast<int>(std::lround(at)))) << at;
    // Only even steps are landable. At 7.3 the nearest waypoint is step 7, but the nearest even
    // step is 2 * lround(3.65) = 8, and since 7.3 lies below 8 the second is 6, not 10.
    const int even = 2 * static_cast<int>(std::lround(at / 2));
    const int other_even = at - even > 0 ? even + 2 : even - 2;
    EXPECT_EQ(list.NearestLandables(here, 2), (std::vector{index_of(even), index_of(other_even)})) << at;
  }
}

TEST(WaypointList, ListedTextsSurviveMovesAndCopiesOutliveTheList) {
  std::optional<WaypointList> list{std::in_place};
  list->AllocateWaypoint({.Name = "Kirchberg Nord", .Comment = "Grass 640 m"});
  list->Replace(0, {.Name = "Kirchberg Süd", .Comment = "Asphalt 900 m, tower 118.275"});
  // This copy is read after the list it came from has been destroyed, so it must hold its own text
  // and not refer to the list's characters.
  const WaypointRecord copy = (*list)[0];

  // A list moved from is empty, and both go on growing, each in its own characters.
  WaypointList moved = std::move(*list);
  list->AllocateWaypoint({.Name = "Left behind"});
  moved.AllocateWaypoint({.Name = "Moved along"});
  EXPECT_EQ((*list)[0].Name, "Left behind");
  EXPECT_EQ(moved[0].Name, "Kirchberg Süd");
  EXPECT_EQ(moved[1].Name, "Moved along");

  list.reset();
  // Clearing and adding again may reuse the memory that held the copied texts, so a copy still
  // referring to it would change.
  moved.Clear();
  moved.AllocateWaypoint({.Name = "Overwritten"});
  EXPECT_EQ(copy.Name, "Kirchberg Süd");
  EXPECT_EQ(copy.Comment, "Asphalt 900 m, tower 118.275");
}

// Each test has its own folder, settings and glide computer. The two references are shorthand for
// parts of Glide, which the base class constructs before them.
struct WaypointFilesTest : testing::Test, TestGlide {
  void Use(const FileSetting& setting, std::string_view name, std::string_view text) {
    setting.SavePath(WriteData(name, text));
  }
  void UseTerrain() {
    Terrain.SetRaster(MakeRaster({7, 46, 9, 48}, 0.05, [](GeoPoint) { return 650; }));
  }
  std::string Names() const {
    std::string names;
    for (const WaypointRecord& waypoint : Waypoints) names += waypoint.Name + ";";
    return names;
  }

  WaypointsInForce& Waypoints = Glide.Waypoints;
  orvane::WaypointFiles& Files = Glide.WaypointFiles;
};

TEST_F(WaypointFilesTest, ReadsBothFilesAndTakesMissingAltitudesFromTheTerrain) {
  UseTerrain();
  // The asterisk marks a line to be ignored, as are the blank line and the rubbish. An altitude of
  // 0 counts as missing and becomes the terrain's 650 m, and the single byte FC is read as ü.
  // Reading twice must not list anything twice.
  Use(Settings.WPFile, "a.dat", "*1,47:00N,008:00E,1M,T,Out\r\n\r\n2,47:00N,008:00E,0M,T,Z\xFCrich\r\nrubbish\r\n");
  Use(Settings.AdditionalWPFile, "b.dat", "3,47:10N,008:00E,400M,L,Field");
  Files.ReadWayPoints();
  Files.ReadWayPoints();

  ASSERT_EQ(Names(), "Zürich;Field;");
  EXPECT_EQ(Waypoints[0].Altitude, 650);
  EXPECT_EQ(Waypoints[1].Altitude, 400);
  EXPECT_EQ(Waypoints[1].FileIndex, kAdditionalWaypointFile);

  RemoveFile(Settings.WPFile.Path());
  Files.ReadWayPoints();
  EXPECT_EQ(Names(), "Field;");
  EXPECT_EQ(Settings.WPFile.Get(), "%LOCAL_PATH%\\\\a.dat");

  // The length is given because the text starts with a zero byte, at which a plain literal would
  // end.
  WriteData("a.dat", std::string("\x00\x01\xFF\xFE\n", 5));
  Files.ReadWayPoints();
  EXPECT_EQ(Names(), "Field;");
  EXPECT_EQ(Settings.Unusable().TakeReport(), Settings.WPFile.Path() + ": not found or not readable\r\n" +
                                                  Settings.WPFile.Path() + ": nothing in it could be used\r\n");
}

TEST_F(WaypointFilesTest, AsksAboutWaypointsOutsideTheTerrainUntilToldForAll) {
  UseTerrain();
  Use(Settings.WPFile, "a.dat",
      "1,10:00N,008:00E,1,T,A\n2,10:00N,008:00E,1,T,B\n3,10:00N,008:00E,1,T,C\n"
      "4,10:00N,008:00E,1,T,D\n5,47:00N,008:00E,1,T,Inside\n");
  Settings.WaypointsOutOfRange = OutsideTerrain::Ask;
  std::vector<std::string> asked;
  Files.AskOutOfTerrain = [&](const std::string& text) {
    asked.push_back(text);
    // A is accepted, B refused, and C refused along with all that follow. D must therefore raise
    // no question: a fourth one would make at() throw.
    return std::array{OutOfTerrainAnswer::Yes, OutOfTerrainAnswer::No, OutOfTerrainAnswer::NoAll}.at(asked.size() - 1);
  };
  std::string file_in_profile;
  // The path is taken at the moment of the change, while the file is still being read, to show
  // that the setting names its file even then.
  Files.OnSettingChanged = [&] { file_in_profile = Settings.WPFile.Path(); };
  Files.ReadWayPoints();

  EXPECT_EQ(Names(), "A;Inside;");
  EXPECT_EQ(asked.at(1), "Waypoint #2 \"B\" \r\nout of Terrain bounds\r\n\r\nLoad anyway?");
  EXPECT_EQ(Settings.WaypointsOutOfRange.StoredNumber(), 2);
  EXPECT_TRUE(FileExists(file_in_profile));
}

TEST_F(WaypointFilesTest, AFileOfFarTooShortLinesIsListedWithinTwiceItsSizeAndThePilotIsTold) {
  // The shortest line that gives a waypoint. Each would take about five times its length in memory.
  static constexpr std::string_view kShortest = "0,:N,:E,0,,A\n";
  const auto file_of = [](std::size_t lines) {
    std::string text;
    text.reserve(lines * kShortest.size());
    for (std::size_t line = 0; line < lines; ++line) text += kShortest;
    return text;
  };
  const std::size_t lines = (10 << 20) / kShortest.size();
  const std::string text = file_of(lines);
  Use(Settings.WPFile, "short.dat", text);
  Files.ReadWayPoints();

  const std::size_t listed = Waypoints.WaypointCount();
  ASSERT_EQ(Pilot.Asked.size(), 1u);
  EXPECT_EQ(Pilot.Asked[0].Text, "Not Enough Memory For Waypoints");
  // Two limits hold the count in place: the records must take less than twice the file's size, yet
  // more than a quarter of the lines must be listed, so giving up early fails as well.
  EXPECT_LT(listed * sizeof(WaypointRecord), 2 * text.size());
  EXPECT_GT(listed, lines / 4) << "it stopped long before its memory was used up";
  EXPECT_EQ(Waypoints[0].Name, "A");
  EXPECT_EQ(Waypoints[0].Position, GeoPoint(0, 0));

  // A smaller file of them, such as a pilot might write by hand, is listed whole.
  Pilot.Asked.clear();
  Use(Settings.WPFile, "short.dat", file_of(100'000));
  Files.ReadWayPoints();
  EXPECT_EQ(Waypoints.WaypointCount(), 100'000);
  EXPECT_TRUE(Pilot.Asked.empty());
}

TEST_F(WaypointFilesTest, AttachesDetailsToTheFirstAirportOfTheName) {
  Use(Settings.WPFile, "a.dat",
      "1,47:00N,008:00E,1,T,Hilltop\n2,47:00N,008:00E,1,A,Hilltop AD\n3,47:00N,008:00E,1,A,Hilltop\n"
      "4,47:00N,008:00E,1,A,Vale\n5,47:00N,008:00E,1,A,Long\n");
  std::string long_section = "[LONG\n";
  for (int line = 0; line < 60; ++line) long_section += std::string(98, 'x') + "\n";
  Use(Settings.AirfieldFile, "fields.txt",
      "About\r\n[HILLTOP]\r\nOld\r\n[Vale]\r\nLost\r\n[HILLTOP] x\r\nRwy 09\r\n\r\n122.5\r\n" + long_section);
  Files.ReadWayPoints();
  Files.ReadAirfieldFile();

  // The heading matches the second waypoint: the first is no airport, and the AD after its name is
  // disregarded. The later HILLTOP section replaces the earlier one, and text after the bracket
  // does no harm. Vale gets nothing, as its heading is not in capitals. Each long line takes 100
  // characters with its line end, and 49 whole lines of the 60 are kept.
  EXPECT_EQ(Waypoints.Details(1), "Rwy 09\r\n\r\n122.5\r\n");
  EXPECT_EQ(Waypoints.Details(0).size() + Waypoints.Details(2).size() + Waypoints.Details(3).size(), 0u);
  EXPECT_EQ(Waypoints.Details(4).size(), 4900u);

  // An edit keeps them; reading the waypoints again drops them until the airfield file is read again.
  WaypointRecord renamed = Waypoints[1];
  renamed.Name = "Hilltop A/D";
  {
    const ScopedLock task_data(Locks.TaskDataLock());
    Waypoints.Replace(1, renamed);
  }
  EXPECT_EQ(Waypoints.Details(1), "Rwy 09\r\n\r\n122.5\r\n");
  Files.ReadWayPoints();
  EXPECT_EQ(Waypoints.Details(1), "");
}

TEST_F(WaypointFilesTest, WaypointsFromTheMapArchiveAreSavedToAFileThatIsThenUsed) {
  Use(Settings.MapFile, "alps.ovm",
      ZipWriter()
          .Add("waypoints.ovw", "1,47:00N,008:00E,500,A,Base\n")
          .Add("airfields.txt", "[BASE]\nWinch\n")
          .Bytes());
  // This name is already taken, so saving has to choose another and leave the file's contents
  // alone.
  WriteData("waypoints2.dat", "kept");
  Files.ReadWayPoints();
  Files.ReadAirfieldFile();
  ASSERT_EQ(Names(), "Base;");
  EXPECT_EQ(Waypoints.Details(0), "Winch\r\n");
  EXPECT_EQ(Settings.WPFile.Get(), "");

  AddWaypoint("New", {47.5, 8});
  ASSERT_TRUE(Files.WriteWaypointFiles());
  // The archive holds only Base, so New can come only from the saved file, and Base must not be
  // listed from both.
  Files.ReadWayPoints();
  EXPECT_EQ(Names(), "Base;New;");
  EXPECT_EQ(ReadData("waypoints2.dat"), "kept");
}

TEST_F(WaypointFilesTest, WritingMovesTheHomeFlagAndLeavesOutWhatIsDeleted) {
  Use(Settings.WPFile, "a.dat", "1,47:00N,008:00E,1,AH,Old,x*Z5\n2,47:00N,008:00E,2,T,Gone\n3,47:00N,008:00E,3,A,New");
  Files.ReadWayPoints();
  {
    const ScopedLock task_data(Locks.TaskDataLock());
    Waypoints.Replace(1, {.FileIndex = kDeletedWaypoint});
  }
  // This is an index into the list, not a waypoint number, so it means New, whose number is 3. On
  // writing, H moves there from Old, and the numbers stay 1 and 3 despite the gap.
  Settings.HomeWaypoint = 2;
  EXPECT_TRUE(Files.WriteWaypointFiles());
  EXPECT_EQ(ReadData("a.dat"), "1,47:00:00N,008:00:00E,1M,A,Old,x*Z5\r\n3,47:00:00N,008:00:00E,3M,AH,New,\r\n");

  // The path leads through a.dat, which is a file and not a folder, so nothing can be written
  // there.
  Settings.WPFile.SavePath(Folder.GetDataPath("a.dat/inside.dat"));
  EXPECT_FALSE(Files.WriteWaypointFiles());
  ASSERT_EQ(Pilot.Asked.size(), 1u);
  EXPECT_EQ(Pilot.Asked[0].Caption, "Error");
}

TEST_F(WaypointFilesTest, HomeIsTheStoredWaypointElseTheFlaggedOneElseTheTerrainsCentre) {
  Settings.HomeWaypoint = 0;
  Settings.TeamcodeRefWaypoint = 0;
  {
    auto flight = Flight.Lock();
    flight.Sensor().FixPosition = {45, 6};
    flight.Sensor().NoFix = true;
  }
  Files.SetHome(Flight, false);
  EXPECT_EQ(Flight.CopySensor().FixPosition, (GeoPoint{45, 6})) << "no waypoint and no terrain";
  EXPECT_EQ(Settings.HomeWaypoint.StoredNumber(), -1);
  EXPECT_EQ(Settings.TeamcodeRefWaypoint.StoredNumber(), -1);

  UseTerrain();
  // Nothing is listed yet, so index 1 is invalid and is stored as -1. The position then comes from
  // the middle of the terrain, which spans 46 to 48 north and 7 to 9 east.
  Settings.HomeWaypoint = 1;
  Files.SetHome(Flight, false);
  EXPECT_EQ(Settings.HomeWaypoint, -1);
  EXPECT_LT(ComputeDistance(Flight.CopySensor().FixPosition, {47, 8}), 1);

  AddWaypoint("Stored", {46.5, 7.5}, 410);
  AddWaypoint("Flagged", {47.5, 8.5}, 520, kHomeFlag);
  // A valid stored home wins over the flagged waypoint, and the team code reference, unset until
  // now, follows it.
  Settings.HomeWaypoint = 0;
  Files.SetHome(Flight, false);
  EXPECT_EQ(Flight.CopySensor().GpsAltitude, 410);
  EXPECT_EQ(Settings.TeamcodeRefWaypoint, 0);

  // With true, the stored home is disregarded although it is still valid, so the flagged waypoint
  // replaces both it and the team code reference.
  Files.SetHome(Flight, true);
  EXPECT_EQ(Flight.CopySensor().FixPosition, (GeoPoint{47.5, 8.5}));
  EXPECT_EQ(Settings.HomeWaypoint.StoredNumber(), 1);
  EXPECT_EQ(Settings.TeamcodeRefWaypoint.StoredNumber(), 1);

  {
    auto shared = Flight.Lock();
    shared.Sensor().FixPosition = {45, 6};
    shared.Sensor().NoFix = false;
  }
  Files.SetHome(Flight, true);
  EXPECT_EQ(Flight.CopySensor().FixPosition, (GeoPoint{45, 6})) << "a fix says better where the aircraft is";
}

}  // namespace
}  // namespace orvane
