/*
 * Runs the flight logger on a real folder: fixes go in, and the IGC file that comes out is
 * compared record by record. An open log is written to tmp.IGC, and closing it gives it the
 * flight's date and a number no other log of that day has. The fixture starts and stops the logger
 * without asking the pilot, lists the logs and picks records by their first letters. The failure
 * tests take the folder away, limit the file size, report an invented free space or cut the power,
 * then check both the disk and the messages to the pilot.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "instruments/declaration.h"
#include "support/power_cut_files.h"
#include "support/scripted_flight.h"
#include "support/test_instruments.h"
#include "util/text.h"

namespace orvane {
namespace {

using Texts = std::vector<std::string>;

constexpr int kNoon = 12 * 3600;
const std::string kFirstLog = "2024-06-21-XXX-AAA-01.IGC";
const std::string kCannotWrite(FlightLog::kCannotWrite);

class FlightLogTest : public testing::Test, protected TestInstruments {
 protected:
  FlightLogTest() {
    Folder.CreateDataDirectory();
    {
      auto flight = Flight.Lock();
      // The logger needs a dated fix before it starts, since a flight without any logged fix takes
      // its name and header date from here.
      flight.Sensor() = FixAt(kNoon);
    }
  }

  static SensorData FixAt(int time) {
    // 33.5 S is 33 degrees 30.000 minutes, so this fix is logged as 3330000S15115000E; without a
    // barometric altitude the 480 m of the GPS fill both height fields.
    SensorData fix{.FixPosition = {-33.5, 151.25}, .GpsAltitude = 480};
    SetFixTime(fix, time, 2024, 6, 21);
    return fix;
  }

  void LogFix(const SensorData& fix) {
    {
      // The inner block gives the lock back before the logger is called.
      auto flight = Flight.Lock();
      flight.Sensor() = fix;
    }
    Instruments.FlightLog.LogFlightFix(fix);
  }

  void Start() { Instruments.Logger.StartLoggerWithDeclaration(AskPilot::No); }
  void Stop() { Instruments.Logger.StopLoggerWithPrompt(AskPilot::No); }

  Texts Records(std::string_view name, std::string_view start) const {
    const std::string log = ReadData(name);
    Texts records;
    for (const std::string_view line : TokenizeString(log, "\r\n")) {
      if (line.starts_with(start)) records.emplace_back(line);
    }
    return records;
  }

  // A flight still open, or one that was cut off, is listed too, as tmp.IGC.
  Texts Logs() const {
    Texts names;
    for (const FolderEntry& entry : ListFolder(Folder.GetDataPath())) {
      if (EndsWithIgnoringCase(entry.Name, ".igc")) names.push_back(entry.Name);
    }
    return names;
  }

  std::uint64_t UsedBytes() const {
    std::uint64_t used = 0;
    for (const FolderEntry& entry : ListFolder(Folder.GetDataPath())) used += entry.IsFolder ? 0 : entry.Size;
    return used;
  }

  /// A disk that has this much room left now, and that only the files of the data folder fill.
  void LeaveFree(std::uint64_t bytes) {
    // The size of the disk is fixed at this call, as the bytes in use now plus the free ones.
    // Every measurement lists the folder again, so a deleted log gives its bytes back and a
    // growing one uses them up. The result is rounded down to whole kilobytes and stops at 0.
    Instruments.FlightLog.Folder.MeasureFreeSpaceKb = [=, this, size = UsedBytes() + bytes](std::string_view) {
      const std::uint64_t used = UsedBytes();
      return std::optional<std::uint64_t>(used < size ? (size - used) / 1024 : 0);
    };
  }
};

TEST_F(FlightLogTest, HoldsTheHeaderTheTaskTheFixesAndTheNotes) {
  // The CR and the LF each become a space, because a line end inside a header record would split
  // it in two.
  Settings.PilotName.Save("Anne\r\nMüller");
  Settings.AircraftType.Save("Discus 2b");
  Settings.AircraftRego.Save("D-1234");
  // Edge tests the rounding: 47.9999999 degrees has 59.999994 minutes, which must carry to
  // 4800000N rather than show 60 minutes, and 0.012345 degrees west is 0.7407 minutes, hence
  // 00000741W.
  SetTask({AddWaypoint("Home", {47.1, 8.25}, 450), AddWaypoint("Benmore", {-45, -170.5}, 1932),
           AddWaypoint("Edge", {47.9999999, -0.012345}, 0)});
  Instruments.Logger.WritePilotNote(" too early");
  // The note before the start is lost, but this fix is kept and becomes the first B record; its
  // time also stands in the first C record.
  LogFix(FixAt(kNoon + 1));
  Instruments.Logger.ToggleLogger(AskPilot::Yes);

  SensorData fix = FixAt(kNoon + 2);
  // The height is cut toward zero, so -12.7 m is logged as -0012.
  fix.BarometricAltitude = -12.7;
  LogFix(fix);
  Instruments.Logger.WritePilotNote(" Mark");
  fix = FixAt(kNoon + 3);
  // After the start a fix that is none is still logged, marked V instead of A.
  fix.NoFix = true;
  LogFix(fix);
  EXPECT_EQ(Logs(), Texts{"tmp.IGC"});
  Instruments.Logger.ToggleLogger(AskPilot::Yes);

  EXPECT_EQ(Logs(), Texts{kFirstLog});
  EXPECT_EQ(ReadData(kFirstLog),
            "AXXXAAA\r\n"
            "HFDTE210624\r\n"
            "HFPLTPILOT:Anne  M\xfcller\r\n"
            "HFGTYGLIDERTYPE:Discus 2b\r\n"
            "HFGIDGLIDERID:D-1234\r\n"
            "HFFTYFR TYPE:ORVANE,ORVANE " +
                VersionText() +
                "\r\n"
                "HFDTM100Datum: WGS-84\r\n"
                "C210624120001000000000001\r\n"
                "C0000000N00000000ETAKEOFF\r\n"
                "C4706000N00815000EHOME\r\n"
                "C4500000S17030000WBENMORE\r\n"
                "C4800000N00000741WEDGE\r\n"
                "C0000000N00000000ELANDING\r\n"
                "B1200013330000S15115000EA0048000480\r\n"
                "B1200023330000S15115000EA-001200480\r\n"
                "LPLT Mark\r\n"
                "B1200033330000S15115000EV0048000480\r\n");
  ASSERT_EQ(Pilot.Asked.size(), 2);
  EXPECT_EQ(Pilot.Asked[0].Text, "Start Logger With Declaration\r\nHome\r\nBenmore\r\nEdge\r\n");
  EXPECT_EQ(Pilot.Asked[1].Text, "Stop Logger");
}

TEST_F(FlightLogTest, BeginsWithTheLastSixtyGoodFixesAndTheirDate) {
  constexpr int kMidnight = 24 * 3600;
  // Seventy good fixes from 23:59:20 to 00:00:29 are followed by five without a fix. Sixty are
  // kept, so the log begins at 23:59:30, and its date is that of this first record, the day before
  // midnight.
  for (int second = -40; second < 35; ++second) {
    SensorData fix = FixAt(kMidnight + second);
    fix.NoFix = second >= 30;
    LogFix(fix);
  }
  Start();
  Stop();
  const Texts fixes = Records(kFirstLog, "B");
  ASSERT_EQ(fixes.size(), 60);
  EXPECT_EQ(fixes.front().substr(0, 7), "B235930");
  EXPECT_EQ(fixes.back().substr(0, 7), "B000029");
  EXPECT_EQ(Records(kFirstLog, "HFDTE"), Texts{"HFDTE210624"});
  EXPECT_EQ(Records(kFirstLog, "C2"), Texts{"C210624235930000000000000"});
}

TEST_F(FlightLogTest, KeepsItsFixesInTimeOrderAndOneASecondWhenTheGpsClockStepsBack) {
  // Before the start the fixes after the step are kept; after it, those before the last one logged are dropped. A
  // second already logged is not logged again.
  for (const int second : {10, 11, 3612, 13, 13, 14}) LogFix(FixAt(kNoon + second));
  Start();
  // The 14 is already in the log, and 12:00:17 lies behind 13:00:16. The last fix is at five past
  // midnight in seconds, smaller as a clock time but later by its date.
  for (const int second : {14, 15, 15, 3616, 17, 3618, 3618, 12 * 3600 + 5}) LogFix(FixAt(kNoon + second));
  Stop();
  Texts times;
  for (const std::string& record : Records(kFirstLog, "B")) times.push_back(record.substr(1, 6));
  EXPECT_EQ(times, (Texts{"120013", "120014", "120015", "130016", "130018", "000005"}));
}

TEST_F(FlightLogTest, KeepsTheFixesJustAfterMidnightThatStillCarryYesterdaysDate) {
  Start();
  SensorData before = FixAt(kNoon);
  before.UtcHour = 23, before.UtcMinute = 59, before.UtcSecond = 59;
  LogFix(before);
  SensorData after = before;
  // The date stays 21 June, so taken literally this fix lies almost a day before the last one; it
  // must be logged all the same, unlike a real step back.
  after.UtcHour = after.UtcMinute = 0, after.UtcSecond = 1;
  LogFix(after);
  Stop();
  Texts times;
  for (const std::string& record : Records(kFirstLog, "B")) times.push_back(record.substr(1, 6));
  EXPECT_EQ(times, (Texts{"235959", "000001"}));
}

TEST_F(FlightLogTest, FollowsThePilotsAnswersAndKeepsOutOfAReplay) {
  // Three answers serve four prompts: no start, start, no stop. The fourth finds none left, which
  // counts as a yes and stops the logger.
  Pilot.Answers = {Answer::No, Answer::Yes, Answer::No};
  for (const bool active : {false, true, true, false}) {
    Instruments.Logger.PromptLogger();
    EXPECT_EQ(State.LoggerActive, active);
  }
  EXPECT_EQ(Pilot.Asked.at(0).Text, "Start Logger With Declaration?\r\nNone");

  Pilot.Answers = {Answer::No, Answer::Yes, Answer::No};
  for (const bool active : {false, true, true}) {
    Instruments.Logger.ToggleLogger(AskPilot::Yes);
    EXPECT_EQ(State.LoggerActive, active);
  }

  State.IsReplayRunning = true;
  // While a replay runs, the open log takes no fix and can still be stopped, but a new one does
  // not start.
  LogFix(FixAt(kNoon));
  Stop();
  EXPECT_EQ(Records("2024-06-21-XXX-AAA-02.IGC", "B"), Texts{});
  Start();
  EXPECT_FALSE(State.LoggerActive);
}

TEST_F(FlightLogTest, NeverTakesTheNameOfAnotherLog) {
  for (int flight = 1; flight <= 99; ++flight) WriteData(fmt::format("2024-06-21-XXX-AAA-{:02}.IGC", flight), "old");
  Start();
  // Number 100 is taken after the start, so the number has to be chosen at the stop; with 1 to 100
  // in use the log becomes 101.
  WriteData("2024-06-21-XXX-AAA-100.IGC", "came meanwhile");
  Stop();
  EXPECT_EQ(Logs().size(), 101);
  EXPECT_EQ(Records("2024-06-21-XXX-AAA-101.IGC", "A"), Texts{"AXXXAAA"});
}

TEST_F(FlightLogTest, AFlightThatWasCutOffKeepsItsWholeRecordsAndItsOwnDate) {
  const std::string whole = "AXXXAAA\r\nHFDTE300423\r\nB1200013330000S15115000EA0048000480\r\n";
  WriteData("2023-04-30-XXX-AAA-01.IGC", "the flight before");
  // The tail is half a B record and some zero bytes. The next start drops it and names the file by
  // its own HFDTE date, with number 02 because 01 is taken.
  WriteData("tmp.IGC", whole + "B12000233" + std::string(20, '\0'));
  Start();
  Stop();
  EXPECT_EQ(Logs(), (Texts{"2023-04-30-XXX-AAA-01.IGC", "2023-04-30-XXX-AAA-02.IGC", kFirstLog}));
  EXPECT_EQ(ReadData("2023-04-30-XXX-AAA-02.IGC"), whole);
}

TEST_F(FlightLogTest, MakesRoomOldestFirstOnlyFromTheLogsItNamedAndOnlyOnADiskThatWasMeasured) {
  constexpr std::size_t kLogBytes = 10 * 1024;
  const Texts dated = {"2007-04-30-XXX-AAA-05.IGC", "2007-05-01-XXX-AAA-01.igc", "2007-05-01-XXX-AAA-02.IGC"};
  // These must survive although some are older: another maker's code, a name with an addition, a
  // short name, the working file and a name without a date.
  const Texts kept = {"2007-04-01-LXN-ABC-01.IGC", "2007-04-02-XXX-AAA-01-copy.IGC", "75LGABC1.IGC", "tmp.IGC",
                      "visitor.igc"};
  for (const Texts& names : {dated, kept}) {
    for (const std::string& name : names) WriteData(name, std::string(kLogBytes, 'B'));
  }
  WriteData("club.dat", "waypoints");
  const auto logs_after = [&](std::size_t deleted) {
    Texts names(dated.begin() + deleted, dated.end());
    names.insert(names.end(), kept.begin(), kept.end());
    std::ranges::sort(names);
    return names;
  };
  LogFolder& folder = Instruments.FlightLog.Folder;

  folder.MeasureFreeSpaceKb = [](std::string_view) { return std::nullopt; };
  EXPECT_EQ(folder.FreeFlightLogSpace(1'000'000), std::nullopt);
  EXPECT_EQ(Logs(), logs_after(0));

  LeaveFree(5 * 1024);
  // The 5 KB free meet the first request, so nothing goes. For 12 KB one log of 10 KB is enough
  // and leaves 15; for 1,000 KB the other two go as well, and the call returns the 35 it reached.
  EXPECT_EQ(folder.FreeFlightLogSpace(5), 5);
  EXPECT_EQ(Logs(), logs_after(0));
  EXPECT_EQ(folder.FreeFlightLogSpace(12), 15);
  EXPECT_EQ(Logs(), logs_after(1));
  EXPECT_EQ(folder.FreeFlightLogSpace(1'000), 35);
  EXPECT_EQ(Logs(), logs_after(3));
  EXPECT_EQ(ReadData("club.dat"), "waypoints");
}

TEST_F(FlightLogTest, ANearlyFullFolderLogsTheWholeFlightAndGivesUpOnlyTheOldLogsThatItNeeds) {
  const std::string old_log(300 * 1024, 'B');
  const Texts old = {"2023-04-01-XXX-AAA-01.IGC", "2023-05-01-XXX-AAA-01.IGC", "2023-06-01-XXX-AAA-01.IGC"};
  for (const std::string& name : old) WriteData(name, old_log);
  WriteData("visitor.igc", old_log);
  LeaveFree(40 * 1024);

  Start();
  ASSERT_TRUE(State.LoggerActive);
  // 40 KB are too few to start on, so the oldest log goes at once and leaves 340.
  EXPECT_EQ(Logs(), (Texts{old[1], old[2], "tmp.IGC", "visitor.igc"}));
  // Three hours of one-second fixes fill about 400 KB.
  constexpr int kFlight = 3 * 3600;
  for (int second = 1; second <= kFlight; ++second) LogFix(FixAt(kNoon + second));
  Stop();

  // The flight outgrows those 340 KB, so a second old log went while it was being written. The
  // third was not needed, and the visitor's file is left alone although it is just as large.
  EXPECT_EQ(Logs(), (Texts{old[2], kFirstLog, "visitor.igc"}));
  EXPECT_EQ(Records(kFirstLog, "B").size(), kFlight);
  EXPECT_EQ(TakeMessages(), Texts{});
}

TEST_F(FlightLogTest, OnAFullDiskStopsWithItsNameAndSaysWhyItDoesNotStart) {
  WriteData("2023-04-01-XXX-AAA-01.IGC", "too small to help");
  Start();
  // The disk fills up only after the start; stopping must still give the log its name, without a
  // message.
  LeaveFree(0);
  Stop();
  EXPECT_EQ(Logs(), (Texts{"2023-04-01-XXX-AAA-01.IGC", kFirstLog}));
  EXPECT_EQ(TakeMessages(), Texts{});

  Start();
  // Deleting the old log would free a few bytes and not help, so it stays and the start is
  // refused.
  EXPECT_FALSE(State.LoggerActive);
  EXPECT_EQ(Logs(), (Texts{"2023-04-01-XXX-AAA-01.IGC", kFirstLog}));
  EXPECT_EQ(TakeMessages(), Texts{"Logger inactive, insufficient storage!"});
}

TEST_F(FlightLogTest, APowerCutInFlightKeepsTheLogAsFarAsItWasSyncedAndTheNextStartNamesIt) {
  PowerCutFiles files;
  WriteData("2024-06-20-XXX-AAA-01.IGC", "yesterday");
  const std::string working_file = Folder.GetDataPath("tmp.IGC");
  {
    FlightLog log(Folder.GetDataPath(), files, State, Messages);
    ASSERT_EQ(log.OpenFlightLog({}, FixAt(kNoon)), "");
    for (int second = 1; second <= 10; ++second) log.LogFlightFix(FixAt(kNoon + second));
    // The log's own thread syncs it about once a second.
    ASSERT_TRUE(files.AwaitSyncCount(working_file, files.SyncCount(working_file) + 1));
    for (int second = 11; second <= 15; ++second) log.LogFlightFix(FixAt(kNoon + second));
    // From here no sync succeeds, so the destruction of the log at the end of this block cannot
    // save the last five fixes either.
    files.FailAfterSyncs(0);
  }
  files.CutPower();
  const Texts fixes = Records("tmp.IGC", "B");
  ASSERT_EQ(fixes.size(), 10u);
  EXPECT_EQ(fixes.back().substr(0, 7), "B120010");

  FlightLog next_start(Folder.GetDataPath(), files, State, Messages);
  // A second FlightLog on the same folder plays the next start of the program; recovery gives
  // tmp.IGC the number 01 of its own day.
  EXPECT_TRUE(next_start.Folder.RecoverFlightLog());
  EXPECT_EQ(Logs(), (Texts{"2024-06-20-XXX-AAA-01.IGC", kFirstLog}));
  EXPECT_EQ(Records(kFirstLog, "B"), fixes);
  EXPECT_EQ(ReadData("2024-06-20-XXX-AAA-01.IGC"), "yesterday");
}

TEST_F(FlightLogTest, AFlightThatWasStoppedOutlastsAPowerCutWholeAndUnderItsName) {
  PowerCutFiles files;
  FlightLog log(Folder.GetDataPath(), files, State, Messages);
  ASSERT_EQ(log.OpenFlightLog({}, FixAt(kNoon)), "");
  for (int second = 1; second <= 5; ++second) log.LogFlightFix(FixAt(kNoon + second));
  log.CloseFlightLog();
  // By the time CloseFlightLog returns, the records and the new name must both be on the disk, or
  // the cut would leave tmp.IGC or a shorter log.
  files.CutPower();
  EXPECT_EQ(Logs(), Texts{kFirstLog});
  EXPECT_EQ(Records(kFirstLog, "B").size(), 5u);
}

TEST_F(FlightLogTest, SaysSoWhenItCannotMakeItsFile) {
  // A directory in the place of the working file makes it impossible to create.
  Folder.CreateDataDirectory("tmp.IGC");
  Start();
  EXPECT_FALSE(State.LoggerActive);
  EXPECT_EQ(TakeMessages(), Texts{kCannotWrite});
}

TEST_F(FlightLogTest, SaysOnceThatItCannotWriteAndGoesOnWithoutAHalfRecord) {
  Start();
  rlimit usual;
  getrlimit(RLIMIT_FSIZE, &usual);
  // Ten more bytes fit, so a record of 37 bytes breaks off in the middle.
  const rlimit tight{ReadData("tmp.IGC").size() + 10, usual.rlim_max};
  // With SIGXFSZ ignored, a write over the limit fails with an error instead of ending the
  // process.
  const auto usual_handler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &tight);
  LogFix(FixAt(kNoon + 1));
  LogFix(FixAt(kNoon + 2));
  setrlimit(RLIMIT_FSIZE, &usual);
  std::signal(SIGXFSZ, usual_handler);

  EXPECT_EQ(TakeMessages(), Texts{kCannotWrite});
  EXPECT_TRUE(State.LoggerCannotWrite);

  LogFix(FixAt(kNoon + 3));
  EXPECT_EQ(TakeMessages(), Texts{std::string(FlightLog::kWritingAgain)});
  EXPECT_FALSE(State.LoggerCannotWrite);
  // Fixes 1 and 2 are lost, and the ten bytes of the broken record must be gone before fix 3 is
  // written.
  EXPECT_EQ(Records("tmp.IGC", "B"), Texts{"B1200033330000S15115000EA0048000480"});
}

TEST_F(FlightLogTest, AFolderThatComesBackEmptyGetsTheRestOfTheFlightUnderItsHeader) {
  Start();
  const std::string header = ReadData("tmp.IGC");
  LogFix(FixAt(kNoon + 1));
  std::filesystem::remove_all(Folder.GetDataPath());
  LogFix(FixAt(kNoon + 2));
  LogFix(FixAt(kNoon + 3));
  EXPECT_EQ(TakeMessages(), Texts{kCannotWrite});
  EXPECT_TRUE(State.LoggerCannotWrite);

  Folder.CreateDataDirectory();
  // The file is made anew from the header the logger remembers. Fix 1 went with the folder, and 2
  // and 3 fell into the gap.
  LogFix(FixAt(kNoon + 4));
  LogFix(FixAt(kNoon + 5));
  EXPECT_EQ(TakeMessages(), Texts{std::string(FlightLog::kWritingAgain)});
  EXPECT_FALSE(State.LoggerCannotWrite);
  Stop();
  EXPECT_EQ(ReadData(kFirstLog), header +
                                     "B1200043330000S15115000EA0048000480\r\n"
                                     "B1200053330000S15115000EA0048000480\r\n");
}

TEST_F(FlightLogTest, AFolderThatComesBackWithItsLogGoesOnInItBehindItsLastWholeRecord) {
  Start();
  LogFix(FixAt(kNoon + 1));
  const std::string away = Home.Path("card");
  std::filesystem::rename(Folder.GetDataPath(), away);
  LogFix(FixAt(kNoon + 2));
  // This half record has to be cut off before fix 3 is appended, or the two would run together
  // into one broken line.
  AppendToFile(JoinPath(away, "tmp.IGC"), "B12000");
  std::filesystem::rename(away, Folder.GetDataPath());

  LogFix(FixAt(kNoon + 3));
  Stop();
  EXPECT_EQ(Records(kFirstLog, "A").size(), 1u);
  EXPECT_EQ(Records(kFirstLog, "B"),
            (Texts{"B1200013330000S15115000EA0048000480", "B1200033330000S15115000EA0048000480"}));
  EXPECT_EQ(TakeMessages(), (Texts{kCannotWrite, std::string(FlightLog::kWritingAgain)}));
}

TEST_F(FlightLogTest, AWorkingFileThatIsALinkIsTakenAwayAndWhatItLeadsToIsLeftAlone) {
  // Both texts lack a final line end, so a recovery that followed the link and cut back to the
  // last whole line would show.
  const std::string outside = Home.Write("outside.txt", "the pilot's\nnotes");
  const std::string other_log = WriteData("2024-06-20-XXX-AAA-01.IGC", "yesterday\nand a half");
  for (const std::string& target : {outside, other_log}) {
    // Writing through the link would change what it leads to, so the logger must remove the link
    // itself and make a file of its own.
    std::filesystem::create_symlink(target, Folder.GetDataPath("tmp.IGC"));
    Start();
    LogFix(FixAt(kNoon + 1));
    Stop();
    EXPECT_EQ(Records(kFirstLog, "B"), Texts{"B1200013330000S15115000EA0048000480"}) << target;
    RemoveFile(Folder.GetDataPath(kFirstLog));
  }
  EXPECT_EQ(Home.Read("outside.txt"), "the pilot's\nnotes");
  EXPECT_EQ(ReadData("2024-06-20-XXX-AAA-01.IGC"), "yesterday\nand a half");
  EXPECT_EQ(Logs(), Texts{"2024-06-20-XXX-AAA-01.IGC"});
}

}  // namespace
}  // namespace orvane
