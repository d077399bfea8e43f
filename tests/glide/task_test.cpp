#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "glide/task/task_file.h"
#include "support/test_task.h"

namespace orvane {
namespace {

using Indices = std::vector<int>;

struct TaskTest : testing::Test, TestTask {
  TaskTest() {
    for (int index = 0; index < 12; ++index) AddWaypoint("W" + std::to_string(index), At(10 * index, index % 2 * 10));
  }
};

TEST_F(TaskTest, GeometryOfARightAngle) {
  Settings.StartRadius = 2000;
  Settings.FinishLine = GateType::FaiSector;
  LayOut({At(0, 0), At(0, 30), At(10, 30)});

  const double diagonal = std::sqrt(0.5);
  EXPECT_NEAR(Task.TaskPoints[1].LegDistance, 30'000, 1);
  EXPECT_NEAR(Task.LegFractions[2], 0.25, 1e-4);
  EXPECT_NEAR(Task.TaskPoints[1].Bisector, 315, 0.01);
  EXPECT_TRUE(IsNear(Task.TaskPoints[0].SectorStart, At(2, 0), 1));
  EXPECT_TRUE(IsNear(Task.TaskPoints[0].SectorEnd, At(-2, 0), 1));
  EXPECT_TRUE(IsNear(Task.TaskPoints[1].SectorStart, At(0, 35), 1));
  EXPECT_TRUE(IsNear(Task.TaskPoints[1].SectorEnd, At(-5, 30), 1));
  EXPECT_TRUE(IsNear(Task.TaskPoints[2].SectorStart, At(10 + diagonal, 30 - diagonal), 1));
}

TEST_F(TaskTest, InsertsBeforeTheActivePointAndAppendsShortOfTheLastPlace) {
  Settings.FinishRadius = 1234;
  EXPECT_TRUE(Task.InsertTaskWaypoint(0, true));
  EXPECT_EQ(Task.ActiveTaskPoint, 0);
  for (int waypoint = 1; waypoint < 8; ++waypoint) Task.InsertTaskWaypoint(waypoint, true);
  Task.ActiveTaskPoint = 3;
  Task.InsertTaskWaypoint(11);
  EXPECT_EQ(Points(), (Indices{0, 1, 2, 11, 3, 4, 5, 6, 7}));
  for (const int active : {3, 8}) {
    Task.ActiveTaskPoint = active;
    EXPECT_FALSE(Task.InsertTaskWaypoint(10, true)) << active;
  }
  EXPECT_TRUE(Pilot.Asked.empty());

  Task.ActiveTaskPoint = 3;
  Task.InsertTaskWaypoint(10);
  EXPECT_EQ(Points(), (Indices{0, 1, 2, 10, 11, 3, 4, 5, 6, 7}));
  EXPECT_FALSE(Task.InsertTaskWaypoint(9));
  EXPECT_EQ(Pilot.Asked.at(0).Text, "Too many waypoints in task!");
  EXPECT_TRUE(Task.InTask(10));
  EXPECT_FALSE(Task.InTask(9));
  EXPECT_NEAR(ComputeDistance(Glide.Waypoints[7].Position, Task.TaskPoints[9].SectorStart), 1234, 1)
      << "the last place is the finish";

  // Points left beyond an empty first place do not join the new task.
  Task.ClearTaskPoints();
  Task.SetTaskWaypoint(4, 5);
  EXPECT_TRUE(Task.InsertTaskWaypoint(6, true));
  EXPECT_EQ(Points(), Indices{6});
  EXPECT_FALSE(Task.TaskPoints[4].Index);
}

TEST_F(TaskTest, RemovingLooksAheadFirstAndKeepsAPointActive) {
  const struct {
    int Active;
    int Removed;
    Indices Left;
    int ActiveAfter;
  } cases[] = {{2, 1, {0, 1, 2, 3}, 2}, {2, 0, {1, 2, 1, 3}, 1}, {4, 3, {0, 1, 2, 1}, 3}, {2, 9, {0, 1, 1, 3}, 2}};
  for (const auto& test : cases) {
    SetTask({0, 1, 2, 1, 3});
    Task.ActiveTaskPoint = test.Active;
    EXPECT_TRUE(Task.RemoveTaskWaypoint(test.Removed));
    EXPECT_EQ(Points(), test.Left);
    EXPECT_EQ(Task.ActiveTaskPoint, test.ActiveAfter);
  }
  ASSERT_EQ(Pilot.Asked.size(), 1u);
  EXPECT_EQ(Pilot.Asked[0].Caption, "Remove Waypoint");
}

TEST_F(TaskTest, ADeclaredTaskChangesOnlyWithConsent) {
  SetTask({0, 1, 2});
  Task.TaskDeclared = true;
  EXPECT_FALSE(Task.SwapTaskPoints(2));
  EXPECT_FALSE(Task.DeleteTaskPoint(-1));
  EXPECT_TRUE(Pilot.Asked.empty());

  Pilot.Answers.assign(7, Answer::No);
  EXPECT_FALSE(Task.GoToWaypoint(5) || Task.InsertTaskWaypoint(5) || Task.DeleteTaskPoint(1) ||
               Task.RemoveTaskWaypoint(1) || Task.ReplaceActiveTaskWaypoint(5) || Task.SwapTaskPoints(0) ||
               Task.LoadTaskFile("other.tsk"));
  EXPECT_EQ(Points(), (Indices{0, 1, 2}));
  EXPECT_TRUE(Task.TaskDeclared);

  EXPECT_TRUE(Task.SwapTaskPoints(1) && Task.ReplaceActiveTaskWaypoint(5));
  EXPECT_EQ(Points(), (Indices{5, 2, 1}));
  EXPECT_EQ(Pilot.Asked.size(), 8u);
  EXPECT_FALSE(Task.TaskDeclared);
}

TEST_F(TaskTest, StepsAlongTheTaskAndThroughTheAlternateStarts) {
  SetTask({4, 1, 2});
  Task.EnableMultipleStartPoints = true;
  Task.StartPoints[0] = {4, true};
  Task.StartPoints[2] = {6, true};
  DerivedData derived;
  const auto step = [&](WaypointStep direction, double time) {
    Task.StepActiveWaypoint(direction, time, derived);
    return Task.SelectedWaypoint.Get();
  };

  EXPECT_EQ(step(WaypointStep::Previous, 1), 6);
  EXPECT_EQ(step(WaypointStep::Previous, 2), 4);
  Task.AdvanceArmed = true;
  EXPECT_EQ(step(WaypointStep::Next, 3), 1);
  EXPECT_FALSE(Task.AdvanceArmed);
  EXPECT_EQ(step(WaypointStep::Next, 4), 2);
  EXPECT_EQ(step(WaypointStep::Next, 5), 2);
  EXPECT_EQ(derived.TaskStartTime, 3);
  EXPECT_EQ(derived.LegStartTime, 4);
  EXPECT_EQ(step(WaypointStep::NextOrFirst, 6), 4);
}

struct TaskFileTest : TaskTest {
  static constexpr std::size_t kRules = 2252, kStarts = 2281, kRecords = 3001, kRecord = 288;

  TaskFileTest() {
    Glide.Waypoints.Replace(3, {33, {47.5, -8.25}, 520, kAirportFlag, "Höhe", "Grass", 8, "", 1});
    SetTask({1, 3, 2});
    Task.AatEnabled = Task.EnableMultipleStartPoints = true;
    Task.AatTaskLength = 150;
    Task.TaskPoints[1] = {3, AreaShape::Sector, 7000, 20'000, 10, 80, 0.5, -30, true};
    Task.StartPoints[1] = {5, true};
    Task.RecalculateTask();
    TaskRules{1100, GateType::Cylinder, 2200, GateType::FaiSector, SectorType::Dae, 3300, AdvanceMode::ArmStart}
        .ApplyTo(Settings);
    EXPECT_TRUE(Task.SaveTaskFile(Folder.GetDataPath("a.tsk")));
    Bytes = ReadData("a.tsk");
  }

  template <typename T>
  T Field(std::size_t offset) const {
    T value;
    std::memcpy(&value, &Bytes.at(offset), sizeof value);
    return value;
  }

  template <typename T>
  std::string With(std::size_t offset, T value) const {
    return std::string(Bytes).replace(offset, sizeof value, reinterpret_cast<const char*>(&value), sizeof value);
  }

  std::string Bytes;
};

TEST_F(TaskFileTest, HasItsFieldsAtTheirOffsets) {
  ASSERT_EQ(Bytes.size(), 8761u);
  const TaskPoint& point = Task.TaskPoints[1];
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
                                                  {kStarts + 72 + 8, Task.StartPoints[1].OutBound},
                                                  {kStarts + 72 + 40, Task.StartPoints[1].SectorEnd.Longitude},
                                                  {stored + 8, 47.5},
                                                  {stored + 16, -8.25},
                                                  {stored + 24, 520}};
  for (const auto& [offset, value] : reals) EXPECT_EQ(Field<double>(offset), value) << offset;

  EXPECT_EQ(Bytes[2280], 1);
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

  EXPECT_EQ(other.Points(), (Indices{2, 4, 1}));
  EXPECT_EQ(other.Glide.Waypoints[4], Glide.Waypoints[3]);
  EXPECT_EQ(other.Task.StartPoints[1].Index, 3);
  EXPECT_EQ(other.Task.ActiveTaskPoint, 0);
  EXPECT_EQ(other.Task.TaskPoints[1].AatTarget, Task.TaskPoints[1].AatTarget);
  EXPECT_EQ(other.Settings.StartRadius, 2200);
}

TEST_F(TaskFileTest, ADamagedFileIsNeverHalfLoaded) {
  const std::string damaged[] = {"",
                                 Bytes.substr(0, 500),
                                 Bytes.substr(0, kRecords - 1),
                                 With(224, -2),
                                 With(224, 99).substr(0, kRecords),
                                 With(224, 99).substr(0, Bytes.size() - 1),
                                 With(224 + 88, 2),
                                 With(224 + 96, std::nan("")),
                                 With(224 + 104, -1.0),
                                 With(kRules + 24, 4),
                                 With(kRecords + 2 * kRecord + 8, 91.0),
                                 std::string(Bytes).replace(kRecords + kRecord + 36, 102, 102, 'x')};
  for (const std::string& bytes : damaged) {
    SetTask({7, 8});
    Task.AatTaskLength = 60;
    Settings.StartRadius = 1;
    EXPECT_FALSE(Task.LoadTaskFile(WriteData("b.tsk", bytes))) << &bytes - damaged;
    EXPECT_EQ(Points(), Indices{});
    EXPECT_EQ(Task.AatTaskLength, 60);
    EXPECT_EQ(Settings.StartRadius, 1);
    EXPECT_EQ(Glide.Waypoints.WaypointCount(), 12);
  }

  // Without its stored waypoints, or with only some of them, a file stands by its indices when they are all valid.
  for (const std::size_t size : {kRecords, Bytes.size() - 1}) {
    Task.ClearTaskPoints();
    EXPECT_TRUE(Task.LoadTaskFile(WriteData("b.tsk", Bytes.substr(0, size)))) << size;
    EXPECT_EQ(Points(), (Indices{1, 3, 2}));
  }
  EXPECT_FALSE(Task.SaveTaskFile(Folder.GetDataPath("b.tsk/c.tsk")));
}

TEST_F(TaskFileTest, TheDefaultTaskGivesWayOnlyToARealOne) {
  Task.ClearTaskPoints();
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
