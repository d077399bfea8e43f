/*
 * Follows settings from the stored key into memory and back, and on into profile files. A change
 * goes first to the key in memory and reaches the disk when the writer writes it, so tests that
 * look at the disk open a second key on the same path. Files named by settings are loaded in
 * batches that a marker file records, so that a later start can tell which file was loading when
 * the program stopped. The tests stand in for such later starts by building further objects over
 * the same folders.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

#include "core/startup_log.h"
#include "platform/files.h"
#include "support/power_cut_files.h"
#include "support/temp_folder.h"
#include "support/test_core.h"

namespace orvane {
namespace {

// Searches the numeric settings by name. The name must belong to one of them, since the result of
// the search is used without a check.
double ValueOf(const Settings& settings, std::string_view name) {
  const auto& all = settings.Numbers();
  return (*std::find_if(all.begin(), all.end(), [&](const auto* setting) { return setting->Name() == name; }))
      ->Number();
}

TEST(Settings, ReadsStoredNumbersByTheirRules) {
  // Most rows give a value outside the setting's range and the fallback it must turn into. Others
  // show the stored form: a negative offset is kept with a day added, so 82800 - 86400 gives
  // -3600, while 43200 is still read as positive; 15 is in tenths and gives 1.5; 0x10003 gives 3,
  // the value of its low 16 bits.
  const struct {
    const char* Name;
    int Stored;
    double Expected;
  } cases[] = {
      {"WarnTime", 3, 10},
      {"UTCOffset", 82800, -3600},
      {"UTCOffset", 43200, 43200},
      {"Brush4", 6, 0},
      {"Brush4", -1, 0},
      {"Colour4", 15, 15},
      {"DrawTerrain", 2, 0},
      {"VoiceTerrain", 2, 1},
      {"AutoAdvance", 3, 3},
      {"AutoAdvance", 4, 1},
      {"DisplayText", 9, 3},
      {"Handicap", 0, 108},
      {"TerrainRamp", 7, 0},
      {"TerrainRamp", 0x10003, 3},
      {"SpeedIndex", 8, 2},
      {"Port2Index", -1, 0},
      {"SafetyMacCready", 15, 1.5},
      {"AccelerometerZero", 0, 100},
      {"OLCRules", 3, 0},
      {"SafetyAltitudeArrival", -5, 500},
  };
  for (const auto& test : cases) {
    // A core for each row, so that no value left by one row can pass for the result of the next.
    TestCore core;
    core.Key.WriteRegistryDword(test.Name, test.Stored);
    core.Settings.ReadRegistrySettings();
    EXPECT_EQ(ValueOf(core.Settings, test.Name), test.Expected) << test.Name << " = " << test.Stored;
  }
}

TEST(Settings, MissingValueIsKeptOrReset) {
  TestCore core;
  // Neither name is in the key. Both get the same odd value here, so that the read shows which one
  // keeps what it had and which one returns to its default.
  core.Settings.ClipAlt = 2500;
  core.Settings.StartRadius = 2500;
  core.Settings.ReadRegistrySettings();
  EXPECT_EQ(core.Settings.ClipAlt, 2500);
  EXPECT_EQ(core.Settings.StartRadius, 1000);
  EXPECT_EQ(core.Settings.DisplayText, WaypointLabels::Names);
  EXPECT_EQ(core.Units.GetAltitudeUnit(), Unit::Feet);
  EXPECT_EQ(core.Units.GetHorizontalSpeedUnit(), Unit::MilesPerHour);
}

TEST(Settings, UnknownUnitOrMapChoiceLeavesTheOneInForce) {
  TestCore core;
  core.Key.WriteRegistryDword("Speed", 7);
  core.Key.WriteRegistryDword("Distance", -1);
  core.Key.WriteRegistryDword("DisplayText", 9);
  core.Settings.ReadRegistrySettings();
  EXPECT_EQ(core.Units.GetHorizontalSpeedUnit(), Unit::Knots);
  EXPECT_EQ(core.Units.GetDistanceUnit(), Unit::NauticalMiles);
  EXPECT_EQ(static_cast<int>(core.Settings.DisplayText.Get()), 3);

  core.Key.WriteRegistryDword("Speed", 2);
  core.Key.WriteRegistryDword("DisplayUp", 2);
  core.Settings.ReadRegistrySettings();
  // The first read has put valid choices in force that differ from the defaults, so this one shows
  // that an unknown choice keeps the current unit and does not go back to knots.
  core.Key.WriteRegistryDword("Speed", 3);
  core.Key.WriteRegistryDword("DisplayUp", 5);
  core.Settings.ReadRegistrySettings();
  EXPECT_EQ(core.Units.GetHorizontalSpeedUnit(), Unit::KilometresPerHour);
  EXPECT_EQ(core.Settings.DisplayUp, MapOrientation::NorthCircling);
}

TEST(Settings, SavesInTheStoredForm) {
  TestCore core;
  core.Settings.UTCOffset.Save(-3600);
  // 0.26 is stored as 3, which is 2.6 tenths rounded to the nearest and not cut to 2.
  core.Settings.RiskGamma.Save(0.26);
  EXPECT_EQ(core.Key.ReadRegistryDword("UTCOffset"), 82800);
  EXPECT_EQ(core.Key.ReadRegistryDword("RiskGamma"), 3);

  core.Settings.AirspaceClasses[13].AirspacePriority = 5;
  core.Settings.SaveAirspacePriorities();
  EXPECT_EQ(core.Key.ReadRegistryDword("AirspacePriority13"), 5);

  core.Settings.PilotName.SaveIfMissing("First");
  core.Settings.PilotName.SaveIfMissing("Second");
  EXPECT_EQ(core.Settings.PilotName.Get(), "First");
}

TEST(Settings, ProfileWithoutFinalGlideBoxesGetsTheCirclingOnes) {
  TestCore core;
  // The value 0x0705 leaves the third byte empty. Reading copies the lowest byte, 0x05, into it
  // and stores the result, so the key itself then holds 0x050705.
  for (Setting<int>& types : core.Settings.Info) types.Save(0x0705);
  core.Settings.ReadRegistrySettings();
  EXPECT_EQ(core.Key.ReadRegistryDword("Info3"), 0x050705);
}

TEST(Settings, FileKeepsItsSettingOnTheDiskWhileItLoadsAndIsReportedOnceWhenItFails) {
  TestCore core;
  const std::string path = core.Folder.GetDataPath("alps.txt");
  // Reads through a new key each time, so it sees what has been written to the file and not what
  // the core still holds in memory.
  const auto on_disk = [&] { return SettingsKey(core.Key.Path()).ReadRegistryString("AirspaceFile"); };
  core.Settings.AirspaceFile.SavePath(path);
  ASSERT_TRUE(core.SettingsWriter.WriteNow());

  {
    // The batch lasts as long as this object, so the block has to end before the checks that
    // follow it.
    const auto loading =
        core.SettingsWriter.MarkWhileLoading({&core.Settings.AirspaceFile, &core.Settings.AdditionalAirspaceFile});
    core.Settings.AirspaceFile.Load([&](const std::string& loaded) {
      EXPECT_EQ(loaded, path);
      // The file holds a placeholder for the data folder and two backslashes, while the loader is
      // given the full path.
      EXPECT_EQ(on_disk(), "%LOCAL_PATH%\\\\alps.txt");
      return true;
    });
  }
  EXPECT_FALSE(core.Key.HasUnsavedChanges()) << "a load that changes nothing leaves nothing to write";
  EXPECT_EQ(core.Settings.Unusable().TakeReport(), "");

  core.Settings.AirspaceFile.Load([](const std::string&) { return false; });
  EXPECT_EQ(on_disk(), "%LOCAL_PATH%\\\\alps.txt");
  EXPECT_EQ(core.Settings.Unusable().TakeReport(), path + ": not found or not readable\r\n");
  // Until now the path named no file. With two bytes in it, the same failed load is reported as a
  // file without usable content.
  ReplaceFile(path, "\x01\x02");
  core.Settings.AirspaceFile.Load([](const std::string&) { return false; });
  EXPECT_EQ(core.Settings.Unusable().TakeReport(), path + ": nothing in it could be used\r\n");
  EXPECT_EQ(core.Settings.Unusable().TakeReport(), "") << "told once";
}

/// How a file of a batch is loaded; the program stops while it loads.
enum class LoadedBy {
  /// Its own load, as the airspace is.
  ItsLoad,
  /// The loads of other files, as the map archive is by those that fall back on its members.
  OtherLoads,
};

/// The settings and the loading marker of a later run in the same home.
struct NextStart : Core {
  // Shares the key's path, data folder, clock and speaker of the given core, but none of its
  // settings in memory. It therefore starts from what that core has written to disk, and the core
  // must outlive it.
  explicit NextStart(TestCore& core)
      : Core(Edition::Flight, core.Key.Path(), core.Folder.GetDataPath(), core.Time, core.Speaker) {}

  /// The path that the file's loads were given, in a batch of its own.
  std::string LoadAlone(const FileSetting& file, LoadedBy how = LoadedBy::ItsLoad) {
    const auto loading = SettingsWriter.MarkWhileLoading({&file});
    if (how == LoadedBy::OtherLoads) {
      // Such a file has no loader of its own to be handed a path, so the path in use is asked for
      // after its loads have begun.
      file.BeginLoads();
      return file.PathInUse();
    }
    // Tells a loader that was never called from one that was called with an empty path, which is
    // what a skipped file gives.
    std::string given = "(not loaded)";
    file.Load([&](const std::string& path) {
      given = path;
      return true;
    });
    return given;
  }
};

/// Loads the waypoints and then `file` in one batch, and stops the program while `file` loads.
void StopWhileItLoads(Core& core, const FileSetting& file, LoadedBy how) {
  Settings& settings = core.Settings;
  // The process is killed before this object can be destroyed, so the marker stays on disk as it
  // would after a crash.
  const auto loading = core.SettingsWriter.MarkWhileLoading({&settings.WPFile, &file});
  const auto stop = [](const std::string&) {
    raise(SIGKILL);
    return true;
  };
  if (how == LoadedBy::OtherLoads) {
    // The stop comes from the airfield's loader, which is not in the batch. Since the loads of
    // `file` have begun and not ended, the blame must fall on `file` and not on the waypoints,
    // which load completely in between.
    file.BeginLoads();
    settings.WPFile.Load([](const std::string&) { return true; });
    settings.AirfieldFile.Load(stop);
  } else {
    settings.WPFile.Load([](const std::string&) { return true; });
    file.Load(stop);
  }
}

TEST(SettingsDeathTest, FileThatStopsTheProgramTwiceWhileItLoadsIsSkippedOnceAndKeepsItsSetting) {
  const struct {
    FileSetting Settings::*File;
    const char* Name;
    LoadedBy How;
  } cases[] = {
      {&Settings::AirspaceFile, "alps.txt", LoadedBy::ItsLoad},
      {&Settings::MapFile, "alps.ovm", LoadedBy::OtherLoads},
  };
  for (const auto& [chosen, name, how] : cases) {
    SCOPED_TRACE(name);
    TestCore core;
    const std::string waypoints = core.WriteData("site.dat", "");
    const std::string path = core.WriteData(name, "AC D\n");
    core.Settings.WPFile.SavePath(waypoints);
    (core.Settings.*chosen).SavePath(path);
    // The later starts read the chosen paths from disk, so they must be written before the first
    // stop.
    ASSERT_TRUE(core.SettingsWriter.WriteNow());

    // The statement runs in a child process. What it writes to disk remains, but its changes in
    // memory are lost and this process goes on.
    EXPECT_EXIT(StopWhileItLoads(core, core.Settings.*chosen, how), testing::KilledBySignal(SIGKILL), "");
    // One stop is not enough: it is loaded again, and stops the program again.
    const auto next_start = [&] {
      NextStart next(core);
      StopWhileItLoads(next, next.Settings.*chosen, how);
    };
    EXPECT_EXIT(next_start(), testing::KilledBySignal(SIGKILL), "");

    // The third start finds two stops recorded against the same setting and path.
    NextStart next(core);
    EXPECT_EQ(next.LoadAlone(next.Settings.WPFile), waypoints) << "it had loaded";
    EXPECT_EQ(next.LoadAlone(next.Settings.*chosen, how), "") << "as though no file were chosen";
    EXPECT_EQ(next.Settings.Unusable().TakeReport(),
              path + ": skipped once, since the program stopped twice while loading it\r\n");
    EXPECT_EQ((next.Settings.*chosen).Path(), path);
    EXPECT_TRUE(next.SettingsWriter.WriteNow());
    // Yet another start reads the key again, which shows that the skip did not remove the choice
    // from the disk either.
    EXPECT_EQ((NextStart(core).Settings.*chosen).Path(), path);

    // The skip was used up by the batch before, so a second batch in the same run is given the
    // path again. It completes, and the marker file is gone.
    EXPECT_EQ(next.LoadAlone(next.Settings.*chosen, how), path) << "once";
    EXPECT_FALSE(FileExists(next.LoadingMarker.Path()));
  }
}

TEST(LoadingMarker, ThatNoRepeatedStopLeftSkipsNothingAndGoes) {
  // A marker line holds a count, the setting and its path, with {} replaced by the path of
  // alps.txt. Each row misses one condition for a skip: a count of two, the same path, the same
  // setting, or a file of readable form and reasonable length. {0} is used where one row needs the
  // path twice.
  const struct {
    const char* Name;
    std::string Marker;
  } cases[] = {
      {"one stop", "1 AirspaceFile={}\n"},
      {"names another file", "2 AirspaceFile=/elsewhere/alps.txt\n"},
      {"names another setting", "2 WPFile={}\n"},
      {"is not ours", "\x01\x02=\n\n=x\r\n2 =x\nx AirspaceFile={0}\n0 AirspaceFile={0}\n"},
      {"is far too long", "2 AirspaceFile={}\n" + std::string(1 << 20, 'x')},
  };
  for (const auto& [name, marker] : cases) {
    TestCore core;
    const std::string path = core.WriteData("alps.txt", "AC D\n");
    core.Settings.AirspaceFile.SavePath(path);
    ASSERT_TRUE(core.SettingsWriter.WriteNow());
    // The pattern comes from the table at run time, so fmt cannot check it while compiling and
    // needs it wrapped.
    core.Home.Write("settings.loading", fmt::format(fmt::runtime(marker), path));

    NextStart next(core);
    EXPECT_EQ(next.LoadAlone(next.Settings.AirspaceFile), path) << name;
    EXPECT_EQ(next.Settings.Unusable().TakeReport(), "") << name;
    EXPECT_FALSE(FileExists(next.LoadingMarker.Path())) << name;
    EXPECT_EQ(next.Settings.AirspaceFile.Path(), path) << name;
  }
}

// Two runs load the same file and both end in a power cut. If the first had finished loading it,
// only the second counts, and one stop is too few for a skip; otherwise both count and the file is
// skipped.
TEST(LoadingMarker, CountsAPowerCutWhileAFileLoadsAndNotOnceItHasLoaded) {
  const LoadingMarker::Entry airspace = {"AirspaceFile", "/data/alps.txt"};
  for (const bool loaded : {false, true}) {
    TempFolder folder;
    PowerCutFiles files;
    const std::string settings = folder.Path("settings");
    LoadingMarker first_run(settings, files);
    first_run.Loading({airspace});
    if (loaded) first_run.Loaded({airspace});
    files.CutPower();
    // A new marker over the same path knows only what the first one got onto the disk before the
    // cut.
    LoadingMarker second_run(settings, files);
    second_run.Loading({airspace});
    files.CutPower();
    EXPECT_EQ(LoadingMarker(settings, PlainFiles()).SkipsOnce(airspace.Setting, airspace.Path), !loaded);
  }
}

TEST(SettingsWriter, WritesABatchOfChangesOnceTheyHaveWaitedASecondAndNoSooner) {
  TestCore core;
  SettingsWriter& writer = core.SettingsWriter;
  const auto on_disk = [&] { return SettingsKey(core.Key.Path()).ReadRegistryDword("ClipAlt"); };
  // A value of 0 means a tick without a change. The change is made first, then the clock moves,
  // and only then does the writer look.
  const auto change_and_tick = [&](int value, int milliseconds) {
    if (value) core.Settings.ClipAlt.Save(value);
    core.Time.Advance(milliseconds);
    writer.WriteWhenDue();
  };

  // The writer sees the first change at 0 ms. At 999 ms nothing is on disk yet, and at 1000 ms a
  // single write brings the latest value, 1200.
  change_and_tick(1100, 0);
  change_and_tick(1200, 500);
  change_and_tick(0, 499);
  EXPECT_EQ(on_disk(), std::nullopt);
  change_and_tick(0, 1);
  EXPECT_EQ(on_disk(), 1200);

  // Changes that follow at once wait for a second after that write.
  change_and_tick(1300, 999);
  change_and_tick(0, 999);
  EXPECT_EQ(on_disk(), 1200);
  change_and_tick(0, 1);
  EXPECT_EQ(on_disk(), 1300);

  {
    const auto loading = writer.MarkWhileLoading({&core.Settings.AirspaceFile});
    change_and_tick(1400, 5000);
    EXPECT_EQ(on_disk(), 1300) << "held while files load";
  }
  // The batch has ended, and WriteNow does not wait for the second to pass.
  EXPECT_TRUE(writer.WriteNow());
  EXPECT_EQ(on_disk(), 1400);
}

TEST(SettingsWriter, TellsOnceThatItsFolderCannotBeWrittenUntilAWriteSucceeds) {
  TestCore core;
  const std::string folder = core.Home.Path("settings");
  SettingsKey key(JoinPath(folder, "orvane"));
  LoadingMarker marker(key.Path(), PlainFiles());
  // This writer has a key and a folder of its own but reports through the core's messages, which
  // is where the test collects them.
  SettingsWriter writer(key, marker, core.Time, core.Messages);
  const auto blocked_writes = [&](int count) {
    for (int write = 0; write < count; ++write) {
      // Each round stores another number, so there is always an unsaved change for the write to
      // fail on.
      key.WriteRegistryDword("ClipAlt", write);
      EXPECT_FALSE(writer.WriteNow());
    }
    return core.TakeMessages();
  };

  core.Home.Write("settings", "a file where the folder should be");
  const std::vector<std::string> told = {"Settings cannot be saved, this folder cannot be written: " + folder + "/"};
  EXPECT_EQ(blocked_writes(3), told);

  RemoveFile(folder);
  EXPECT_TRUE(writer.WriteNow());
  // The last blocked value, 2, was kept in memory through the failures and is written once the
  // folder can be made.
  EXPECT_EQ(SettingsKey(key.Path()).ReadRegistryDword("ClipAlt"), 2);
  EXPECT_TRUE(core.TakeMessages().empty());

  // Now the folder is there, but a folder stands where the key's own file belongs. The successful
  // write in between allows the message to be given again, once for two failures.
  RemoveFile(key.Path());
  ASSERT_TRUE(MakeFolders(key.Path()));
  EXPECT_EQ(blocked_writes(2), told);
}

TEST(Settings, EmptyFileSettingNamesTheFileItStandsForOnceThatHasLoaded) {
  TestCore core;
  std::string tried;
  // The second argument is the file to load while the setting is empty. A failed load leaves the
  // setting empty; a successful one stores that name in it.
  core.Settings.LanguageFile.Load(
      [&](const std::string& path) {
        tried = path;
        return false;
      },
      "default.ovl");
  EXPECT_EQ(tried, "default.ovl");
  EXPECT_EQ(core.Settings.LanguageFile.Get(), "");

  core.Settings.LanguageFile.Load([](const std::string&) { return true; }, "default.ovl");
  EXPECT_EQ(core.Settings.LanguageFile.Get(), "default.ovl");
}

TEST(Profiles, ImportsTheThreeFormsAndSkipsTheRest) {
  TestCore core;
  // Lines may end in \r\r\n or \n, and the first = ends the name, so a later one stays in the
  // text. The byte F6 is ö in Latin-1 and becomes UTF-8 in the key. A # line, a value that is
  // neither a number nor in quotes, and a line without = are passed over.
  const std::string path =
      core.WriteData("a.prf", "Number=-3\r\r\nText=\"J\xF6rg = 1\"\r\r\nEmpty=\"\"\n#Comment=1\nWord=abc\nBare\n");
  ASSERT_TRUE(core.Profiles.LoadProfile(path));
  const std::vector<SettingsKey::Entry> expected = {{"Number", -3}, {"Text", "Jörg = 1"}, {"Empty", ""}};
  EXPECT_EQ(core.Key.Values(), expected);

  ASSERT_TRUE(core.Profiles.SaveProfile(path));
  // Saving turns ö back into one byte and ends every line with \r\r\n, whatever the file had
  // before.
  EXPECT_EQ(core.ReadData("a.prf"), "Number=-3\r\r\nText=\"J\xF6rg = 1\"\r\r\nEmpty=\"\"\r\r\n");
  EXPECT_FALSE(core.Profiles.SaveProfile(core.Home.Path("missing/a.prf")));
}

TEST(Profiles, LineCutAfterItsQuoteKeepsTheValue) {
  TestCore core;
  core.Key.WriteRegistryString("PilotName", "Ann");
  core.Key.WriteRegistryString("AircraftRego", "D-1234");
  // Both lines have an opening quote and no closing one, the second at the very end of the file.
  // That counts as no value, unlike the pair of quotes in Empty="", which stores an empty text.
  ASSERT_TRUE(core.Profiles.LoadProfile(core.WriteData("cut.prf", "PilotName=\"\r\r\nAircraftRego=\"")));
  EXPECT_EQ(core.Key.ReadRegistryString("PilotName"), "Ann");
  EXPECT_EQ(core.Key.ReadRegistryString("AircraftRego"), "D-1234");
}

TEST(Profiles, EveryValueComesBackFromTheFileItWasSavedTo) {
  TestCore core;
  const std::vector<SettingsKey::Entry> saved = {{"PilotName", "Jo \"JJ\" Smith"},
                                                 {"AircraftRego", "\"D-1234\""},
                                                 {"AircraftType", "\""},
                                                 {"WPFile", "%LOCAL_PATH%\\\\Zürich = 1.dat"},
                                                 {"Handicap", -7}};
  for (const SettingsKey::Entry& entry : saved) {
    if (const auto* text = std::get_if<std::string>(&entry.Value)) {
      core.Key.WriteRegistryString(entry.Name, *text);
    } else {
      core.Key.WriteRegistryDword(entry.Name, std::get<std::int32_t>(entry.Value));
    }
  }
  const std::string path = core.Folder.GetDataPath("pilot.prf");
  ASSERT_TRUE(core.Profiles.SaveProfile(path));

  // Handicap becomes a text here too, so the final comparison shows that loading restores the kind
  // of a value as well as its content.
  for (const SettingsKey::Entry& entry : saved) core.Key.WriteRegistryString(entry.Name, "changed");
  ASSERT_TRUE(core.Profiles.LoadProfile(path));
  EXPECT_EQ(core.Key.Values(), saved);
}

TEST(Profiles, AFileOfFarTooShortLinesIsReadWithinTwiceItsSize) {
  TestCore core;
  // 9.9 MB of names that would take 27 MB in the key; a real profile of this size holds long texts.
  std::string short_lines;
  for (int line = 0; line < 1'000'000; ++line) short_lines += fmt::format("N{:06}=1\n", line);
  const std::string path = core.WriteData("short.prf", short_lines);
  const std::size_t before = core.Key.BytesHeld();
  EXPECT_TRUE(core.Profiles.LoadProfile(path));

  // Each line is 10 bytes, so the key may grow by at most 20,000,000 bytes. Loading stops before
  // that and still returns true: the first name is there, the last is not, and the log says that
  // the profile was read in part.
  EXPECT_LE(core.Key.BytesHeld() - before, 2 * short_lines.size());
  EXPECT_EQ(core.Key.ReadRegistryDword("N000000"), 1);
  EXPECT_EQ(core.Key.ReadRegistryDword("N999999"), std::nullopt);
  EXPECT_NE(core.ReadData(StartupLog::kFileName).find("Profile read in part"), std::string::npos);
}

TEST(Profiles, ChosenProfileWinsAndBothAreStored) {
  TestCore core;
  core.WriteData("orvane-registry.prf", "Handicap=90\nClipAlt=700\n");
  core.Profiles.Choose(core.WriteData("club.prf", "Handicap=100\n"));
  // Both files are read, and the chosen one prevails: Handicap is 100 and not 90, while ClipAlt
  // comes from the other file because club.prf does not name it.
  core.Profiles.RestoreRegistry();
  EXPECT_EQ(core.Settings.Handicap, 100);
  EXPECT_EQ(core.Settings.ClipAlt, 700);

  // Both files receive the whole key, so club.prf gains ClipAlt and the two become equal.
  core.Profiles.StoreRegistry();
  EXPECT_NE(core.ReadData("club.prf").find("ClipAlt=700"), std::string::npos);
  EXPECT_EQ(core.ReadData("club.prf"), core.ReadData("orvane-registry.prf"));
}

}  // namespace
}  // namespace orvane
