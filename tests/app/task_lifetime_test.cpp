/*
 * Checks when a task is kept, replaced or cleared as the program is aborted, restarted or given
 * other files. The fixture starts a program on a waypoint file of three records, and the tests
 * change its task inside Run, then compare the waypoint names in order. A restart shows what was
 * saved, because the task is then taken from disk.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/events/handlers.h"
#include "app/settings_changes.h"
#include "support/test_program.h"

namespace orvane {
namespace {

struct TaskLifetime : testing::Test {
  TaskLifetime() {
    // Waypoints are addressed by their place in this file: 0 is Tower, 1 is Home and 2 is Lake.
    const std::string path = Program.WriteData(
        "site.dat", "1,47:00N,008:00E,400,T,Tower\n2,47:10N,008:00E,500,AH,Home\n3,47:20N,008:00E,600,T,Lake\n");
    // The profile has to name the file before Start, which loads it.
    Program.WriteProfile("WPFile=\"" + path + "\"");
    Program.Start();
    Program.Advance(1000);
  }

  void LoadProfile(const std::string& path) {
    Program.Run([&] { OnProfileLoadEvent(*Program, path); });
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
    // Added to the task that holds Home, index 2 and then index 0 give "Home;Lake;Tower;".
    task.InsertTaskWaypoint(2, true);
    task.InsertTaskWaypoint(0, true);
    task.SetTaskAbortMode(AbortRequest::Abort);
  });
  Program.Advance(2000);
  EXPECT_EQ(TaskNames(), "Home;");

  Program.Restart();
  Program.Advance(1000);
  // The abort was never resumed, yet the restart brings back the full task and not the "Home;"
  // that was shown during the abort.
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
    // The resume comes after the files were changed, so it would bring back the old task if the
    // change had cleared no more than the one shown during the abort.
    Program->Glide.Task.SetTaskAbortMode(AbortRequest::Resume);
  });
  EXPECT_EQ(TaskNames(), "");
  // Away is the first record of the new file. The old home had index 1, which now belongs to Mast.
  EXPECT_EQ(Program->Core.Settings.HomeWaypoint, 0);
}

TEST_F(TaskLifetime, OutlivesAProfileThatLeavesItsWaypointFilesAsTheyAre) {
  Program.Run([&] {
    Program->Glide.Task.InsertTaskWaypoint(2, true);
    Program->Glide.Task.InsertTaskWaypoint(0, true);
  });
  const std::string task = "Home;Lake;Tower;";
  ASSERT_EQ(TaskNames(), task);

  const struct {
    const char* Name;
    std::string Lines;
    int WaypointReads;
  } profiles[] = {
      {"pilot.prf", "PilotName=\"New Pilot\"\r\r\n", 0},
      {"empty.prf", "", 0},
      {"picture.prf", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 0},
      {"same.prf", "WPFile=\"" + Program.DataPath("site.dat") + "\"\r\r\n", 0},
      // The waypoints are read again for their details, and the task is taken up again.
      {"details.prf", "AirfieldFile=\"" + Program.WriteData("details.txt", "[HOME]\nGrass, 800 m\n") + "\"\r\r\n", 1},
  };
  for (const auto& profile : profiles) {
    // Only the log lines from here on are counted, as the start-up and the earlier profiles may
    // have read the waypoints too.
    const std::size_t before = Program.StartupLogLines().size();
    LoadProfile(Program.WriteData(profile.Name, profile.Lines));
    const std::vector<std::string> lines = Program.StartupLogLines();
    EXPECT_EQ(std::count(lines.begin() + before, lines.end(), "ReadWayPoints"), profile.WaypointReads) << profile.Name;
    EXPECT_EQ(TaskNames(), task) << profile.Name;
  }

  Program.Restart();
  Program.Advance(1000);
  EXPECT_EQ(TaskNames(), task);
}

TEST_F(TaskLifetime, AProfileWithOtherWaypointsClearsItButNeverTheSavedTask) {
  Program.Run([&] { Program->Glide.Task.InsertTaskWaypoint(2, true); });
  // The restart writes the task to Default.tsk, and the copy read below is what must survive.
  Program.Restart();
  Program.Advance(1000);
  const std::string saved = Program.ReadData("Default.tsk");
  ASSERT_EQ(TaskNames(), "Home;Lake;");

  const std::string other = Program.WriteData("other.dat", "1,50:00N,007:00E,100,AH,Away\n");
  LoadProfile(Program.WriteData("away.prf", "WPFile=\"" + other + "\"\r\r\n"));
  EXPECT_EQ(TaskNames(), "");
  Program.Stop();
  // Stopping with an empty task must leave the file byte for byte as it was, or the pilot's saved
  // task would be lost with the change of profile.
  EXPECT_EQ(Program.ReadData("Default.tsk"), saved);
}

}  // namespace
}  // namespace orvane
