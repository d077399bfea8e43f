#include <gtest/gtest.h>

#include <algorithm>

#include "app/settings_changes.h"
#include "support/test_program.h"

namespace orvane {
namespace {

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
