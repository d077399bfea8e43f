// The whole program under rough handling: random input, busy threads, kills and bad disks.

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <thread>

#include "app/settings_changes.h"
#include "instruments/nmea/sentence.h"
#include "maps/archives.h"
#include "platform/files.h"
#include "support/dialog_driver.h"
#include "support/pseudo_terminal.h"
#include "support/scoped_variable.h"
#include "support/scripted_flight.h"
#include "support/test_program.h"
#include "util/geometry.h"
#include "util/text.h"

namespace orvane {
namespace {

// The centre of the map, the place of waypoint 1 and the start of the scripted flights.
constexpr GeoPoint kField{50, 10};

// Writes the files and the profile that names them. The tests call it before Start, so that the
// program finds them as it loads.
void WriteSite(TestProgram& program) {
  program.WriteData("map.ovm", EncodeMapArchive(InventMap(kField, 1, 64)));
  program.WriteData("points.dat",
                    "1,50:00.000N,010:00.000E,300M,ATH,Home,\n2,50:06.000N,010:02.000E,350M,T,Mast,\n"
                    "3,50:03.000N,010:09.000E,280M,TL,Meadow,\n4,49:55.000N,010:05.000E,310M,AT,Strip,\n");
  // A circle of one nautical mile round 50:04 N, from the ground up. Its southern edge is at about
  // 50:03 N, which is 50.05 degrees, where FlyThroughTheAirspace ends.
  program.WriteData("zones.txt", "AC R\nAN Range\nAL GND\nAH FL195\nV X=50:04:00 N 010:01:00 E\nDC 1\n");
  program.WriteProfile(R"(MapFile="%LOCAL_PATH%\\map.ovm"
WPFile="%LOCAL_PATH%\\points.dat"
AirspaceFile="%LOCAL_PATH%\\zones.txt"
DeviceA="Vega"
DeviceB="NmeaOut"
Port2Index=1
AirspaceWarn=1
DrawTerrain=1
DrawTopology=1
FinalGlideTerrain=1
LockSettingsInFlight=0)");
}

/// Laps of the site's waypoints, through its airspace, with a climb at each corner.
std::vector<SensorData> FlyLaps(std::size_t seconds) {
  ScriptedFlight flight(kField, 300);
  flight.Wind(4, 250).TakeOff(0, 1500);
  // The length is checked between laps, so a lap once begun is finished and the result can be
  // longer than asked for. FlyLaps(1) still gives a whole lap.
  while (flight.Fixes().size() < seconds) {
    for (const GeoPoint corner : {GeoPoint{50.1, 10.03}, GeoPoint{50.05, 10.15}, kField}) {
      flight.FlyTo(corner, 38, -1);
      // Climbs back to 1800 at 2 m/s: arriving at 1500 takes (1800 - 1500) / 2 = 150 seconds.
      flight.Circle(static_cast<int>((1800 - flight.Altitude()) / 2), 25, 2);
    }
  }
  return flight.Fixes();
}

/// What a vario and a FLARM with one neighbour say in a second.
std::string VarioAndTraffic(std::size_t second) {
  // The remainders keep the values in range on a flight of any length. The neighbour moves from 0
  // to 899 m north and then jumps back.
  return FrameSentence(fmt::format("PDVDV,{},300,1024,1500,0", second % 40)) + FrameSentence("PFLAU,1,1,1,1,0") +
         FrameSentence(fmt::format("PFLAA,0,{},300,40,2,DD1234,90,0,30,1.0,1", second % 900));
}

// Draws random keys, taps, numbers and drags from a seeded generator, so the same seed and screen
// size give the same inputs again.
class Monkey {
 public:
  Monkey(TestProgram& program, unsigned seed) : program_(program), random_(seed) {}

  void Act() {
    // Down and Return stand here twice, which makes each twice as likely as any other key.
    constexpr KeyCode kKeys[] = {'1',      '2',      '3',        '4',        '6',       '7',
                                 '8',      '9',      '0',        kKeyLeft,   kKeyRight, kKeyUp,
                                 kKeyDown, kKeyDown, kKeyReturn, kKeyReturn, kKeyEscape};
    UiDriver& user = program_.User();
    // Of a hundred draws, 60 are keys, 32 taps, 2 typed numbers from -5000 to 14999, 2 double taps
    // and 4 drags. Kinds 0 and 60 are the rare ones that pass a non-zero second argument.
    const int kind = Below(100);
    if (kind < 60) return user.Press(kKeys[Below(std::size(kKeys))], kind == 0 ? 1600 : 0);
    if (kind < 92) return user.Tap(Anywhere(), kind == 60 ? 1200 : 0);
    if (kind < 94) return user.Type(fmt::format("{}", Below(20000) - 5000));
    // Drawn in a statement of its own. As two arguments of Drag, the points could be drawn in
    // either order, and a seed would not give the same run everywhere.
    const Point from = Anywhere();
    kind < 96 ? user.DoubleTap(from) : user.Drag(from, Anywhere());
  }

 private:
  // The limit must be above 0, as it is a divisor.
  int Below(int limit) { return static_cast<int>(random_() % limit); }
  Point Anywhere() { return {Below(screen_.Width), Below(screen_.Height)}; }

  TestProgram& program_;
  // Read through program_, which is declared before it and so is set first. The size is taken once
  // and kept when the program is restarted.
  const Size screen_ = program_->Ui.Layout.ClientRect.Extent();
  std::mt19937 random_;
};

/// ORVANE_MONKEY=50000 gives the long run.
int MonkeyInputs() {
  const char* wanted = std::getenv("ORVANE_MONKEY");
  // An unset variable is read as an empty text, and whatever ParseInt cannot read falls back to
  // 1500.
  return ParseInt(wanted ? wanted : "").value_or(1500);
}

/// Three inputs to each second of flight. When the monkey quits, the program is started again.
void LetTheMonkeyLoose(Edition edition, std::vector<std::string> shape, unsigned seed) {
  TestProgram program(edition, std::move(shape));
  WriteSite(program);
  program.Start();
  Monkey monkey(program, seed);

  // The usual 1500 inputs make 500 seconds of flight.
  const int seconds = MonkeyInputs() / 3;
  const std::vector<SensorData> fixes = FlyLaps(seconds);
  for (int second = 0; second < seconds; ++second) {
    program.ReceiveSerial(ToNmea(fixes[second]) + VarioAndTraffic(second));
    for (int input = 0; input < 3; ++input) {
      program.Advance(333);
      monkey.Act();
      // Asked after every input, because any of them may quit the program and the next one needs
      // it running.
      if (program.HasEnded()) program.Restart();
    }
  }
  program.Stop();
  // The last line of the log shows that the shutdown ran to its end.
  EXPECT_EQ(program.StartupLogLines().back(), "Finished shutdown");
}

TEST(Monkey, CannotBreakTheFlightProgram) { LetTheMonkeyLoose(Edition::Flight, {"-small"}, 1); }
TEST(Monkey, CannotBreakTheSimulator) { LetTheMonkeyLoose(Edition::Simulator, {"-small", "-portrait"}, 2); }

// Makes the program load its map and polar again, and adds four waypoints to the task. It leaves
// an open settings dialog alone. The changes are marked between Begin and Apply, which acts on
// them.
void ReloadEverything(Layers& layers) {
  if (layers.Core.State.SettingsDialogOpen) return;
  BeginSettingsChange(layers);
  layers.Core.SettingsChanged = {.MapFile = true, .Polar = true};
  ApplySettingsChanges(layers);
  for (const int waypoint : {0, 1, 2, 0}) layers.Glide.Task.InsertTaskWaypoint(waypoint, true);
}

/// Sends a second's worth of sentences every few milliseconds, until it is destroyed.
std::jthread KeepBusy(PseudoTerminal& cable, std::function<std::string(std::size_t second)> sentences) {
  // The thread holds a reference to the cable, so the cable must outlive it. The sentences are
  // moved in and belong to the thread.
  return std::jthread([&cable, sentences = std::move(sentences)](const std::stop_token& stop) {
    for (std::size_t second = 0; !stop.stop_requested(); ++second) {
      cable.Send(sentences(second));
      // Takes off what the program sends back, so that it does not pile up in the cable, and its
      // wait paces the loop.
      cable.Receive(1 << 16, 10);
    }
  });
}

// ThreadSanitizer is the judge of this one.
TEST(RealThreads, ShareTheProgramWithDialogsAndReloadsAndOutliveAnUnpluggedPort) {
  // The order of these declarations matters: the threads below are destroyed first, then the
  // program, then the variables and the cables they use.
  PseudoTerminal gps, vario;
  const ScopedVariable port_1("ORVANE_COM1", gps.Path()), port_2("ORVANE_COM2", vario.Path());
  TestProgram program(Edition::Flight, {"-small"}, Worker::Mode::OwnThread);
  WriteSite(program);
  program.UseRealPorts();
  program.Start();

  const std::vector<SensorData> fixes = FlyLaps(20000);
  // Both threads call this at the same time. They need no lock, because the fixes are const and
  // are merely read.
  const auto fly = [&](std::size_t second) { return ToNmea(fixes[second % fixes.size()]) + VarioAndTraffic(second); };
  const std::jthread gps_talks = KeepBusy(gps, fly);
  std::jthread vario_talks = KeepBusy(vario, fly);

  const char* const actions[][2] = {
      {"Analysis", ""},      {"Calculator", ""},  {"Status", "all"},       {"Setup", "Basic"},
      {"Setup", "Wind"},     {"Setup", "Task"},   {"Setup", "Target"},     {"Setup", "Airspace"},
      {"Setup", "Teamcode"}, {"Setup", "System"}, {"Setup", "Weather"},    {"WaypointDetails", "select"},
      {"AbortTask", ""},     {"AbortTask", ""},   {"Logger", "toggle"},    {"MarkLocation", ""},
      {"Bugs", "down"},      {"Pan", "toggle"},   {"ScreenModes", "full"}, {"ScreenModes", "normal"},
  };
  Monkey monkey(program, 3);
  // `done` counts inputs and `round` counts actions. The usual 500 inputs take 42 rounds of 12,
  // which run through the 20 actions twice and begin a third time, with a reload in every seventh
  // round.
  for (int done = 0, round = 0; done < MonkeyInputs() / 3; ++round) {
    if (round % 7 == 0) program.Run([&] { ReloadEverything(*program); });
    const auto& action = actions[round % std::size(actions)];
    program.Run([&] { program->Ui.Handlers.Run(action[0], action[1]); });
    for (int input = 0; input < 12; ++input, ++done) {
      program.Advance(400);
      monkey.Act();
      if (program.HasEnded()) program.Restart();
    }
    // Dialogs can lie on top of each other, so Escape is pressed up to ten times before the next
    // round.
    for (int tries = 0; tries < 10 && program->Desktop.ModalWindow(); ++tries) {
      program.Advance(1100);
      program.User().Press(kKeyEscape);
    }
  }

  // Assigning an empty jthread stops and joins the old one, so nobody is sending when the cable is
  // unplugged.
  vario_talks = {};
  vario.Unplug();
  // The other port still talks. The test ends when the flight has gone on for 20 more seconds
  // without the vario.
  const double before = program->Core.Flight.CopyDerived().FlightTime;
  while (program->Core.Flight.CopyDerived().FlightTime < before + 20) program.Advance(500);
}

void FlyThroughTheAirspace(TestProgram& program) {
  int most_warnings = 0;
  ScriptedFlight flight(kField, 300);
  for (const SensorData& fix : flight.TakeOff(0, 400).FlyTo({50.05, 10.016}, 90).Fixes()) {
    program.ReceiveSerial(ToNmea(fix));
    program.Advance(1000);
    most_warnings = std::max(most_warnings, program->Glide.AirspaceWarnings.CountAirspaceWarnings());
  }
  EXPECT_TRUE(program->Core.Flight.CopyDerived().Flying);
  EXPECT_EQ(most_warnings, 1);
}

/// While it lives, no file can grow.
class FullDisk {
 public:
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &usual_);
    // The soft limit alone drops to 0. The hard limit stays, as without privileges it could not be
    // raised again.
    const rlimit none{0, usual_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &usual_);
    std::signal(SIGXFSZ, handler_);
  }

 private:
  // A write beyond the limit raises SIGXFSZ, which by default ends the process; ignored, it lets
  // the write fail with an error. Member initialisers run before the constructor's body, so the
  // signal is ignored before the limit falls.
  void (*handler_)(int) = std::signal(SIGXFSZ, SIG_IGN);
  rlimit usual_;
};

/// While it lives, the folder and the folders in it cannot be written, not even by root.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::string path) : path_(std::move(path)) {
    SetMode(std::filesystem::perms(0555));
    // Root may write whatever the mode says, so the process goes on as another user. The mode is
    // set before that, while it still has the right to.
    if (user_ == 0) {
      EXPECT_EQ(seteuid(kNobody), 0);
    }
  }
  ~ReadOnlyFolder() {
    // The first user has to be back before the modes can be changed again. For a user other than
    // root this changes nothing.
    EXPECT_EQ(seteuid(user_), 0);
    SetMode(std::filesystem::perms(0755));
  }

 private:
  static constexpr uid_t kNobody = 65534;

  void SetMode(std::filesystem::perms mode) const {
    std::filesystem::permissions(path_, mode);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_)) {
      std::filesystem::permissions(entry, mode);
    }
  }

  const std::string path_;
  const uid_t user_ = geteuid();
};

// The first run, without trouble, leaves the profile and the task to compare with. The second
// flies under the trouble and must leave both as they were.
template <typename Trouble>
void ExpectToFlyAndLoseNothing(const std::function<Trouble(TestProgram&)>& begin_trouble) {
  TestProgram program(Edition::Flight, {"-small"});
  WriteSite(program);
  program.Start();
  program.Advance(500);
  program.Stop();
  const std::string profile = program.ReadData("orvane-registry.prf");
  const std::string task = program.ReadData("Default.tsk");
  {
    // Built in place from the function's result. A copy would have a destructor of its own, which
    // would end the trouble early. It lasts until after Stop, so the shutdown has to cope with it
    // too.
    const Trouble trouble = begin_trouble(program);
    program.Start();
    FlyThroughTheAirspace(program);
    program.Stop();
  }
  EXPECT_TRUE(program.HasEnded());
  EXPECT_EQ(program.ReadData("orvane-registry.prf"), profile);
  EXPECT_EQ(program.ReadData("Default.tsk"), task);
}

TEST(BadDisk, FullLeavesTheProgramFlying) {
  ExpectToFlyAndLoseNothing<FullDisk>([](TestProgram&) { return FullDisk(); });
}

TEST(BadDisk, ReadOnlyLeavesTheProgramFlying) {
  ExpectToFlyAndLoseNothing<ReadOnlyFolder>([](TestProgram& program) { return ReadOnlyFolder(program.Home.Path()); });
}

/// Starts, logs some fixes, saves all that can be saved, stops, and does it again.
[[noreturn]] void WriteUntilKilled(TestProgram& program) {
  const std::vector<SensorData> fixes = FlyLaps(1);
  for (;;) {
    program.Start();
    program.Advance(500);
    program.Run([&] { program->Instruments.Logger.StartLoggerWithDeclaration(AskPilot::No); });
    for (int second = 0; second < 12; ++second) {
      program.ReceiveSerial(ToNmea(fixes[second]));
      program.Run([&] {
        // The value differs with each fix, so the profile changes from one save to the next.
        program->Core.Settings.ClipAlt.Save(1000 + second);
        program->Core.Profiles.StoreRegistry();
        program->Glide.WaypointFiles.WriteWaypointFiles();
        program->Glide.Task.SaveTaskFile(program.DataPath("Default.tsk"));
      });
    }
    program.Stop();
  }
}

void ExpectWholeFlightLogs(const TestProgram& program) {
  for (const FolderEntry& entry : ListFolder(program.DataPath())) {
    if (!entry.Name.ends_with(".IGC")) continue;
    const std::string log = program.ReadData(entry.Name);
    EXPECT_NE(entry.Name, "tmp.IGC");
    // An empty log is allowed, but one with content must begin with its 'A' record and end with a
    // whole line. Checked logs are removed, so the next round judges new ones.
    EXPECT_TRUE(log.empty() || (log.starts_with('A') && log.ends_with("\r\n"))) << entry.Name << ":\n" << log;
    RemoveFile(program.DataPath(entry.Name));
  }
}

TEST(Killed, AtFiftyRandomMomentsItStartsAgainWithAllItsFiles) {
  using Stopwatch = std::chrono::steady_clock;
  TestProgram program(Edition::Flight, {"-small"});
  WriteSite(program);
  program.WriteProfile("Handicap=97\nMapFile=\"\"");

  const auto began = Stopwatch::now();
  program.Start();
  program.Advance(500);
  program.Run([&] { ReloadEverything(*program); });
  program.Stop();
  // The time of one whole run sets the scale for the moments of the kills. This run also gives the
  // program the task that is looked for after each kill.
  const auto one_run = Stopwatch::now() - began;

  std::mt19937 random(4);
  // Stops at the first failure, as later rounds would start from the files that it left.
  for (int round = 0; round < 50 && !HasFailure(); ++round) {
    const pid_t child = fork();
    // The child has its own copy of the stopped program in memory but writes to the same files on
    // disk.
    if (child == 0) WriteUntilKilled(program);
    // Waits from nothing to just under two runs: a remainder of 250 is half a run, and 750 is one
    // and a half, in the middle of the second.
    std::this_thread::sleep_for(one_run * (random() % 1000) / 500);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that crashed or exited before the kill shows another status, and the round would
    // then prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "it ended by itself";

    program.Start();
    program.Advance(500);
    EXPECT_EQ(program->Core.Settings.Handicap, 97);
    EXPECT_NE(program->Core.Settings.AirspaceFile.Get(), "");
    EXPECT_NE(program->Glide.Waypoints.Find(3), nullptr);
    // The four waypoints that ReloadEverything added in the first run.
    EXPECT_EQ(program->Glide.Task.TaskWaypoints().size(), 4u);
    ExpectWholeFlightLogs(program);
    program.Stop();
  }
}

}  // namespace
}  // namespace orvane
