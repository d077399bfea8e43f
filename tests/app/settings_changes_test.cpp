/*
 * Runs a whole program, changes settings inside it and checks the effects through two traces: the
 * lines of the start-up log and the renames in the file layer. A change runs in one call of Run:
 * BeginSettingsChange comes first, then the saved values and the SettingsChanged flags, then
 * ApplySettingsChanges, which acts on the flags. Counts are taken as differences from a reading
 * made before the change, because start-up leaves traces of its own. The write counts also depend
 * on the program's clock, which the tests move with Advance.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "app/settings_changes.h"
#include "platform/files.h"
#include "support/test_program.h"

namespace orvane {
namespace {

/// The start-up log lines of the loaders that ran after the first `skip` lines, joined by "|".
std::string Reloads(const TestProgram& program, std::size_t skip) {
  // A log line counts only if it equals one of these names in full. RestartCommPorts is not
  // listed, so the Ports case below expects an empty string whether or not the ports are
  // restarted.
  constexpr std::string_view kLoaders[] = {"CloseTerrain",     "OpenTerrain",  "ReadWayPoints",
                                           "ReadAirfieldFile", "SetHome",      "CloseTopology",
                                           "OpenTopology",     "SortAirspace", "Calculate New Polar Coef"};
  const std::vector<std::string> lines = program.StartupLogLines();
  std::string loaders;
  for (std::size_t line = skip; line < lines.size(); ++line) {
    if (std::ranges::find(kLoaders, lines[line]) == std::end(kLoaders)) continue;
    // The separator goes in front of every name but the first: CloseTopology followed by
    // OpenTopology gives "CloseTopology|OpenTopology". Order and repeats are kept, so a loader
    // that ran twice shows up twice.
    loaders += (loaders.empty() ? "" : "|") + lines[line];
  }
  return loaders;
}

TEST(SettingsChange, ReloadsJustWhatChanged) {
  using Flag = bool SettingsChangedFlags::*;
  // The four loaders that the waypoint, terrain and airfield flags have in common. The airfield
  // flag stops there, while the other two also set the home again.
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
  // One program serves all the cases, so a flag left set by one case would add its loaders to the
  // next. The airspace case, for example, expects SortAirspace alone after four cases that loaded
  // other files.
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
    // The simulator edition must leave the count as it was, while the flight edition adds exactly
    // one line for the change.
    EXPECT_EQ(restarts(), before + (edition == Edition::Flight ? 1 : 0));
  }
}

/// Counts the times that the settings file and the loading marker are replaced.
class CountingFiles final : public FileLayer {
 public:
  // Both names go through NativePath so that they can be compared as plain strings with the target
  // that Renamed receives.
  explicit CountingFiles(std::string_view settings)
      : settings_(NativePath(settings)), marker_(NativePath(std::string(settings) + ".loading")) {}
  int Writes() const { return writes_; }
  int MarkerWrites() const { return marker_writes_; }

 protected:
  // The target of the rename is what counts: a file is taken as replaced when another one is
  // renamed onto it, and the source name does not matter.
  void Renamed(const std::string& /*from*/, const std::string& to) override {
    if (to == settings_) ++writes_;
    if (to == marker_) ++marker_writes_;
  }

 private:
  const std::string settings_;
  const std::string marker_;
  std::atomic<int> writes_ = 0;
  std::atomic<int> marker_writes_ = 0;
};

TEST(SettingsFile, IsWrittenOnceForEachBatchOfChanges) {
  TestProgram program;
  CountingFiles files(program.Home.Path("config/settings"));
  // The counting layer is put in before Start, since the write of the start-up is part of what is
  // counted.
  program.UseFiles(files);
  program.WriteProfile(fmt::format("WPFile=\"{}\"\nAirfieldFile=\"{}\"\nAirspaceFile=\"{}\"",
                                   program.WriteData("site.dat", "1,47:10N,008:00E,500,AH,Home\n"),
                                   program.WriteData("details.txt", "[HOME]\nGrass\n"),
                                   program.WriteData("site.txt",
                                                     "AC D\nAN Zone\nAL GND\nAH 3000 MSL\n"
                                                     "V X=47:10:00 N 008:00:00 E\nDC 5\n")));
  program.Start();
  EXPECT_EQ(files.Writes(), 1) << "the start-up";
  // In its place the site's files are named by the loading marker while they load.
  EXPECT_GT(files.MarkerWrites(), 0);

  for (int press = 0; press < 10; ++press) {
    // Each press saves another number, 1000 to 1009, so that every one of them is a real change.
    // At 100 ms apart they span one second.
    program.Run([&] { program->Core.Settings.ClipAlt.Save(1000 + press); });
    program.Advance(100);
  }
  program.Advance(1500);
  EXPECT_EQ(files.Writes(), 2) << "ten changes in a second";

  for (int press = 0; press < 10; ++press) {
    program.Run([&] { program->Core.Settings.ClipAlt.Save(2000 + press); });
    program.Advance(500);
  }
  // Ten changes 500 ms apart take five seconds, and at most five more writes are allowed in that
  // time, about one a second.
  EXPECT_LE(files.Writes(), 2 + 5) << "a change every half second";
  program.Advance(1500);
  const int before_the_dialogs = files.Writes();

  const auto change = [&](bool SettingsChangedFlags::*reload) {
    program.Run([&] {
      BeginSettingsChange(*program);
      // One more than the present value is always a change: after the loop above it is 2009, so
      // the two calls below save 2010 and 2011.
      program->Core.Settings.ClipAlt.Save(program->Core.Settings.ClipAlt + 1);
      // A null member pointer tests as false, so change(nullptr) saves a value without asking for
      // any reload.
      if (reload) program->Core.SettingsChanged.*reload = true;
      ApplySettingsChanges(*program);
    });
  };
  change(nullptr);
  // The clock is not advanced between the change and this check, so the write must be done by the
  // time Run returns.
  EXPECT_EQ(files.Writes(), before_the_dialogs + 1) << "a settings change";
  const int marked_before = files.MarkerWrites();
  change(&SettingsChangedFlags::WaypointFiles);
  EXPECT_EQ(files.Writes(), before_the_dialogs + 2) << "one that loads files";
  EXPECT_GT(files.MarkerWrites(), marked_before);
  program.Advance(3000);
  EXPECT_EQ(files.Writes(), before_the_dialogs + 2) << "nothing more to write";

  program.Run([&] { program->Core.Settings.ClipAlt.Save(1); });
  // Stop follows the last change without an Advance, so the value still waiting to be written has
  // to be written by the shutdown.
  program.Stop();
  EXPECT_EQ(files.Writes(), before_the_dialogs + 3) << "the end";
  EXPECT_FALSE(FileExists(program.Home.Path("config/settings.loading")));
}

}  // namespace
}  // namespace orvane
