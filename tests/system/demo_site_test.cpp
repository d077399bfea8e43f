#include <fmt/core.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "app/calculation_cycle.h"
#include "core/text.h"
#include "maps/archives.h"
#include "platform/files.h"
#include "support/igc_flight.h"
#include "support/test_program.h"

namespace orvane {
namespace {

/// The standard output of a program of this build; nothing when it fails.
std::optional<std::string> RunTool(const std::string& program, const std::string& first, const std::string& second) {
  const std::string path = std::filesystem::read_symlink("/proc/self/exe").replace_filename(program);
  FILE* pipe = popen(fmt::format("'{}' '{}' '{}'", path, first, second).c_str(), "r");
  std::string output;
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
  EXPECT_NE(program->Glide.Waypoints[0].Details, "");
  EXPECT_NEAR(program->Core.Flight.CopyDerived().AltitudeAGL, 0, 2);

  bool finished = false;
  int most_warnings = 0;
  double least_clearance = 1e9;
  program.Run([&] {
    for (const SensorData& fix : ReadIgcFlight(program.DataPath("demo.igc")).Fixes) {
      program->Core.Flight.Lock().Sensor = fix;
      program->Core.Triggers.NewFixAvailable.Raise();
      RunCalculationCycle(*program);

      const DerivedData derived = program->Core.Flight.CopyDerived();
      finished = finished || derived.ValidFinish;
      most_warnings = std::max(most_warnings, program->Glide.AirspaceWarnings.CountAirspaceWarnings());
      if (derived.ValidStart && !finished) least_clearance = std::min(least_clearance, derived.AltitudeAGL);
    }
  });
  EXPECT_TRUE(finished);
  EXPECT_GT(least_clearance, 150);
  EXPECT_EQ(most_warnings, 1);
  const DerivedData landed = program->Core.Flight.CopyDerived();
  EXPECT_FALSE(landed.Flying);
  EXPECT_NEAR(landed.WindSpeed, 4, 1);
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
  site.Write("points.dat", "1,50:00.000N,010:00.000E,300M,ATH,Home,\n2,10:00.000N,010:00.000E,0M,T,Off the map,\n");
  site.Write("zones.txt", "AC R\nAN In the way\nAL GND\nAH FL195\nV X=50:02:00 N 010:00:00 E\nDC 1\nDP nowhere\n");

  // Three minutes due north at 31 m/s.
  std::string igc;
  for (int second = 0; second <= 180; second += 6) {
    igc += fmt::format("B12{:02}{:02}50{:05}N01000000EA0400004000\r\n", second / 60, second % 60, second * 100 / 6);
  }
  const std::string flight = site.Write("flight.igc", igc);
  const std::size_t files = ListFolder(site.Path()).size();

  const auto output = RunTool("flight_bench", site.Path(), flight);
  ASSERT_TRUE(output);
  std::map<std::string_view, double> figures;
  for (const std::string_view line : TokenizeString(*output, "\n")) {
    figures[line.substr(0, line.find(' '))] = ParseDouble(line.substr(line.find(' ') + 1));
  }
  EXPECT_EQ(figures.size(), 11u) << *output;
  EXPECT_NEAR(figures["fixes"], 175, 10);
  EXPECT_EQ(figures["takeoffs"], 1);
  EXPECT_EQ(figures["waypoints"], 2);
  EXPECT_EQ(figures["airspaces"], 1);
  EXPECT_EQ(figures["questions"], 2);
  EXPECT_GT(figures["frame_ms_median"], 0);

  EXPECT_EQ(ListFolder(site.Path()).size(), files);
  EXPECT_EQ(site.Read("orvane-registry.prf"), profile);
  EXPECT_FALSE(RunTool("flight_bench", site.Path(), site.Path("points.dat")));
}

}  // namespace
}  // namespace orvane
