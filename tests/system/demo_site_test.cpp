/*
 * Tests the tools make_site and flight_bench as separate processes, and the program on the data
 * they work with. RunTool runs a tool and gives its output, or nothing on failure. The demo test
 * feeds a made flight to the program fix by fix, while ReplayAtRate lets the program replay a
 * flight by itself and gathers the results, so that two rates can be compared. Each run has a
 * TestProgram of its own, and a site is made in its data folder before Start.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "app/calculation_cycle.h"
#include "maps/archives.h"
#include "platform/files.h"
#include "support/field_data.h"
#include "support/igc_flight.h"
#include "support/test_core.h"
#include "support/test_program.h"
#include "util/text.h"

namespace orvane {
namespace {

/// The standard output of a program of this build; nothing when it fails.
std::optional<std::string> RunTool(const std::string& program, const std::string& first, const std::string& second) {
  const std::string path = std::filesystem::read_symlink("/proc/self/exe").replace_filename(program);
  FILE* pipe = popen(fmt::format("'{}' '{}' '{}'", path, first, second).c_str(), "r");
  std::string output;
  // The output is read to its end before pclose, so the tool cannot stall on a full pipe. An int
  // keeps EOF apart from the byte 0xFF.
  for (int byte; (byte = std::fgetc(pipe)) != EOF;) output += static_cast<char>(byte);
  return pclose(pipe) == 0 ? std::optional(output) : std::nullopt;
}

TEST(DemoSite, LoadsWithoutAQuestionAndItsFlightGoesRoundItsTask) {
  TestProgram program;
  ASSERT_TRUE(RunTool("make_site", "demo", program.DataPath()));
  EXPECT_FALSE(RunTool("make_site", "demo", program.DataPath())) << "it must not replace the pilot's changes";
  program.Start();
  program.Advance(2000);
  EXPECT_EQ(program->Desktop.ModalWindow(), nullptr);
  EXPECT_TRUE(program->Geodata.Weather.IsAvailable(28));
  EXPECT_NE(program->Glide.Waypoints.Details(0), "");
  EXPECT_NEAR(program->Core.Flight.CopyDerived().AltitudeAGL, 0, 2);

  bool finished = false;
  int most_warnings = 0;
  double least_clearance = 1e9;
  program.Run([&] {
    // The fixes go straight into the flight data, without waiting for the clock, and one
    // calculation cycle runs for each.
    for (const SensorData& fix : ReadIgcFlight(program.DataPath("demo.igc")).Fixes) {
      {
        // The inner block lets the lock go before the trigger is raised and the cycle runs.
        auto flight = program->Core.Flight.Lock();
        flight.Sensor() = fix;
      }
      program->Core.Triggers.NewFixAvailable.Raise();
      RunCalculationCycle(*program);

      const DerivedData derived = program->Core.Flight.CopyDerived();
      finished = finished || derived.ValidFinish;
      most_warnings = std::max(most_warnings, program->Glide.AirspaceWarnings.CountAirspaceWarnings());
      // Counts from the start of the task to its finish, so the low heights of take-off and
      // landing stay out of it.
      if (derived.ValidStart && !finished) least_clearance = std::min(least_clearance, derived.AltitudeAGL);
    }
  });
  EXPECT_TRUE(finished);
  EXPECT_GT(least_clearance, 150);
  // The highest count at any one fix: the flight must meet a warning, but not two at once.
  EXPECT_EQ(most_warnings, 1);
  const DerivedData landed = program->Core.Flight.CopyDerived();
  EXPECT_FALSE(landed.Flying);
  EXPECT_NEAR(landed.WindSpeed, 4, 1);
}

/// What a replay leaves behind: the wind it measured, its climbs and its contest route.
struct ReplayOutcome {
  /// On a grid over the flight's times and heights; the wind where it was measured, else nothing.
  std::vector<std::optional<WindVector>> Winds;
  FlightFits Fits;
  std::size_t ContestPoints = 0;
  ContestResult Contest;
};

// An empty `site` makes no site, and an empty `flight` means the demo.igc that make_site has put
// into the data folder.
ReplayOutcome ReplayAtRate(const std::string& site, const std::string& flight, double rate) {
  TestProgram program;
  if (!site.empty()) {
    EXPECT_TRUE(RunTool("make_site", site, program.DataPath()));
  }
  program.Start();
  SetDrawingEnabled(program->Core, false);
  program.Advance(500);
  FlightReplay& replay = program->Instruments.Replay;
  program.Run([&] {
    replay.SetReplayFileName(flight.empty() ? program.DataPath("demo.igc") : flight);
    replay.ReplayTimeScale = rate;
    replay.StartReplay();
  });
  const double start = program->Core.Flight.CopySensor().FixTime;
  while (program->Core.State.IsReplayRunning) program.Advance(5000);
  const double end = program->Core.Flight.CopySensor().FixTime;

  ReplayOutcome outcome;
  constexpr double kTimeStep = 600;
  // Thirteen heights, 0 to 3000 in steps of 250, for every ten minutes. A flight of one hour gives
  // 7 x 13 = 91 entries. Entries of two replays can be compared by index because both grids begin
  // at the flight's own start time.
  for (double time = start; time <= end; time += kTimeStep) {
    for (double altitude = 0; altitude <= 3000; altitude += 250) {
      outcome.Winds.push_back(program->Glide.Wind.GetWind(time, altitude));
    }
  }
  outcome.Fits = program->Glide.Statistics.Fits();
  ContestOptimizer& contest = program->Glide.Contest;
  outcome.ContestPoints = contest.SnapshotPoints().size();
  // Optimised once here, after the replay has ended, so the result rests on all the points
  // gathered.
  contest.Optimize(false, *program->Glide.Polar.Get());
  outcome.Contest = contest.GetResult();
  return outcome;
}

void ExpectSameFit(const LineFit& fast, const LineFit& usual, std::string_view name) {
  EXPECT_EQ(fast.Count, usual.Count) << name;
  // The tolerance grows with the sum: for 5000 it is 0.005. A sum of 0 must be matched exactly.
  EXPECT_NEAR(fast.SumYw, usual.SumYw, 1e-6 * std::abs(usual.SumYw)) << name;
}

TEST(FastReplay, MeasuresTheWindTheClimbsAndTheContestAsTheSameReplayAtOneTimes) {
  struct Flight {
    std::string Site;
    std::string Path;
  };
  std::vector<Flight> flights = {{"demo", ""}};
  // The second flight joins in when the field data is there; otherwise the demo flight is compared
  // alone.
  if (const auto path = FieldDataPath("flights/olsztyn.igc")) flights.push_back({"", *path});

  for (const Flight& flight : flights) {
    SCOPED_TRACE(flight.Site + flight.Path);
    const ReplayOutcome usual = ReplayAtRate(flight.Site, flight.Path, 1);
    const ReplayOutcome fast = ReplayAtRate(flight.Site, flight.Path, 10);

    // Without this check, two replays that both measured nothing would pass as equal.
    const auto measured = std::ranges::count_if(usual.Winds, [](const auto& wind) { return wind.has_value(); });
    EXPECT_GT(measured, 0) << "a flight with climbs has its wind measured";
    ASSERT_EQ(fast.Winds.size(), usual.Winds.size());
    for (std::size_t index = 0; index < usual.Winds.size(); ++index) {
      // This has to hold before the values are compared, as both optionals are dereferenced below.
      ASSERT_EQ(fast.Winds[index].has_value(), usual.Winds[index].has_value()) << index;
      if (!usual.Winds[index]) continue;
      EXPECT_NEAR(fast.Winds[index]->X, usual.Winds[index]->X, 0.01) << index;
      EXPECT_NEAR(fast.Winds[index]->Y, usual.Winds[index]->Y, 0.01) << index;
    }

    EXPECT_GT(usual.Fits.ThermalClimbs.Count, 0);
    ExpectSameFit(fast.Fits.ThermalClimbs, usual.Fits.ThermalClimbs, "climbs");
    ExpectSameFit(fast.Fits.Altitudes, usual.Fits.Altitudes, "altitudes");
    ExpectSameFit(fast.Fits.ClimbStarts, usual.Fits.ClimbStarts, "climb starts");
    ExpectSameFit(fast.Fits.CruiseStarts, usual.Fits.CruiseStarts, "cruise starts");

    EXPECT_EQ(fast.ContestPoints, usual.ContestPoints);
    EXPECT_TRUE(usual.Contest.Valid);
    EXPECT_NEAR(fast.Contest.Distance, usual.Contest.Distance, 1);
    EXPECT_NEAR(fast.Contest.Score, usual.Contest.Score, 0.01);
  }
}

TEST(FlightBench, AnswersEveryQuestionAndLeavesTheFolderAlone) {
  const TempFolder site;
  const std::string profile = R"(MapFile="%LOCAL_PATH%\\map.ovm"
WPFile="%LOCAL_PATH%\\points.dat"
AirspaceFile="%LOCAL_PATH%\\zones.txt"
WaypointsOutOfRange=0
AirspaceWarn=1
DrawTerrain=1
)";
  site.Write("orvane-registry.prf", profile);
  site.Write("other.prf", "");
  site.Write("map.ovm", EncodeMapArchive(InventMap({50, 10}, 1, 64)));
  // The second point lies 40 degrees south of the map's centre, and the last line of the zones is
  // no coordinate. The bench must still report two waypoints and one airspace.
  site.Write("points.dat", "1,50:00.000N,010:00.000E,300M,ATH,Home,\n2,10:00.000N,010:00.000E,0M,T,Off the map,\n");
  site.Write("zones.txt", "AC R\nAN In the way\nAL GND\nAH FL195\nV X=50:02:00 N 010:00:00 E\nDC 1\nDP nowhere\n");

  // Three minutes due north at 31 m/s.
  std::string igc;
  // Each step of 6 seconds adds 100 thousandths of a minute of latitude, about 185 m. The last
  // fix, at 180 seconds, is at 50 degrees 03.000 minutes.
  for (int second = 0; second <= 180; second += 6) {
    igc += fmt::format("B12{:02}{:02}50{:05}N01000000EA0400004000\r\n", second / 60, second % 60, second * 100 / 6);
  }
  const std::string flight = site.Write("flight.igc", igc);
  const std::size_t files = ListFolder(site.Path()).size();

  const auto output = RunTool("flight_bench", site.Path(), flight);
  ASSERT_TRUE(output);
  std::map<std::string_view, double> figures;
  for (const std::string_view line : TokenizeString(*output, "\n")) {
    // A line "fixes 175" is split at its first space into the name and the number.
    figures[line.substr(0, line.find(' '))] = ParseDouble(line.substr(line.find(' ') + 1));
  }
  // The count comes before the lookups, because operator[] adds a zero for a name that is missing.
  EXPECT_EQ(figures.size(), 14u) << *output;
  // The file holds 31 fixes, six seconds apart, yet the figure is to be near the flight's 180
  // seconds.
  EXPECT_NEAR(figures["fixes"], 175, 10);
  EXPECT_EQ(figures["takeoffs"], 1);
  EXPECT_EQ(figures["waypoints"], 2);
  EXPECT_EQ(figures["airspaces"], 1);
  EXPECT_EQ(figures["questions"], 2);
  EXPECT_GT(figures["frame_ms_median"], 0);

  EXPECT_EQ(ListFolder(site.Path()).size(), files);
  EXPECT_EQ(site.Read("orvane-registry.prf"), profile);
  // A waypoint file is no flight, and the tool must say so by failing.
  EXPECT_FALSE(RunTool("flight_bench", site.Path(), site.Path("points.dat")));
}

}  // namespace
}  // namespace orvane
