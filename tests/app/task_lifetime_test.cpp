#include <gtest/gtest.h>

#include "app/settings_changes.h"
#include "support/test_program.h"

namespace orvane {
namespace {

struct TaskLifetime : testing::Test {
  TaskLifetime() {
    const std::string path = Program.WriteData(
        "site.dat", "1,47:00N,008:00E,400,T,Tower\n2,47:10N,008:00E,500,AH,Home\n3,47:20N,008:00E,600,T,Lake\n");
    Program.WriteProfile("WPFile=\"" + path + "\"");
    Program.Start();
    Program.Advance(1000);
  }

  std::string TaskNames() {
    std::string names;
    for (const WaypointRecord& waypoint : Program->Glide.Task.TaskWaypoints()) names += waypoint.Name + ";";
    return names;
  }

  TestProgram Program;
};

TEST_F(TaskLifetime, BeginsAsTheWayHomeAndOutlivesAnAbortAndARestart) {
  EXPECT_EQ(TaskNames(), "Home;");

  Program.Run([&] {
    Task& task = Program->Glide.Task;
    task.InsertTaskWaypoint(2, true);
    task.InsertTaskWaypoint(0, true);
    task.SetTaskAbortMode(AbortRequest::Abort);
  });
  Program.Advance(2000);
  EXPECT_EQ(TaskNames(), "Home;");

  Program.Restart();
  Program.Advance(1000);
  EXPECT_EQ(TaskNames(), "Home;Lake;Tower;");
}

TEST_F(TaskLifetime, AnotherWaypointFileClearsItEvenWhileItIsAborted) {
  Program.Run([&] {
    Program->Glide.Task.SetTaskAbortMode(AbortRequest::Abort);
    BeginSettingsChange(*Program);
    Program->Core.Settings.WPFile.SavePath(
        Program.WriteData("other.dat", "1,50:00N,007:00E,100,AH,Away\n2,50:10N,007:00E,100,T,Mast\n"));
    Program->Core.SettingsChanged.WaypointFiles = true;
    ApplySettingsChanges(*Program);
    Program->Glide.Task.SetTaskAbortMode(AbortRequest::Resume);
  });
  EXPECT_EQ(TaskNames(), "");
  EXPECT_EQ(Program->Core.Settings.HomeWaypoint, 0);
}

}  // namespace
}  // namespace orvane
