/*
 * Checks how a task is edited and how it is stored in a file. The first fixture supplies twelve
 * waypoints, and its tests change the task through Task, then read back the points, the geometry
 * and the questions put to the pilot. The second fixture builds on it: it saves one task with
 * distinctive values, keeps the bytes, and its tests either read fields at fixed offsets or load
 * patched and shortened copies. State is read and written under the task lock, held in small
 * blocks that end before the next call that changes the task.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "glide/task/task_file.h"
#include "support/test_task.h"

namespace orvane {
namespace {

using Indices = std::vector<int>;

struct TaskTest : testing::Test, TestTask {
  TaskTest() {
    // The name carries the index, so W5 is waypoint 5. Even waypoints lie at y 0 and odd ones at y
    // 10, with x growing by 10 each time: W1 is at (10, 10), W2 at (20, 0). No two share a name or
    // a place, which the file tests rely on when they match waypoints by either.
    for (int index = 0; index < 12; ++index) AddWaypoint("W" + std::to_string(index), At(10 * index, index % 2 * 10));
  }
};

TEST_F(TaskTest, GeometryOfARightAngle) {
  Settings.StartRadius = 2000;
  Settings.FinishLine = GateType::FaiSector;
  // The task runs 30 km north and then 10 km east, so the second leg is 10 / 40 = 0.25 of the
  // whole.
  LayOut({At(0, 0), At(0, 30), At(10, 30)});

  const double diagonal = std::sqrt(0.5);
  {
    const auto task_data = Task.Lock();
    EXPECT_NEAR(task_data.State().TaskPoints[1].LegDistance, 30'000, 1);
    EXPECT_NEAR(task_data.State().LegFractions[2], 0.25, 1e-4);
    // The course turns from 0 to 90 degrees. The directions back along the first leg (180) and out
    // along the second (90) average 135, and the bisector points the opposite way, 315, to the
    // outside of the turn. The sector reaches 45 degrees to each side of it, hence edges due north
    // and due west of the turn point, 5 km out.
    EXPECT_NEAR(task_data.State().TaskPoints[1].Bisector, 315, 0.01);
    EXPECT_TRUE(IsNear(task_data.State().TaskPoints[0].SectorStart, At(2, 0), 1));
    EXPECT_TRUE(IsNear(task_data.State().TaskPoints[0].SectorEnd, At(-2, 0), 1));
    EXPECT_TRUE(IsNear(task_data.State().TaskPoints[1].SectorStart, At(0, 35), 1));
    EXPECT_TRUE(IsNear(task_data.State().TaskPoints[1].SectorEnd, At(-5, 30), 1));
    // The finish is approached on 90 degrees, so the sector's first edge lies at 90 + 45 = 135: 1
    // km out, which is 0.7071 km east and the same distance south.
    EXPECT_TRUE(IsNear(task_data.State().TaskPoints[2].SectorStart, At(10 + diagonal, 30 - diagonal), 1));
  }
}

TEST_F(TaskTest, InsertsBeforeTheActivePointAndAppendsShortOfTheLastPlace) {
  Settings.FinishRadius = 1234;
  // With true the point goes to the end of the task; without it, the point goes in at the active
  // place. The first point added to an empty task becomes the active one.
  EXPECT_TRUE(Task.InsertTaskWaypoint(0, true));
  {
    const auto task_data = Task.Lock();
    EXPECT_EQ(task_data.State().ActiveTaskPoint, 0);
  }
  for (int waypoint = 1; waypoint < 8; ++waypoint) Task.InsertTaskWaypoint(waypoint, true);
  {
    auto task_data = Task.Lock();
    task_data.State().ActiveTaskPoint = 3;
  }
  Task.InsertTaskWaypoint(11);
  EXPECT_EQ(Points(), (Indices{0, 1, 2, 11, 3, 4, 5, 6, 7}));
  // The task now has nine points, and appending stops there although a tenth place exists. Both
  // values of the active place are tried to show that the refusal depends on the length alone. It
  // also raises no message, unlike the insertion into a full task further down.
  for (const int active : {3, 8}) {
    {
      auto task_data = Task.Lock();
      task_data.State().ActiveTaskPoint = active;
    }
    EXPECT_FALSE(Task.InsertTaskWaypoint(10, true)) << active;
  }
  EXPECT_TRUE(Pilot.Asked.empty());

  {
    auto task_data = Task.Lock();
    // The loop above left place 8 active, so 3 must be set again for the insertion to land before
    // waypoint 11.
    task_data.State().ActiveTaskPoint = 3;
  }
  Task.InsertTaskWaypoint(10);
  EXPECT_EQ(Points(), (Indices{0, 1, 2, 10, 11, 3, 4, 5, 6, 7}));
  EXPECT_FALSE(Task.InsertTaskWaypoint(9));
  EXPECT_EQ(Pilot.Asked.at(0).Text, "Too many waypoints in task!");
  EXPECT_TRUE(Task.InTask(10));
  EXPECT_FALSE(Task.InTask(9));
  EXPECT_NEAR(ComputeDistance(Glide.Waypoints[7].Position, CopyState(Task).TaskPoints[9].SectorStart), 1234, 1)
      << "the last place is the finish";

  // Points left beyond an empty first place do not join the new task.
  Task.ClearTaskPoints();
  // Fills place 4 while places 0 to 3 are empty. The append that follows must start a new task at
  // place 0 and clear the leftover, or the old point would turn up again once the task grew to
  // five points.
  Task.SetTaskWaypoint(4, 5);
  EXPECT_TRUE(Task.InsertTaskWaypoint(6, true));
  EXPECT_EQ(Points(), Indices{6});
  {
    const auto task_data = Task.Lock();
    EXPECT_FALSE(task_data.State().TaskPoints[4].Index);
  }
}

TEST_F(TaskTest, RemovingLooksAheadFirstAndKeepsAPointActive) {
  const struct {
    int Active;
    int Removed;
    Indices Left;
    // Each case starts from {0, 1, 2, 1, 3}. With place 2 active, removing waypoint 1 takes the
    // one at place 3, not the earlier one at place 1. Waypoint 0 is found only behind, so the
    // active place drops from 2 to 1 and still means waypoint 2. Removing the last point while it
    // is active moves the active place back to 3. Waypoint 9 is not in the task, so the active
    // point goes instead.
    int ActiveAfter;
  } cases[] = {{2, 1, {0, 1, 2, 3}, 2}, {2, 0, {1, 2, 1, 3}, 1}, {4, 3, {0, 1, 2, 1}, 3}, {2, 9, {0, 1, 1, 3}, 2}};
  for (const auto& test : cases) {
    SetTask({0, 1, 2, 1, 3});
    {
      auto task_data = Task.Lock();
      task_data.State().ActiveTaskPoint = test.Active;
    }
    EXPECT_TRUE(Task.RemoveTaskWaypoint(test.Removed));
    EXPECT_EQ(Points(), test.Left);
    {
      const auto task_data = Task.Lock();
      EXPECT_EQ(task_data.State().ActiveTaskPoint, test.ActiveAfter);
    }
  }
  ASSERT_EQ(Pilot.Asked.size(), 1u);
  EXPECT_EQ(Pilot.Asked[0].Caption, "Remove Waypoint");
}

TEST_F(TaskTest, ADeclaredTaskChangesOnlyWithConsent) {
  SetTask({0, 1, 2});
  Task.TaskDeclared = true;
  // The last point has no successor to swap with, and -1 is no place. Such calls fail before the
  // pilot is asked, so no question is recorded.
  EXPECT_FALSE(Task.SwapTaskPoints(2));
  EXPECT_FALSE(Task.DeleteTaskPoint(-1));
  EXPECT_TRUE(Pilot.Asked.empty());

  Pilot.Answers.assign(7, Answer::No);
  // The calls are joined by || so that each one runs only if those before it returned false. Seven
  // refusals use up the seven answers; a call that wrongly succeeded would cut the chain short and
  // upset the count of questions below.
  EXPECT_FALSE(Task.GoToWaypoint(5) || Task.InsertTaskWaypoint(5) || Task.DeleteTaskPoint(1) ||
               Task.RemoveTaskWaypoint(1) || Task.ReplaceActiveTaskWaypoint(5) || Task.SwapTaskPoints(0) ||
               Task.LoadTaskFile("other.tsk"));
  EXPECT_EQ(Points(), (Indices{0, 1, 2}));
  EXPECT_TRUE(Task.TaskDeclared);

  // The swap asks once and, when agreed to, ends the declaration, so the replacement that follows
  // asks nothing: 7 + 1 = 8 questions. The swap gives {0, 2, 1}, then the active first point
  // becomes 5.
  EXPECT_TRUE(Task.SwapTaskPoints(1) && Task.ReplaceActiveTaskWaypoint(5));
  EXPECT_EQ(Points(), (Indices{5, 2, 1}));
  EXPECT_EQ(Pilot.Asked.size(), 8u);
  EXPECT_FALSE(Task.TaskDeclared);
}

TEST_F(TaskTest, StepsAlongTheTaskAndThroughTheAlternateStarts) {
  SetTask({4, 1, 2});
  {
    auto task_data = Task.Lock();
    task_data.State().EnableMultipleStartPoints = true;
    task_data.State().StartPoints[0] = {4, true};
    task_data.State().StartPoints[2] = {6, true};
  }
  DerivedData derived;
  const auto step = [&](WaypointStep direction, double time) {
    Task.StepActiveWaypoint(direction, time, derived);
    return Task.SelectedWaypoint.Get();
  };

  // At the start, Previous goes round the alternate starts instead of leaving the task: from 4 to
  // 6, passing over the empty slot 1, then back to 4.
  EXPECT_EQ(step(WaypointStep::Previous, 1), 6);
  EXPECT_EQ(step(WaypointStep::Previous, 2), 4);
  Task.AdvanceArmed = true;
  EXPECT_EQ(step(WaypointStep::Next, 3), 1);
  EXPECT_FALSE(Task.AdvanceArmed);
  EXPECT_EQ(step(WaypointStep::Next, 4), 2);
  EXPECT_EQ(step(WaypointStep::Next, 5), 2);
  // Leaving the start at time 3 sets the task's start time, and reaching the last leg at time 4
  // sets the leg's. The step at time 5 had nowhere to go, so it must not restart the leg.
  EXPECT_EQ(derived.TaskStartTime, 3);
  EXPECT_EQ(derived.LegStartTime, 4);
  EXPECT_EQ(step(WaypointStep::NextOrFirst, 6), 4);
}

struct TaskFileTest : TaskTest {
  // Byte offsets in the file. Ten task points of 224 bytes fill 0 to 2239, the area task fields
  // follow, and the rules begin at 2252. Ten start points of 72 bytes run from 2281 to 3000, then
  // twenty waypoint records of 288 bytes, ten for task points and ten for starts: 3001 + 20 * 288
  // = 8761.
  static constexpr std::size_t kRules = 2252, kStarts = 2281, kRecords = 3001, kRecord = 288;

  TaskFileTest() {
    {
      const ScopedLock task_data(Locks.TaskDataLock());
      Glide.Waypoints.Replace(3, {.Number = 33,
                                  .Flags = kAirportFlag,
                                  .FileIndex = kAdditionalWaypointFile,
                                  .Zoom = 8,
                                  .Position = {47.5, -8.25},
                                  .Altitude = 520,
                                  .Name = "Höhe",
                                  .Comment = "Grass"});
    }
    SetTask({1, 3, 2});
    {
      auto task_data = Task.Lock();
      task_data.State().AatEnabled = task_data.State().EnableMultipleStartPoints = true;
      task_data.State().AatTaskLength = 150;
      task_data.State().TaskPoints[1] = {3, AreaShape::Sector, 7000, 20'000, 10, 80, 0.5, -30, true};
      task_data.State().StartPoints[1] = {5, true};
    }
    // The legs, bearings and sector edges are worked out here, before saving, because the offset
    // test compares the stored values with the task's own.
    Task.RecalculateTask();
    TaskRules{1100, GateType::Cylinder, 2200, GateType::FaiSector, SectorType::Dae, 3300, AdvanceMode::ArmStart}
        .ApplyTo(Settings);
    EXPECT_TRUE(Task.SaveTaskFile(Folder.GetDataPath("a.tsk")));
    Bytes = ReadData("a.tsk");
  }

  template <typename T>
  T Field(std::size_t offset) const {
    T value;
    // Copied byte by byte because the fields are packed without alignment: the start points, for
    // one, begin at the odd offset 2281.
    std::memcpy(&value, &Bytes.at(offset), sizeof value);
    return value;
  }

  template <typename T>
  std::string With(std::size_t offset, T value) const {
    // Overwrites as many bytes as T has, so the literal's type matters: -1.0 patches an eight-byte
    // field, while -1 would change only four bytes of it.
    return std::string(Bytes).replace(offset, sizeof value, reinterpret_cast<const char*>(&value), sizeof value);
  }

  std::string Bytes;
};

TEST_F(TaskFileTest, HasItsFieldsAtTheirOffsets) {
  ASSERT_EQ(Bytes.size(), 8761u);
  const TaskState state = CopyState(Task);
  const TaskPoint& point = state.TaskPoints[1];
  const std::size_t stored = kRecords + kRecord;
  const std::pair<std::size_t, int> wholes[] = {{0, 1},
                                                {224, 3},
                                                {224 + 88, 1},
                                                {224 + 216, 1},
                                                {3 * 224, -1},
                                                {2240, 1},
                                                {kRules, 1100},
                                                {kRules + 4, 0},
                                                {kRules + 8, 2200},
                                                {kRules + 12, 2},
                                                {kRules + 16, 2},
                                                {kRules + 20, 3300},
                                                {kRules + 24, 3},
                                                {kStarts, -1},
                                                {kStarts + 72, 5},
                                                {kStarts + 72 + 64, 1},
                                                {stored, 33},
                                                {stored + 32, 1},
                                                {stored + 248, 8},
                                                {stored + 280, 1},
                                                {kRecords + 3 * kRecord, 1},
                                                {kRecords + 11 * kRecord, 6}};
  for (const auto& [offset, value] : wholes) EXPECT_EQ(Field<std::int32_t>(offset), value) << offset;

  const std::pair<std::size_t, double> reals[] = {{224 + 8, point.InBound},
                                                  {224 + 16, point.OutBound},
                                                  {224 + 24, point.Bisector},
                                                  {224 + 32, point.LegDistance},
                                                  {224 + 40, point.SectorStart.Latitude},
                                                  {224 + 64, point.SectorEnd.Longitude},
                                                  {224 + 96, 7000},
                                                  {224 + 104, 20'000},
                                                  {224 + 112, 10},
                                                  {224 + 120, 80},
                                                  {224 + 128, point.AatStartEdge.Latitude},
                                                  {224 + 152, point.AatFinishEdge.Longitude},
                                                  {224 + 176, 0.5},
                                                  {224 + 184, -30},
                                                  {224 + 192, point.AatTarget.Latitude},
                                                  {2244, 150},
                                                  {kStarts + 72 + 8, state.StartPoints[1].OutBound},
                                                  {kStarts + 72 + 40, state.StartPoints[1].SectorEnd.Longitude},
                                                  {stored + 8, 47.5},
                                                  {stored + 16, -8.25},
                                                  {stored + 24, 520}};
  for (const auto& [offset, value] : reals) EXPECT_EQ(Field<double>(offset), value) << offset;

  EXPECT_EQ(Bytes[2280], 1);
  // Text is stored as two-byte characters, low byte first, with a zero character at the end. The
  // explicit length keeps the literal from stopping at its first zero byte.
  EXPECT_EQ(Bytes.substr(stored + 36, 10), std::string("H\0\xF6\0h\0e\0\0\0", 10));
  EXPECT_EQ(Bytes.substr(stored + 138, 4), std::string("G\0r\0", 4));
}

TEST_F(TaskFileTest, LoadsWithAnotherWaypointListByNameOrPlaceOrFromItsOwnRecords) {
  TestTask other;
  other.AddWaypoint("W1", At(500, 500));
  other.AddWaypoint("Renamed", Glide.Waypoints[2].Position);
  other.AddWaypoint("W1", Glide.Waypoints[1].Position);
  other.AddWaypoint("W5", At(300, 300));
  ASSERT_TRUE(other.Task.LoadTaskFile(Folder.GetDataPath("a.tsk")));

  // Two waypoints are named W1, and the one in the right place wins: 2. Höhe matches neither by
  // name nor by place, so it is appended from its record as 4. W2 is found by its place under
  // another name: 1. The start W5 is found by name alone, though it lies elsewhere.
  EXPECT_EQ(other.Points(), (Indices{2, 4, 1}));
  EXPECT_EQ(other.Glide.Waypoints[4], Glide.Waypoints[3]);
  {
    const auto task_data = other.Task.Lock();
    EXPECT_EQ(task_data.State().StartPoints[1].Index, 3);
    EXPECT_EQ(task_data.State().ActiveTaskPoint, 0);
  }
  // One program's task lock at a time, as in flight.
  const GeoPoint target = CopyState(Task).TaskPoints[1].AatTarget;
  {
    const auto task_data = other.Task.Lock();
    EXPECT_EQ(task_data.State().TaskPoints[1].AatTarget, target);
  }
  EXPECT_EQ(other.Settings.StartRadius, 2200);
}

TEST_F(TaskFileTest, AFileThatCannotBeUsedLeavesTheTaskAsItWas) {
  const std::string refused[] = {"",
                                 Bytes.substr(0, 500),
                                 Bytes.substr(0, kRecords - 1),
                                 With(224, 99).substr(0, kRecords),
                                 With(224, -2).substr(0, Bytes.size() - 1),
                                 With(224 + 96, std::nan("")),
                                 With(224 + 104, -1.0),
                                 With(224 + 176, std::nan("")),
                                 With(kRecords + 2 * kRecord + 8, 91.0)};
  for (const std::string& bytes : refused) {
    SetTask({7, 8});
    {
      auto task_data = Task.Lock();
      task_data.State().AatTaskLength = 60;
    }
    // The radius, the area task length and the points all differ from those in the file, so a load
    // that fails halfway would show. The waypoint count shows that nothing was appended either.
    Settings.StartRadius = 1;
    EXPECT_FALSE(Task.LoadTaskFile(WriteData("b.tsk", bytes))) << &bytes - refused;
    EXPECT_EQ(Points(), (Indices{7, 8}));
    {
      const auto task_data = Task.Lock();
      EXPECT_EQ(task_data.State().AatTaskLength, 60);
    }
    EXPECT_EQ(Settings.StartRadius, 1);
    EXPECT_EQ(Glide.Waypoints.WaypointCount(), 12);
  }
  EXPECT_FALSE(Task.LoadTaskFile(Folder.GetDataPath("missing.tsk")));
  EXPECT_EQ(Points(), (Indices{7, 8}));

  // Without its stored waypoints, or with only some of them, a file stands by its indices when they are all valid.
  for (const std::size_t size : {kRecords, Bytes.size() - 1}) {
    Task.ClearTaskPoints();
    EXPECT_TRUE(Task.LoadTaskFile(WriteData("b.tsk", Bytes.substr(0, size)))) << size;
    EXPECT_EQ(Points(), (Indices{1, 3, 2}));
  }
  // b.tsk is by now an ordinary file, so no file can be created beneath it and the save must
  // report failure.
  EXPECT_FALSE(Task.SaveTaskFile(Folder.GetDataPath("b.tsk/c.tsk")));
}

TEST_F(TaskFileTest, AFileIsRepairedWhereItCanBe) {
  // Fills all 102 bytes of the name, 51 characters, leaving no terminating zero.
  const std::string name_field = std::string(Bytes).replace(kRecords + kRecord + 36, 102, 102, 'x');
  const struct {
    const char* What;
    std::string Bytes;
  } repaired[] = {
      {"stale index", With(224, -2)},
      {"index past the list", With(224, 99)},
      {"stale start", With(kStarts + 72, -7)},
      {"name without an end", name_field},
      {"comment without an end", std::string(Bytes).replace(kRecords + kRecord + 138, 102, 102, 'y')},
      {"worked-out bearing", With(224 + 8, std::nan(""))},
      {"worked-out leg", With(224 + 32, -std::numeric_limits<double>::infinity())},
      {"worked-out target", With(224 + 192, 1e300)},
      {"worked-out start edge", With(kStarts + 72 + 16, std::nan(""))},
      {"area shape", With(224 + 88, 2)},
      {"start rule", With(kRules + 12, 9)},
      {"radius rule", With(kRules + 8, -5)},
      {"advance rule", With(kRules + 24, 4)},
  };
  TestTask fresh;
  for (const auto& [what, bytes] : repaired) {
    SetTask({7, 8});
    ASSERT_TRUE(Task.LoadTaskFile(WriteData("b.tsk", bytes))) << what;
    EXPECT_EQ(Points(), (Indices{1, 3, 2})) << what;
    {
      const auto task_data = Task.Lock();
      EXPECT_EQ(task_data.State().StartPoints[1].Index, 5) << what;
    }
    EXPECT_EQ(Glide.Waypoints.WaypointCount(), 12) << what;
    const TaskState state = CopyState(Task);
    const TaskPoint& point = state.TaskPoints[1];
    for (const double worked : {point.InBound, point.LegDistance, point.AatTarget.Latitude, point.AatTarget.Longitude,
                                state.StartPoints[1].SectorStart.Latitude}) {
      // The size limit is needed as well as the finite check, since the patched 1e300 is a finite
      // number.
      EXPECT_TRUE(std::isfinite(worked) && std::abs(worked) < 1e7) << what;
    }
  }
  // Closed forms: the legs from W1 (10, 10) to W3 (47.5 N, 8.25 W) and on to W2 (20, 0), by the haversine.
  const auto haversine = [](GeoPoint a, GeoPoint b) {
    constexpr double kRadius = 6371000, kRad = M_PI / 180;
    const double s = std::pow(std::sin((b.Latitude - a.Latitude) * kRad / 2), 2) +
                     std::cos(a.Latitude * kRad) * std::cos(b.Latitude * kRad) *
                         std::pow(std::sin((b.Longitude - a.Longitude) * kRad / 2), 2);
    return 2 * kRadius * std::asin(std::sqrt(s));
  };
  const GeoPoint w1 = Glide.Waypoints[1].Position, w3{47.5, -8.25}, w2 = Glide.Waypoints[2].Position;
  {
    const auto task_data = Task.Lock();
    EXPECT_NEAR(task_data.State().TaskPoints[1].LegDistance, haversine(w1, w3), 0.005 * haversine(w1, w3));
    EXPECT_NEAR(task_data.State().TaskPoints[2].LegDistance, haversine(w3, w2), 0.005 * haversine(w3, w2));
  }

  EXPECT_EQ(Settings.AutoAdvance, AdvanceMode::Auto) << "The last file's odd rule takes the setting's default";
  // A bad rule falls back alone: the same file's good radius is still applied.
  EXPECT_EQ(Settings.StartRadius, 2200);
  ASSERT_TRUE(Task.LoadTaskFile(WriteData("b.tsk", With(kRules + 8, -5))));
  EXPECT_EQ(Settings.StartRadius, fresh.Settings.StartRadius.Get());
  ASSERT_TRUE(Task.LoadTaskFile(WriteData("b.tsk", With(kRules + 12, 9))));
  EXPECT_EQ(Settings.StartLine, fresh.Settings.StartLine.Get());

  ASSERT_TRUE(Task.LoadTaskFile(WriteData("b.tsk", name_field)));
  EXPECT_EQ(Task.WaypointAt(1)->Name, "Höhe") << "The cut name matches none, so the place does";
  TestTask other;
  ASSERT_TRUE(other.Task.LoadTaskFile(Folder.GetDataPath("b.tsk")));
  std::string cut;
  // Two 'x' bytes, 0x78 each, read as the single character U+7878.
  for (int i = 0; i < 49; ++i) cut += "\u7878";
  EXPECT_EQ(other.Task.WaypointAt(1)->Name, cut) << "Appended with the first 49 of its 51 characters";
}

TEST_F(TaskFileTest, TheDefaultTaskGivesWayOnlyToARealOne) {
  Task.ClearTaskPoints();
  // Saved while the task is empty, so this is a well-formed file with no points. Like the missing
  // and the empty file, it must leave the default task, the home waypoint alone, in place.
  ASSERT_TRUE(Task.SaveTaskFile(Folder.GetDataPath("no points.tsk")));
  WriteData("no bytes.tsk", "");
  Settings.HomeWaypoint = 7;
  Task.SetDefaultTask();
  for (const char* name : {"missing.tsk", "no bytes.tsk", "no points.tsk"}) {
    Task.LoadTaskFile(Folder.GetDataPath(name));
    EXPECT_EQ(Points(), Indices{7}) << name;
  }
  Task.LoadTaskFile(Folder.GetDataPath("a.tsk"));
  EXPECT_EQ(Points(), (Indices{1, 3, 2}));
}

}  // namespace
}  // namespace orvane
