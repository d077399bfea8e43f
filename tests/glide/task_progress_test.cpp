/*
 * Flies scripted courses through a task and checks when it starts, turns and finishes, and which
 * times, distances and speeds come out. At(x, y) gives a place x km east and y km north of the
 * start. The tests set gates and rules, fly paths through them and then compare the events raised,
 * the active task point and the derived data. Where a test reads or sets the task itself, it takes
 * the lock in a small block and gives it back before the next flight, which works on the same
 * task. A recorded flight round a declared task ends the set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "glide/task/task_file.h"
#include "support/field_data.h"
#include "support/igc_flight.h"
#include "support/test_task.h"
#include "support/test_terrain.h"

namespace orvane {
namespace {

using Event = GlideComputerEvent;

/// North for 6 km and then east for 6, with gates of 1 km.
struct Course : TestTask {
  Course() {
    Settings.FAISector = SectorType::Cylinder;
    LayOut({At(0, 0), At(0, 6), At(6, 6)});
  }

  /// Where the aircraft was when the event was last raised.
  std::optional<GeoPoint> PlaceOf(Event event, const ScriptedFlight& flight) const {
    // The event's time must equal a fix's time exactly. If the event was not raised, or no fix has
    // its time, the result is empty.
    const std::vector<double> times = TimesOf(event);
    for (const SensorData& fix : flight.Fixes()) {
      if (!times.empty() && fix.FixTime == times.back()) return fix.FixPosition;
    }
    return std::nullopt;
  }
};

template <typename Shape>
struct Crossing {
  const char* Name;
  Shape Type;
  std::vector<GeoPoint> Path;
  // Empty when the path must not raise the event at all.
  std::optional<GeoPoint> Expected;
};

// Makes the given point active by hand, so that a turn or a finish can be tried without flying the
// legs before it.
template <typename Shape>
void ExpectCrossing(Course& course, int active, Event event, const Crossing<Shape>& crossing) {
  SCOPED_TRACE(crossing.Name);
  {
    auto task_data = course.Task.Lock();
    task_data.State().ActiveTaskPoint = active;
  }
  ScriptedFlight flight = course.Launch(crossing.Path.front());
  course.FlyThrough(flight, crossing.Path);
  // An early return is needed for a path that must not count, since there is no expected place to
  // compare with.
  ASSERT_EQ(course.Count(event), crossing.Expected ? 1u : 0u);
  if (!crossing.Expected) return;
  // The event comes with a fix that is already past the gate, so the place found lies a little
  // beyond the expected one.
  EXPECT_TRUE(IsNear(*course.PlaceOf(event, flight), *crossing.Expected, 60));
}

TEST(TaskProgress, StartsWhereEachKindOfGateIsCrossed) {
  // The first leg runs north. The cylinder starts on leaving it, so a path going west counts at -1
  // and not at 1. The sector lies behind the start with its edges at 45 degrees, so at 0.4 east it
  // is left 0.4 south. At 0.8 east the edge is 0.8 * 1.41 = 1.13 km out, beyond the radius of 1.
  const Crossing<GateType> crossings[] = {
      {"cylinder, in any direction", GateType::Cylinder, {At(2, 0), At(-2, 0)}, At(-1, 0)},
      {"line", GateType::Line, {At(0.8, -2), At(0.8, 2)}, At(0.8, 0)},
      {"past the end of the line", GateType::Line, {At(1.1, -2), At(1.1, 2)}, std::nullopt},
      {"line, backwards", GateType::Line, {At(0, 2), At(0, -2)}, std::nullopt},
      {"sector", GateType::FaiSector, {At(0.4, -2), At(0.4, 2)}, At(0.4, -0.4)},
      {"beside the sector", GateType::FaiSector, {At(0.8, -2), At(0.8, 2)}, std::nullopt}};
  for (const auto& crossing : crossings) {
    Course course;
    course.Settings.StartLine = crossing.Type;
    ExpectCrossing(course, 0, Event::TaskStart, crossing);
    {
      const auto task_data = course.Task.Lock();
      EXPECT_EQ(task_data.State().ActiveTaskPoint, crossing.Expected ? 1 : 0);
    }
  }
}

TEST(TaskProgress, TurnsWhereEachKindOfSectorIsEntered) {
  // The course comes from the south and leaves to the east, so the FAI sector opens to the
  // north-west with no limit at 15 km. The turn cylinder has a radius of 0.5 km: at 0.3 east it is
  // entered 0.4 km south of the point, at 5.6. The DAe type joins that cylinder to a sector that
  // reaches 9 km but not 11.
  const Crossing<SectorType> crossings[] = {
      {"cylinder", SectorType::Cylinder, {At(0, 4), At(0, 6)}, At(0, 5.5)},
      {"FAI sector", SectorType::FaiSector, {At(-0.2, 4), At(-0.2, 7)}, At(-0.2, 6)},
      {"inside the corner", SectorType::FaiSector, {At(0.2, 4), At(0.2, 7)}, std::nullopt},
      {"FAI sector, far out", SectorType::FaiSector, {At(-15, 5), At(-15, 7)}, At(-15, 6)},
      {"DAe cylinder", SectorType::Dae, {At(0.3, 4), At(0.3, 7)}, At(0.3, 5.6)},
      {"DAe sector", SectorType::Dae, {At(-9, 5), At(-9, 7)}, At(-9, 6)},
      {"beyond the DAe sector", SectorType::Dae, {At(-11, 5), At(-11, 7)}, std::nullopt}};
  for (const auto& crossing : crossings) {
    Course course;
    course.Settings.FAISector = crossing.Type;
    ExpectCrossing(course, 1, Event::TaskNextWaypoint, crossing);
  }
}

TEST(TaskProgress, FinishesWhereEachKindOfGateIsCrossed) {
  // The last leg runs east, so the line stands north and south through the point and the sector
  // opens eastwards beyond it. At 0.4 north its edge is met 0.4 further east, at 6.4; at 0.8 north
  // the edge is already outside the radius.
  const Crossing<GateType> crossings[] = {
      {"cylinder", GateType::Cylinder, {At(4, 6), At(8, 6)}, At(5, 6)},
      {"line", GateType::Line, {At(4, 6.8), At(8, 6.8)}, At(6, 6.8)},
      {"line, backwards", GateType::Line, {At(8, 6), At(4, 6)}, std::nullopt},
      {"sector", GateType::FaiSector, {At(4, 6.4), At(8, 6.4)}, At(6.4, 6.4)},
      {"beside the sector", GateType::FaiSector, {At(4, 6.8), At(8, 6.8)}, std::nullopt}};
  for (const auto& crossing : crossings) {
    Course course;
    course.Settings.FinishLine = crossing.Type;
    ExpectCrossing(course, 2, Event::TaskFinish, crossing);
    EXPECT_EQ(course.Derived().ValidFinish, crossing.Expected.has_value());
  }
}

struct TaskFlight : testing::Test, Course {
  // Hides the version of the base class, so that the tests below go on with one Script from where
  // it last stopped.
  void FlyThrough(const std::vector<GeoPoint>& places) { Course::FlyThrough(Script, places); }

  ScriptedFlight Script = Launch(At(0, -2));
};

TEST_F(TaskFlight, CrossingAgainRestartsForTenMinutesOnly) {
  FlyThrough({At(0, 0.5), At(0, -0.5), At(0, 0.5)});
  ASSERT_EQ(Count(Event::TaskStart), 2u);
  const double restarted = TimesOf(Event::TaskStart)[1];
  // The start is timed where the line was crossed, which lies between the fix that raised the
  // event and the one before it.
  EXPECT_TRUE(Derived().TaskStartTime > restarted - 1 && Derived().TaskStartTime < restarted) << "at the line";

  // Ten minutes of circling use up the time for a restart, so the next crossing raises nothing.
  Script.Circle(600, 25, 0);
  FlyThrough({At(0, -0.5), At(0, 0.5)});
  EXPECT_EQ(Count(Event::TaskStart), 2u);
}

/// When the straight way between the fixes first reaches the latitude.
double TimeNorthOf(const std::vector<SensorData>& fixes, double latitude) {
  // Finds the first pair of fixes with the latitude between them and shares out the time in
  // proportion: crossed a quarter of the way between 100 s and 104 s, it gives 101 s. The test on
  // both ends also rules out a division by zero, as the second fix must lie further north.
  for (std::size_t next = 1; next < fixes.size(); ++next) {
    const SensorData &before = fixes[next - 1], &after = fixes[next];
    if (before.FixPosition.Latitude >= latitude || after.FixPosition.Latitude < latitude) continue;
    const double part =
        (latitude - before.FixPosition.Latitude) / (after.FixPosition.Latitude - before.FixPosition.Latitude);
    return before.FixTime + part * (after.FixTime - before.FixTime);
  }
  return -1;
}

TEST_F(TaskFlight, TimesTheStartAndTheTurnFromTheGateAndNotFromTheFixBeyond) {
  Settings.StartLine = GateType::Line;
  // A second at 40 m/s puts the line half way between two fixes.
  Fly(Script.FlyTo(At(0, -0.35), 60).Straight(1, 0, 40));
  std::vector<double> task_speeds;
  for (const SensorData& fix : Script.Straight(100, 0, 60).TakeNewFixes()) {
    // The speeds are worked out before the start is seen.
    const bool started = Count(Event::TaskStart) == 1;
    Fly(fix);
    if (started && task_speeds.size() < 10) task_speeds.push_back(Derived().TaskSpeed);
  }
  const std::vector<SensorData>& fixes = Script.Fixes();
  const double crossed = TimeNorthOf(fixes, At(0, 0).Latitude);
  // Fixes fall on whole seconds, so this fraction tells how far from a fix the line was crossed.
  // Near 0 or 1, both ways of timing would agree and the test would prove nothing.
  ASSERT_GT(crossed - std::floor(crossed), 0.3) << "a crossing half way between fixes shows the fault best";
  ASSERT_LT(crossed - std::floor(crossed), 0.7);
  ASSERT_EQ(Count(Event::TaskStart), 1u);
  EXPECT_NEAR(Derived().TaskStartTime, crossed, 0.02);
  // With the line half way between fixes, the first sample stands 90 m and 1.5 s beyond it, which
  // gives 60 m/s. Timed from the fix beyond, the same 90 m in 1 s would give 90.
  for (const double speed : task_speeds) EXPECT_NEAR(speed, 60, 0.5) << "as flown, from the first fix";

  ASSERT_EQ(Count(Event::TaskNextWaypoint), 1u);
  EXPECT_NEAR(Derived().LegStartTime, TimeNorthOf(fixes, At(0, 6 - 0.5).Latitude), 0.02) << "into the cylinder";
}

TEST_F(TaskFlight, BreakingTheSpeedOrHeightLimitsIsNoStartAndNoFinish) {
  Terrain.SetRaster(MakeRaster({19, -1, 21, 1}, 0.1, [](GeoPoint) { return 400; }));
  Settings.StartMaxSpeed = 29;
  FlyThrough({At(0, 0.5)});
  // A crossing that breaks a limit still leaves a start time, so a time above 0 does not mean a
  // valid start.
  EXPECT_GT(Derived().TaskStartTime, 0);
  Settings.StartMaxSpeed = 31;
  // The speed limit now lets the flight through, so what stops this start is the height.
  Settings.StartMaxHeight = 1050;
  FlyThrough({At(0, -0.5), At(0, 0.5)});
  EXPECT_FALSE(Derived().ValidStart);
  EXPECT_EQ(Count(Event::TaskStart), 0u);

  Settings.StartMaxHeight = 1150;
  Settings.FinishMinHeight = 1150;
  FlyThrough({At(0, -0.5), At(0, 6), At(7, 6)});
  EXPECT_TRUE(Derived().ValidStart);
  EXPECT_FALSE(Derived().ValidFinish);
  Settings.FinishMinHeight = 1050;
  // Goes back before the finish and crosses it again, since a changed limit does not turn the
  // earlier crossing into a finish.
  FlyThrough({At(5, 6), At(7, 6)});
  EXPECT_TRUE(Derived().ValidFinish);
}

TEST_F(TaskFlight, ManualModeNeverAdvances) {
  Settings.AutoAdvance = AdvanceMode::Manual;
  // Armed on purpose: in manual mode even this must not move the task on.
  Task.AdvanceArmed = true;
  FlyThrough({At(0, 1)});
  {
    auto task_data = Task.Lock();
    EXPECT_EQ(task_data.State().ActiveTaskPoint, 0);
    task_data.State().ActiveTaskPoint = 1;
  }
  FlyThrough({At(0, 6)});
  // The sector is still noticed, although nothing follows from it.
  EXPECT_TRUE(Derived().InSector);
  {
    const auto task_data = Task.Lock();
    EXPECT_EQ(task_data.State().ActiveTaskPoint, 1);
  }
  EXPECT_EQ(Count(Event::ArmReady), 0u);
}

TEST_F(TaskFlight, ArmModeRemindsOnceAtEachPointAndWaits) {
  Settings.AutoAdvance = AdvanceMode::Arm;
  // The way back over the line brings no second reminder.
  FlyThrough({At(0, 0.5), At(0, -0.5)});
  EXPECT_EQ(Count(Event::ArmReady), 1u);
  {
    const auto task_data = Task.Lock();
    EXPECT_EQ(task_data.State().ActiveTaskPoint, 0);
  }

  Task.AdvanceArmed = true;
  // Arming is good for one advance. It is spent on the first crossing, so the second raises no
  // start, and the turn point gives a reminder instead of advancing.
  FlyThrough({At(0, 0.5), At(0, -0.5), At(0, 6)});
  EXPECT_EQ(Count(Event::TaskStart), 1u);
  EXPECT_EQ(Count(Event::ArmReady), 2u);
  {
    const auto task_data = Task.Lock();
    EXPECT_EQ(task_data.State().ActiveTaskPoint, 1);
  }

  Task.AdvanceArmed = true;
  // This place is 100 m on and still in the same cylinder, so arming takes effect inside a sector
  // without entering it again.
  FlyThrough({At(0.1, 6)});
  {
    const auto task_data = Task.Lock();
    EXPECT_EQ(task_data.State().ActiveTaskPoint, 2);
  }
  EXPECT_EQ(Task.SelectedWaypoint.Get(), 2);
}

TEST_F(TaskFlight, ArmStartModeWaitsAtTheStartOnly) {
  Settings.AutoAdvance = AdvanceMode::ArmStart;
  FlyThrough({At(0, 0.5), At(0, -0.5)});
  {
    const auto task_data = Task.Lock();
    EXPECT_EQ(task_data.State().ActiveTaskPoint, 0);
  }
  Task.AdvanceArmed = true;
  FlyThrough({At(0, 6)});
  {
    const auto task_data = Task.Lock();
    // The start used up the arming, so the turn was made without it.
    EXPECT_EQ(task_data.State().ActiveTaskPoint, 2);
  }
  EXPECT_EQ(Count(Event::ArmReady), 1u);
}

TEST_F(TaskFlight, AnAlternateStartBecomesTheFirstPointAndItsLineFacesTheNext) {
  // The alternate lies 6 km west of the turn point, so its line must face east. With the first
  // start's line, which faces north, this eastward flight would cross nothing.
  const int alternate = AddWaypoint("Alternate", At(-6, 6));
  {
    auto task_data = Task.Lock();
    task_data.State().EnableMultipleStartPoints = true;
    task_data.State().StartPoints[0] = {0, true};
    task_data.State().StartPoints[1] = {alternate, true};
  }
  Task.RecalculateTask();
  FlyThrough({At(-8, 6.5), At(-4, 6.5)});

  ASSERT_EQ(Count(Event::TaskStart), 1u);
  EXPECT_TRUE(IsNear(*PlaceOf(Event::TaskStart, Script), At(-6, 6.5), 60));
  EXPECT_EQ(Points(), (std::vector{alternate, 1, 2}));
  // Counted from the alternate and along the leg: from -6 to -4 is 2 km, though the flight passes
  // half a kilometre to the side.
  EXPECT_NEAR(Derived().TaskDistanceCovered, 2000, 30);
}

TEST_F(TaskFlight, PointsRoundedEarlierDoNotCountForThoseThatTakeTheirPlace) {
  Task.InsertTaskWaypoint(AddWaypoint("Finish", At(6, 0)), true);
  FlyThrough({At(0, 6), At(1, 6)});
  {
    const auto task_data = Task.Lock();
    ASSERT_EQ(task_data.State().ActiveTaskPoint, 2);
  }
  // Every point moves down by one, so the active one goes from 2 to 1. The old point 1 was already
  // rounded, and if that mark stayed with the index, the task would move on at once.
  Task.RemoveTaskWaypoint(0);
  FlyThrough({At(2, 6)});
  {
    const auto task_data = Task.Lock();
    EXPECT_EQ(task_data.State().ActiveTaskPoint, 1);
  }

  // Rounds the corner and flies back to the west of the first point, so that the next leg east
  // crosses its start line.
  FlyThrough({At(6, 6), At(-0.5, 6)});
  {
    auto task_data = Task.Lock();
    ASSERT_EQ(task_data.State().ActiveTaskPoint, 2);
    task_data.State().ActiveTaskPoint = 0;
  }
  FlyThrough({At(1, 6)});
  {
    const auto task_data = Task.Lock();
    EXPECT_EQ(task_data.State().ActiveTaskPoint, 1);
  }
}

TEST(TaskProgress, TheDistanceCoveredStaysOnItsLegAndStopsAtTheFinish) {
  Course course;
  ScriptedFlight flight = course.Launch(At(0, -1));
  // The straight way to (2, 9) passes the turn point at about 1.2 km, well outside the cylinder of
  // 0.5.
  course.FlyThrough(flight, {At(0, 1), At(2, 9)});
  {
    const auto task_data = course.Task.Lock();
    ASSERT_EQ(task_data.State().ActiveTaskPoint, 1) << "The turn point's cylinder was missed";
  }
  EXPECT_NEAR(course.Derived().LegDistanceCovered, 6000, 20) << "9 km north along a leg of 6";
  EXPECT_NEAR(course.Derived().TaskDistanceCovered, 6000, 20);

  course.FlyThrough(flight, {At(0, 6), At(7, 6)});
  ASSERT_TRUE(course.Derived().ValidFinish);
  const double at_finish = course.Derived().TaskDistanceCovered;
  EXPECT_NEAR(at_finish, 12'000, 100);
  course.FlyThrough(flight, {At(20, 6), At(20, 0)});
  // Flying on after the finish, far away and back alongside, must not change the distance by even
  // a metre.
  EXPECT_EQ(course.Derived().TaskDistanceCovered, at_finish);
}

TEST(TaskProgress, FollowsARealFlightRoundItsDeclaredTask) {
  const auto path = FieldDataPath("flights/olsztyn.igc");
  if (!path) GTEST_SKIP() << "no field data";
  const IgcFlight flight = ReadIgcFlight(*path);
  TestGlide computer;
  TaskRules{500, GateType::Cylinder, 500, GateType::Cylinder, SectorType::Cylinder, 500, AdvanceMode::Auto}.ApplyTo(
      computer.Settings);
  std::vector<int> points;
  for (const auto& point : flight.DeclaredTask) points.push_back(computer.AddWaypoint(point.Name, point.Position, 130));
  // A start, eight turn points and a finish, which is why eight turns are expected below.
  ASSERT_EQ(points.size(), 10u);
  computer.SetTask(points);
  computer.Fly(flight.Fixes);

  // Minutes of the day, so 10:45 is 645. As they are whole minutes, the comparison aims at the
  // middle of each, 645.5, and allows one minute either way.
  const int minutes[] = {10 * 60 + 45, 11 * 60 + 37, 11 * 60 + 53, 12 * 60 + 12,
                         13 * 60 + 4,  13 * 60 + 22, 13 * 60 + 49, 14 * 60 + 44};
  const std::vector<double> turns = computer.TimesOf(Event::TaskNextWaypoint);
  ASSERT_EQ(turns.size(), 8u);
  for (int turn = 0; turn < 8; ++turn) EXPECT_NEAR(turns[turn] / 60, minutes[turn] + 0.5, 1) << turn;
  const std::vector<double> finishes = computer.TimesOf(Event::TaskFinish);
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_NEAR(finishes[0] / 60, 15 * 60 + 10.5, 1);

  const DerivedData results = computer.Derived();
  EXPECT_TRUE(results.ValidStart);
  EXPECT_NEAR(results.TaskDistanceCovered, 394'000, 1500);
  // The start can be raised again on each new crossing, and the speed counts from the last one.
  EXPECT_NEAR(results.TaskSpeed, 394'000 / (finishes[0] - computer.TimesOf(Event::TaskStart).back()), 0.15);
}

}  // namespace
}  // namespace orvane
