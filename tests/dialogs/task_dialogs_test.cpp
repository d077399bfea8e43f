/*
 * Works the task dialogs as a pilot would and then checks the stored task and settings, not just
 * the texts shown. A test typically starts the program, sets a task, opens the overview or the
 * calculator by keys, and clicks through whichever dialog is on top. The TaskByHand tests run once
 * by keys alone and once by taps alone. The locks on the task data sit in short blocks that end
 * before the dialogs are used again. Two groups of checks call the summary of the task directly,
 * without a dialog.
 */
#include <cmath>

#include "dialogs/dialogs.h"
#include "dialogs/task/target_dialog.h"
#include "dialogs/task/task_overview_dialog.h"
#include "dialogs/task/task_summary.h"
#include "platform/files.h"
#include "support/pilot_at_home.h"
#include "support/test_task.h"

namespace orvane {
namespace {

using Points = std::vector<int>;
using enum PilotAtHome::Waypoint;

constexpr char kOverviewKeys[] = "116";
constexpr char kCalculatorKeys[] = "16";
constexpr char kTaskList[] = "frmTaskList";
constexpr char kLookup[] = "frmWayPointList";
/// The lookup lists them by name.
enum LookupRow { kBridgeRow, kCastleRow, kHomeRow, kMeadowRow };

/// Circles of 10 km round two turn points.
void SetAreaTask(PilotAtHome& pilot) {
  // The legs are 30 km north, 40 km east and 50 km back, 120 km in all. Several tests below count
  // on these lengths and directions.
  pilot.SetTask({kHome, kCastle, kBridge, kHome});
  Task& task = pilot.Program->Glide.Task;
  {
    auto task_data = task.Lock();
    task_data.State().AatEnabled = true;
    // Only the two turn points get an area. Points 0 and 3 are the start and the finish.
    task_data.State().TaskPoints[1].AatCircleRadius = task_data.State().TaskPoints[2].AatCircleRadius = 10000;
  }
  // The state was written directly, so what is derived from it has to be brought up to date, after
  // the lock is released.
  task.RecalculateTask();
  // The estimates of the calculator depend on this value, and the test of its Cancel button
  // expects to find 2 again.
  pilot.Program->Core.Conditions.MacCready = 2;
}

using TaskByHand = WithEitherHands;
// Each TEST_P below runs twice, and a step that one of the two ways cannot do fails under that
// name.
INSTANTIATE_TEST_SUITE_P(, TaskByHand, testing::Values(Hands::KeysAlone, Hands::TapsAlone),
                         testing::PrintToStringParamName());

TEST_P(TaskByHand, IsBuiltSavedReloadedAndDeclared) {
  // Scripts the logger's side of the declaration before the program starts to talk to it.
  Program.UnitA.Chatter("IO Mode.\rOK\r").IgnoreTheRest();
  Start("DeviceA=\"EW Logger\"");
  Open(kOverviewKeys);
  Click("Clear");
  Click("Yes");
  ASSERT_EQ(TaskPoints(), Points{});

  // The row for adding comes after the last point, so its index equals the number of points and
  // grows with each round. Entering it opens the lookup, and choosing there leads on to the new
  // point's own dialog, which Close leaves.
  for (int point = 0; const int row : {kHomeRow, kCastleRow, kBridgeRow}) {
    EnterItem(kTaskList, point++);
    EnterItem(kLookup, row);
    Click("Close");
  }
  EnterItem(kTaskList, 3);
  // Closes the lookup and not the point, which is then filled with the start.
  Click("Close");
  EXPECT_EQ(Dialog().Title(), "Finish: Home") << "without a choice the task returns to its start";
  Click("Close");
  const Points triangle{kHome, kCastle, kBridge, kHome};
  ASSERT_EQ(TaskPoints(), triangle);

  Click("Advanced..");
  Click("Save");
  // Accepts the name on offer; the text entry ends with a different action for keys than for taps.
  GetParam() == Hands::KeysAlone ? Dialog().Press(kKeyReturn) : Dialog().Tap("Close");
  EXPECT_EQ(Dialog().Text("prpFile"), "0.tsk");
  // The name is taken now, by the file just written, so a second save has to ask first.
  Click("Save");
  EXPECT_EQ(Dialog().Message(), "Task file already exists: '0.tsk'");
  Click("No");

  // Empties the task in memory, so that what Load brings back can only come from the file.
  Click("Clear");
  Click("Yes");
  Click("Load");
  EXPECT_EQ(TaskPoints(), triangle);

  Click("Declare");
  Click("Yes");
  EXPECT_EQ(Dialog().Message(), "Task Declared!");
  EXPECT_NE(Program.UnitA.TakeHeard().find("#STP02427269"), std::string::npos) << "point 2 is Bri(dge)";
  Click("OK");

  EnterItem(kTaskList, 1);
  // A declared task is not to drift from what the logger holds unnoticed, so the change waits for
  // an answer and No keeps the point.
  Click("Remove");
  EXPECT_EQ(Dialog().Message(), "OK to invalidate declaration?");
  Click("No");
  EXPECT_EQ(TaskPoints(), triangle);
}

TEST_P(TaskByHand, HasItsAreaTargetMovedWithTheMapInSight) {
  Start();
  SetAreaTask(*this);
  const Task& task = Program->Glide.Task;
  Open(kOverviewKeys);
  // Kept so that the overview can be checked later, when other dialogs lie over it.
  const WndForm& overview = Dialog().Form();
  Click("Advanced..");
  Click("Calc");
  Click("Target");
  EXPECT_FALSE(overview.IsVisible());
  EXPECT_TRUE(Program->Display.Map.View.IsTargetPanMode());
  EXPECT_FALSE(Dialog().Shows("prpRange")) << "the start has no area";

  Step("prpTaskPoint", 1);
  // A step of range is 5 % of the radius, so ten steps give half of 10 km. A step of the radial is
  // 5°, so two steps back give -10°.
  Step("prpRange", 10);
  Step("prpRadial", -2);
  const DistanceBearing offset =
      ComputeDistanceBearing(task.WaypointAt(1)->Position, CopyState(task).TaskPoints[1].AatTarget);
  EXPECT_NEAR(offset.Distance, 5000, 1);
  EXPECT_NEAR(offset.Bearing, 315 - 10, 0.1) << "the outside of a turn from north to east, less the radial";

  Click("OK");
  EXPECT_FALSE(Program->Display.Map.View.IsTargetPanMode());
  EXPECT_EQ(Dialog().Focused(), "Target");
  // One target lies at 50 % and the other still at 0.
  EXPECT_EQ(Dialog().Text("prpRange"), "25%") << "the mean of the two areas";
  Click("Target");
  // The target dialog opens again at the point last looked at, not at the start.
  EXPECT_EQ(Dialog().Form().Field("prpTaskPoint").GetAsString(), "1 castle");
}

struct TaskDialogs : PilotAtHome, testing::Test {};

TEST_F(TaskDialogs, ARowThatWasNotTouchedChangesNothing) {
  // In nautical miles the start radius of 3000 m shows as 1.6, which is 2963 m. Storing the
  // rounded text would therefore show up as a change.
  Start("Distance=1\nStartRadius=3000\nFinishRadius=1234");
  SetAreaTask(*this);
  Task& task = Program->Glide.Task;
  {
    auto task_data = task.Lock();
    // Lies between the steps of its row, as does the radial below, so a value written back from
    // the row would differ.
    task_data.State().TaskPoints[1].AatTargetOffsetRadius = 0.123;
    task_data.State().TaskPoints[1].AatStartRadial = 10.4;
  }
  task.RecalculateTask();

  Open(kOverviewKeys);
  EnterItem(kTaskList, 1);
  // Goes to the other sector type and back. The circle's radius must survive the detour.
  Step("prpAATType", 1);
  Step("prpAATType", -1);
  Click("Close");
  {
    const auto task_data = task.Lock();
    EXPECT_EQ(task_data.State().TaskPoints[1].AatCircleRadius, 10000);
    EXPECT_EQ(task_data.State().TaskPoints[1].AatTargetOffsetRadius, 0.123);
    EXPECT_EQ(task_data.State().TaskPoints[1].AatStartRadial, 10.4);
  }

  EnterItem(kTaskList, 0);
  EXPECT_EQ(Dialog().Text("prpTaskStartRadius"), "1.6 nm");
  Step("prpTaskStartRadius", 5);
  // Back at the text it began with, the row counts as untouched, and leaving it must not store 1.6
  // nm.
  Step("prpTaskStartRadius", -5);
  Dialog().FocusByKeys("prpAutoAdvance");
  Click("Close");
  EXPECT_EQ(Program->Core.Settings.StartRadius, 3000);

  EnterItem(kTaskList, 0);
  // A real change this time: 2 nm are 3704 m. The finish radius beside it has to stay exactly
  // 1234.
  Dialog().Enter("prpTaskStartRadius", "2");
  // The area task was on, so one step turns it off, and the rows for it give way to those of a
  // plain task.
  Step("prpAATEnabled", 1);
  EXPECT_TRUE(Dialog().Shows("Sector type") && !Dialog().Shows("AAT min time"));
  Click("Close");
  EXPECT_NEAR(Program->Core.Settings.StartRadius, 3704, 1);
  EXPECT_EQ(Program->Core.Settings.FinishRadius, 1234);
  {
    const auto task_data = task.Lock();
    EXPECT_FALSE(task_data.State().AatEnabled);
  }
}

TEST_F(TaskDialogs, APointTakesItsChangesAlongWhenItIsMovedOrAnotherIsRemoved) {
  Start();
  SetAreaTask(*this);
  Task& task = Program->Glide.Task;
  Open(kOverviewKeys);
  EnterItem(kTaskList, 1);
  // Two steps of 500 m make 11000 m. The edit has not been closed yet when the point is moved, and
  // must go with castle to place 2.
  Step("prpAATCircleRadius", 2);
  Click("Move down");
  EXPECT_EQ(TaskPoints(), (Points{kHome, kBridge, kCastle, kHome}));
  {
    const auto task_data = task.Lock();
    EXPECT_EQ(task_data.State().TaskPoints[1].AatCircleRadius, 10000);
  }

  {
    auto task_data = task.Lock();
    // Castle is the active point. When Bridge is removed ahead of it, the index has to drop to 1
    // to stay on the same point.
    task_data.State().ActiveTaskPoint = 2;
  }
  EnterItem(kTaskList, 1);
  Click("Remove");
  EXPECT_EQ(TaskPoints(), (Points{kHome, kCastle, kHome}));
  {
    const auto task_data = task.Lock();
    EXPECT_EQ(task_data.State().ActiveTaskPoint, 1);
    EXPECT_EQ(task_data.State().TaskPoints[1].AatCircleRadius, 11000);
  }

  EnterItem(kTaskList, 1);
  Click("Select");
  EnterItem(kLookup, kMeadowRow);
  EXPECT_EQ(Dialog().Title(), "Turnpoint: Meadow");
}

TEST_F(TaskDialogs, TheAddRowLeavesAFullTaskAlone) {
  Start();
  // Ten points fill the task. Waypoints may repeat in it.
  const Points full{0, 1, 2, 3, 0, 1, 2, 3, 0, 1};
  SetTask(full);
  Open(kOverviewKeys);
  // With ten points, row 10 is the one for adding. Entering it must open neither the lookup nor an
  // eleventh point.
  EnterItem(kTaskList, 10);
  EXPECT_EQ(Dialog().Title(), "Task Overview");
  EXPECT_EQ(TaskPoints(), full);
}

TEST_F(TaskDialogs, ASaveThatFailsIsReportedAsSuch) {
  Start();
  // Creates a folder by the name of the file that the dialog will offer, so writing the file
  // fails.
  Program.WriteData("0.tsk/in-the-way", "");
  Open(kOverviewKeys);
  Click("Advanced..");
  Click("Save");
  Click("Close");
  EXPECT_TRUE(Dialog().Message().starts_with("Task could not be saved")) << Dialog().Message();
  Click("OK");
  EXPECT_EQ(Dialog().Text("prpFile"), "");
  Click("Close");
  // Gives a message about success the time to appear, so that its absence means something.
  Program.Advance(500);
  EXPECT_EQ(Program->Display.Messages.Text().find("Task saved"), std::string::npos);
}

TEST_F(TaskDialogs, ATaskNameCannotLeaveTheDataFolder) {
  Start();
  const DataFolder& folder = Program->Core.Folder;
  // Only the part after the last slash of either kind counts, without the spaces around it. If
  // nothing is left, as with "../", the path is empty.
  for (const char* name : {"../x", "..\\x", "/tmp/x", "a/../../x", " x "})
    EXPECT_EQ(TaskPathOfName(folder, name), folder.GetDataPath("x.tsk")) << name;
  EXPECT_EQ(TaskPathOfName(folder, "../"), "");

  // The worst that the keys can spell is "..".
  Open(kOverviewKeys);
  Click("Advanced..");
  Click("Save");
  Dialog().Press(kKeyDown);
  Dialog().Press(kKeyRight);
  Dialog().Press(kKeyUp, 2);
  Dialog().Press(kKeyReturn);
  // The dots are taken as a plain name, and ".." with ".tsk" added is a file inside the folder.
  EXPECT_TRUE(FileExists(folder.GetDataPath("...tsk")));
}

TEST_F(TaskDialogs, AFileThatCannotBeLoadedIsReportedAsSuch) {
  Start();
  Program.WriteData("1.tsk", "not a task");
  Open(kOverviewKeys);
  Click("Advanced..");
  Dialog().Choose("prpFile", "1.tsk");
  Click("Load");
  EXPECT_TRUE(Dialog().Message().starts_with("Task could not be loaded")) << Dialog().Message();
  Click("OK");
}

TEST_F(TaskDialogs, AnEmptyPlaceWithoutHomeOpensAsInvalid) {
  Start();
  SetTask({});
  // With neither a start nor a home there is nothing to fill the new place with when the lookup is
  // closed without a choice.
  Program->Core.Settings.HomeWaypoint = -1;
  Open(kOverviewKeys);
  EnterItem(kTaskList, 0);
  Click("Close");
  EXPECT_EQ(Dialog().Title(), "(invalid)");
  Click("Close");
  EXPECT_EQ(TaskPoints(), Points{});
}

TEST_F(TaskDialogs, TheTargetOfAPointBeyondAGapIsNotReviewed) {
  Start();
  SetTask({kHome, kCastle, kBridge, kHome});
  Task& task = Program->Glide.Task;
  {
    auto task_data = task.Lock();
    // Leaves a hole at place 2, so the task as far as it can be followed ends before point 3.
    task_data.State().TaskPoints[2].Index.reset();
  }
  task.RecalculateTask();
  // As if left over from an earlier visit. The dialog has to fall back to the start and store that
  // too.
  Program->Dialogs.ReviewedTaskPoint = 3;
  Program.Run([&] { ShowTargetDialog(Program->Dialogs); });
  EXPECT_EQ(Dialog().Form().Field("prpTaskPoint").GetAsString(), "0 Home");
  EXPECT_EQ(Program->Dialogs.ReviewedTaskPoint, 0);
  Click("OK");
}

/// A triangle from At(0, 0) north to a second corner and round by a third, with legs of these shares of the length.
std::vector<GeoPoint> Triangle(double length_km, double first, double second, double third) {
  // The shares become the three legs in the order flown.
  const double a = first * length_km, b = second * length_km, c = third * length_km;
  // Places the third corner at distance c from the first and b from the second. For legs of 100 km
  // it lies 50 km north and 86.6 km east. The legs must be able to form a triangle, or the root
  // below is taken of a negative number.
  const double north = (a * a + c * c - b * b) / (2 * a);
  return {At(0, 0), At(0, a), At(std::sqrt(c * c - north * north), north), At(0, 0)};
}

// The cases lie close on both sides of the limits: about 28 % for the shortest leg of a smaller
// task, and 25 % to 45 % for each leg of a large one. The task must also be closed and have
// exactly three legs.
TEST(TaskOverview, CallsATaskFaiOnlyForATriangleThatMeetsTheRule) {
  const struct {
    const char* What;
    std::vector<GeoPoint> Points;
    bool Fai;
  } cases[] = {
      {"43 km, a leg of 27 %", Triangle(43, 0.27, 0.365, 0.365), false},
      {"43 km, the shortest leg 28.5 %", Triangle(43, 0.285, 0.3575, 0.3575), true},
      {"300 km, equal legs", Triangle(300, 1 / 3.0, 1 / 3.0, 1 / 3.0), true},
      {"700 km, a leg of 26 %", Triangle(700, 0.26, 0.30, 0.44), false},
      {"800 km, a leg of 26 %", Triangle(800, 0.26, 0.30, 0.44), true},
      {"800 km, a leg of 24 %", Triangle(800, 0.24, 0.33, 0.43), false},
      {"800 km, a leg of 46 %", Triangle(800, 0.26, 0.28, 0.46), false},
      {"open, three equal legs", {At(0, 0), At(0, 30), At(26, 45), At(52, 30)}, false},
      {"closed, four legs", {At(0, 0), At(0, 30), At(30, 30), At(30, 0), At(0, 0)}, false},
      {"out and return", {At(0, 0), At(0, 30), At(0, 0)}, false},
  };
  for (const auto& row : cases) {
    TestTask pilot;
    std::vector<int> waypoints;
    // A place that comes twice is added twice, so a closed task is one that ends at the same
    // position, not necessarily at the same waypoint.
    for (const GeoPoint place : row.Points) waypoints.push_back(pilot.AddWaypoint("P", place));
    pilot.SetTask(waypoints);
    // The total is the last row, and the mark for the triangle is the end of its distance.
    const std::string total = SummariseTask(pilot.Task, 0, pilot).back().Distance;
    EXPECT_EQ(total.ends_with(" FAI"), row.Fai) << row.What << ": " << total;
  }
}

TEST_F(TaskDialogs, TheOverviewListsTheLegsAndTheirTotal) {
  Start();
  // Puts each row on a line of its own with bars between the columns, so one comparison covers
  // names, distances, bearings and order.
  const auto summary = [&] {
    std::string text;
    for (const TaskSummaryRow& row : SummariseTask(Program->Glide.Task, 131'000, Program->Core))
      text += row.Name + "|" + row.Distance + "|" + row.Bearing + "\n";
    return text;
  };
  SetTask({});
  EXPECT_EQ(summary(), "  (add waypoint)||\n");

  SetTask({kHome, kCastle, kBridge, kHome});
  EXPECT_EQ(summary(),
            "Home|0 km|0°\ncastle|30 km|0°\nBridge|40 km|90°\nHome|50 km|233°\n  (add waypoint)||\n"
            "Total:|120 km|\n")
      << "Its shortest leg is 25 %";

  SetTask({kHome, kCastle, kHome});
  EXPECT_TRUE(summary().ends_with("Total:|60 km|\n")) << "each leg is more than 45 %";

  SetAreaTask(*this);
  {
    auto task_data = Program->Glide.Task.Lock();
    task_data.State().AatTaskLength = 90;
  }
  // For an area task the total shows the minimum time, the distance through the centres and, in
  // brackets, the 131 km handed in above.
  EXPECT_TRUE(summary().ends_with("Total: 90 min|120 (131) km|\n")) << summary();
}

TEST_F(TaskDialogs, AlternateStartsBeginWithTheTasksOwn) {
  Start();
  SetTask({kHome, kCastle});
  Open(kOverviewKeys);
  EnterItem(kTaskList, 0);
  EXPECT_FALSE(Dialog().Shows("EditStartPoints"));
  Step("prpEnableMultipleStartPoints", 1);
  Click("EditStartPoints");
  // Clearing leaves the task's own start in place 0, so row 1 is the next free one.
  Click("Clear");
  EnterItem("frmStartPointList", 1);
  EnterItem(kLookup, kMeadowRow);

  const Task& task = Program->Glide.Task;
  ASSERT_TRUE(task.AlternateStartAt(0) && task.AlternateStartAt(1));
  EXPECT_EQ(task.AlternateStartAt(0)->Name + " " + task.AlternateStartAt(1)->Name, "Home Meadow");
  EXPECT_EQ(task.AlternateStartAt(2), nullptr);
}

TEST_F(TaskDialogs, TheCalculatorFitsTheTaskToItsTimeFromEitherSide) {
  Start();
  SetAreaTask(*this);
  Open(kCalculatorKeys);
  EXPECT_EQ(Dialog().Text("prpDistance"), "120 km");
  // Reads the number behind the row, since the text is rounded.
  const auto minutes = [&] { return Dialog().Form().Field("prpAATEst").GetAsFloat(); };
  const double through_centres = minutes();

  // One limit needs the targets moved outwards from the centres and the other inwards.
  for (const double limit : {through_centres + 10, through_centres - 10}) {
    {
      auto task_data = Program->Glide.Task.Lock();
      // Optimise allows five minutes beyond the minimum time, so the limit is set that much higher
      // than the task length.
      task_data.State().AatTaskLength = limit - 5;
    }
    Click("Optimise");
    EXPECT_LE(minutes(), limit);
    // One step further out has to break the limit; otherwise Optimise could pass by choosing any
    // short task.
    Step("prpRange", 1);
    EXPECT_GT(minutes(), limit) << "it was the longest task that fits";
  }
}

TEST_F(TaskDialogs, TheCalculatorShowsTheRangeThatItSetWhenOpenedAgain) {
  Start();
  SetAreaTask(*this);
  Open(kCalculatorKeys);
  Step("prpRange", 2);
  Click("OK");
  {
    const auto task_data = Program->Glide.Task.Lock();
    // The offset is stored as a share of the radius: two steps of 5 % are 0.1.
    EXPECT_NEAR(task_data.State().TaskPoints[1].AatTargetOffsetRadius, 0.1, 1e-9);
  }
  Open(kCalculatorKeys);
  EXPECT_EQ(Dialog().Text("prpRange"), "10%") << "the mean offset of the targets, not their mean share of the area";
}

TEST_F(TaskDialogs, TheCalculatorsMacCreadyStaysOnlyWithOk) {
  Start();
  SetAreaTask(*this);
  // Cancel comes first, so the OK pass also shows that it began from 2 again: three steps of 0.1
  // lead to 2.3.
  for (const auto& [button, kept] : {std::pair{"Cancel", 2.0}, {"OK", 2.3}}) {
    Open(kCalculatorKeys);
    const std::string slower = Dialog().Text("prpAATEst");
    Step("prpMacCready", 3);
    // The new value is already in use for the estimate while the dialog is open, which is why
    // Cancel has something to undo.
    EXPECT_NE(Dialog().Text("prpAATEst"), slower);
    Click(button);
    EXPECT_NEAR(Program->Core.Conditions.MacCready, kept, 1e-9);
  }
}

}  // namespace
}  // namespace orvane
