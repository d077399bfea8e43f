/*
 * Checks tasks with assigned areas: where targets lie, how they move, what time and speeds remain,
 * and which points are scored. Places are given in kilometres east and north of the origin. Tests
 * change the task under its lock, in a scope that ends before the task is recalculated or flown,
 * and then compare the state or the derived data with distances worked out by hand.
 */
#include "glide/task/area_task.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/test_task.h"

namespace orvane {
namespace {

/// Out and return to a circle of 10 km, 30 km to the north.
struct AreaTaskTest : testing::Test, TestTask {
  AreaTaskTest() {
    LayOut({At(0, 0), At(0, 30), At(0, 0)});
    {
      auto task_data = Task.Lock();
      task_data.State().AatEnabled = true;
      task_data.State().AatTaskLength = 60;
    }
    // Both radii are set, so the area measures 10 km whichever shape a test gives it.
    EditArea([](TaskPoint& area) { area.AatCircleRadius = area.AatSectorRadius = 10'000; });
    Task.RecalculateTask();
  }

  /// The area, as it stands.
  TaskPoint Area() const { return CopyState(Task).TaskPoints[1]; }
  template <typename Change>
  void EditArea(Change change) {
    auto task_data = Task.Lock();
    change(task_data.State().TaskPoints[1]);
  }
};

// Range runs from -1 to 1 along a line through the turnpoint, here north and south, and 7 is held
// at 1. In a sector it spans only the part of that line inside: facing south, -1 is 10 km out and
// 1 the centre, so -0.5 lies 7.5 km out, at 22.5. The sector from 45 to 100 holds no part of the
// line, and the target takes its nearer edge, 45 degrees.
TEST_F(AreaTaskTest, PlacesTargetsFromTheirOffsets) {
  const double diagonal = std::sqrt(0.5);
  const struct {
    AreaShape Shape;
    double StartRadial, FinishRadial, Range, Radial;
    GeoPoint Target;
  } cases[] = {{AreaShape::Circle, 0, 0, -1, 0, At(0, 20)},
               {AreaShape::Circle, 0, 0, 7, 0, At(0, 40)},
               {AreaShape::Circle, 0, 0, 0.5, 90, At(5, 30)},
               {AreaShape::Sector, 330, 30, 0, 0, At(0, 35)},
               {AreaShape::Sector, 45, 100, 1, 0, At(10 * diagonal, 30 + 10 * diagonal)},
               {AreaShape::Sector, 150, 210, -0.5, 0, At(0, 22.5)}};
  for (const auto& test : cases) {
    EditArea([&](TaskPoint& area) {
      area = {1, test.Shape, 10'000, 10'000, test.StartRadial, test.FinishRadial, test.Range, test.Radial};
    });
    Task.RecalculateTask();
    EXPECT_TRUE(IsNear(Area().AatTarget, test.Target, 1)) << &test - cases;
  }
}

TEST_F(AreaTaskTest, MovesTheUnlockedTargetsTogether) {
  LayOut({At(0, 0), At(0, 30), At(30, 30), At(30, 0), At(0, 0)});
  const auto offsets = [&] {
    const TaskState state = CopyState(Task);
    return std::array{state.TaskPoints[1].AatTargetOffsetRadius, state.TaskPoints[2].AatTargetOffsetRadius,
                      state.TaskPoints[3].AatTargetOffsetRadius};
  };
  AdjustAatTargets(Task, -1);
  // A value of 2 lies outside the range and moves nothing; it only asks for the present mean.
  EXPECT_EQ(AdjustAatTargets(Task, 2), -1);
  AdjustAatTargets(Task, 0);
  EXPECT_EQ(offsets(), (std::array{0.0, 0.0, 0.0}));

  {
    auto task_data = Task.Lock();
    task_data.State().TaskPoints[1].AatTargetOffsetRadius = -0.5;
    task_data.State().TaskPoints[2].AatTargetOffsetRadius = 0.5;
    task_data.State().TaskPoints[3].AatTargetLocked = true;
  }
  // The unlocked targets shift by the same amount until the first reaches its limit. From -0.5 and
  // 0.5 that is a shift of 0.5, to 0 and 1, and the answer is their new mean. The locked one stays
  // at 0.
  EXPECT_EQ(AdjustAatTargets(Task, 1), 0.5);
  EXPECT_EQ(offsets(), (std::array{0.0, 1.0, 0.0}));
}

TEST_F(AreaTaskTest, TimeRunsFromTheStartAndSetsTheSpeedsNeeded) {
  // The start and the finish are no areas, so what radius they keep widens nothing.
  {
    auto task_data = Task.Lock();
    task_data.State().TaskPoints[0].AatCircleRadius = task_data.State().TaskPoints[2].AatCircleRadius = 5000;
  }
  EditArea([](TaskPoint& area) { area.AatTargetOffsetRadius = 0.5; });
  Task.RecalculateTask();
  ScriptedFlight flight = Launch(At(0, -2));
  EXPECT_EQ(Derived().AatTimeRemaining, 3600);
  // The near edge of the circle saves 10 km on each leg and the far edge adds as much. The 2 km to
  // the start come on top.
  EXPECT_NEAR(Derived().AatMinDistance, 2000 + 30'000 - 20'000 + 30'000, 100);
  EXPECT_NEAR(Derived().AatMaxDistance, 2000 + 30'000 + 20'000 + 30'000, 100);

  FlyThrough(flight, {At(0, 18)});
  const DerivedData derived = Derived();
  // The 18 km since the start took 600 s at 30 m/s, which leaves 3000 of the 3600. The launch
  // before the start costs no task time.
  EXPECT_NEAR(derived.AatTimeRemaining, 3000, 2);
  EXPECT_NEAR(derived.AatMinDistance, 2000 + 20'000, 20);
  EXPECT_NEAR(derived.AatMaxDistance, 22'000 + 40'000, 20);
  EXPECT_NEAR(derived.AatTargetDistance, 17'000 + 35'000, 20);
  EXPECT_NEAR(derived.AatMaxSpeed, (22'000 + 40'000) / 3000.0, 0.03);
  // Measured to the target at 35 km, not to the centre of the area at 30.
  EXPECT_NEAR(derived.WaypointDistance, 17'000, 20);
}

TEST_F(AreaTaskTest, ScoresTheFurthestPointsInACircleAndASector) {
  {
    auto task_data = Task.Lock();
    // The new waypoint goes in at the active point, so this puts it between the area and the
    // finish.
    task_data.State().ActiveTaskPoint = 2;
  }
  Task.InsertTaskWaypoint(AddWaypoint("Sector", At(30, 30)));
  {
    auto task_data = Task.Lock();
    task_data.State().TaskPoints[2] = {task_data.State().TaskPoints[2].Index, AreaShape::Sector, 0, 15'000, 0, 90};
    task_data.State().ActiveTaskPoint = 0;
  }
  Task.RecalculateTask();

  ScriptedFlight flight = Launch(At(0, -1));
  // The last of these lies 6.1 km from the sector's centre, but slightly west of its northern
  // radial. The next flight's first point, 10 km east and 8 north of the centre, is inside.
  FlyThrough(flight, {At(0, 0.1), At(-4, 36), At(29, 36)});
  {
    const auto task_data = Task.Lock();
    EXPECT_EQ(task_data.State().ActiveTaskPoint, 2) << "within the sector's radius, but not between its radials";
  }
  FlyThrough(flight, {At(40, 38), At(0, 0), At(-0.1, -0.1)});

  // Samples lie up to 500 m apart, so each turn may be scored up to 250 m short, on both its legs.
  const double flown = 1000 * (std::hypot(4, 36) + std::hypot(44, 2) + std::hypot(40, 38));
  EXPECT_TRUE(Derived().ValidFinish);
  EXPECT_NEAR(Derived().TaskDistanceCovered, flown - 450, 550);
  {
    const auto task_data = Task.Lock();
    EXPECT_TRUE(IsNear(task_data.State().TaskPoints[2].AatTarget, At(40, 38), 300));
  }
}

TEST_F(AreaTaskTest, TheActiveTargetKeepsTheTaskLengthUntilItIsOvertaken) {
  Settings.AutoAdvance = AdvanceMode::Arm;
  Task.AdvanceArmed = true;
  ScriptedFlight flight = Launch(At(0, -1));
  FlyThrough(flight, {At(0, 22), At(4, 27)});
  // The target keeps its 30 km from the start and swings onto the bearing of the glider.
  EXPECT_NEAR(ComputeDistance(At(0, 0), Area().AatTarget), 30'000, 30);
  EXPECT_NEAR(ComputeBearing(At(0, 0), Area().AatTarget), ToDegrees(std::atan2(4, 27)), 0.1);

  const GeoPoint target = Area().AatTarget;
  // Recalculating places the target from its offsets again, so stale offsets would throw it back.
  Task.RecalculateTask();
  EXPECT_TRUE(IsNear(Area().AatTarget, target, 30)) << "the offsets have followed the target";

  EditArea([](TaskPoint& area) { area.AatTargetLocked = true; });
  // At 28 km the glider is still short of the locked target, which holds. At 34 km it has passed
  // it, so the lock is released and the target goes just ahead.
  FlyThrough(flight, {At(0, 28)});
  EXPECT_TRUE(IsNear(Area().AatTarget, target, 30));
  FlyThrough(flight, {At(0, 34)});
  EXPECT_FALSE(Area().AatTargetLocked);
  EXPECT_TRUE(IsNear(Area().AatTarget, At(0, 34.05), 80));
}

TEST_F(AreaTaskTest, ThinningKeepsTheFurthestSampleAndTheShapeOfThePath) {
  ScriptedFlight flight = Launch(At(0, -1));
  FlyThrough(flight, {At(0, 38), At(0, 30), At(3, 30)});
  {
    const auto task_data = Task.Lock();
    EXPECT_EQ(task_data.Sampler().SampleSpacing(1), 625);
    EXPECT_GT(task_data.Sampler().SampleCount(1), 25);
  }
  EXPECT_TRUE(IsNear(Area().AatTarget, At(0, 38), 300));

  FlyThrough(flight, {At(8, 30), At(-8, 30), At(8, 28), At(-8, 28), At(0, 10)});
  {
    const auto task_data = Task.Lock();
    EXPECT_LT(task_data.Sampler().SampleCount(1), 50);
  }
  // The area is scored at its furthest point, 38 km out. The way home counts only as far as 10 km
  // from the finish, hence 28.
  EXPECT_NEAR(Derived().TaskDistanceCovered, 38'000 + 28'000, 550);
}

}  // namespace
}  // namespace orvane
