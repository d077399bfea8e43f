#include <gtest/gtest.h>

#include <algorithm>

#include "app/settings_changes.h"
#include "support/test_program.h"

namespace orvane {
namespace {

/// The start-up log lines of the loaders that ran after the first `skip` lines, joined by "|".
std::string Reloads(const TestProgram& program, std::size_t skip) {
  constexpr std::string_view kLoaders[] = {"CloseTerrain",     "OpenTerrain",  "ReadWayPoints",
                                           "ReadAirfieldFile", "SetHome",      "CloseTopology",
                                           "OpenTopology",     "SortAirspace", "Calculate New Polar Coef"};
  const std::vector<std::string> lines = program.StartupLogLines();
  std::string loaders;
  for (std::size_t line = skip; line < lines.size(); ++line) {
    if (std::ranges::find(kLoaders, lines[line]) == std::end(kLoaders)) continue;
    loaders += (loaders.empty() ? "" : "|") + lines[line];
  }
  return loaders;
}

TEST(SettingsChange, ReloadsJustWhatChanged) {
  using Flag = bool SettingsChangedFlags::*;
  const std::string site = "CloseTerrain|OpenTerrain|ReadWayPoints|ReadAirfieldFile";
  const struct {
    Flag Changed;
    std::string Expected;
  } cases[] = {
      {&SettingsChangedFlags::WaypointFiles, site + "|SetHome"},
      {&SettingsChangedFlags::TerrainFile, site + "|SetHome"},
      {&SettingsChangedFlags::AirfieldFile, site},
      {&SettingsChangedFlags::TopologyFile, "CloseTopology|OpenTopology"},
      {&SettingsChangedFlags::AirspaceFiles, "SortAirspace"},
      {&SettingsChangedFlags::Polar, "Calculate New Polar Coef"},
      {&SettingsChangedFlags::MapFile, site + "|SetHome|CloseTopology|OpenTopology|SortAirspace"},
      {&SettingsChangedFlags::Ports, ""},
  };
  TestProgram program;
  program.Start();
  for (const auto& [changed, expected] : cases) {
    const std::size_t before = program.StartupLogLines().size();
    program.Run([&] {
      BeginSettingsChange(*program);
      program->Core.SettingsChanged.*changed = true;
      ApplySettingsChanges(*program);
    });
    EXPECT_EQ(Reloads(program, before), expected);
  }
}

TEST(SettingsChange, OfThePortsIsNotedAndWaitsForTheNextStart) {
  for (const Edition edition : {Edition::Flight, Edition::Simulator}) {
    TestProgram program(edition);
    program.Start();
    const auto restarts = [&] { return std::ranges::count(program.StartupLogLines(), "RestartCommPorts"); };
    const auto before = restarts();

    program.Run([&] {
      BeginSettingsChange(*program);
      program->Core.Settings.Ports[0].PortIndex.Save(3);
      program->Core.SettingsChanged.Ports = true;
      ApplySettingsChanges(*program);
    });
    EXPECT_EQ(restarts(), before + (edition == Edition::Flight ? 1 : 0));
  }
}

}  // namespace
}  // namespace orvane
