/*
 * Drives a desktop through the fixture's ui, which sends input, moves time on and takes
 * screenshots. The tests count pixels by colour, or compare the log to which all probe windows
 * append. TakeLog also empties that log, so each check sees only what happened since the one
 * before. The red map fills the whole 200 x 200 screen behind the windows that a test adds.
 */
#include "platform/desktop.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/canvas.h"
#include "support/window_probe.h"

namespace orvane {
namespace {

constexpr Colour kRed{255, 0, 0};
constexpr Colour kGreen{0, 255, 0};
constexpr Colour kBlue{0, 0, 255};

TEST_F(DesktopTest, WindowsCoverEachOtherInOrderAndAreCutOffByTheirParents) {
  auto panel = std::make_unique<Probe>(ui.Root(), Rect{20, 20, 120, 120}, "panel", log, kGreen);
  Probe child(*panel, {90, 90, 150, 150}, "child", log, kBlue);
  Bitmap shot = ui.Screenshot();
  // The child starts at (90, 90) inside a panel of 100 x 100, so only 10 x 10 of its pixels are
  // visible.
  EXPECT_EQ(shot.Count(kBlue), 100);
  EXPECT_EQ(shot.Count(kGreen), 9900);

  panel->SetBounds({0, 0, 100, 110});
  shot = ui.Screenshot();
  EXPECT_EQ(shot.Count(kBlue, {90, 90, 100, 110}), 200);
  EXPECT_EQ(shot.Count(kRed), 40000 - 11000);

  panel->SendToBack();
  EXPECT_EQ(ui.Screenshot().Count(kRed), 40000);
  map.SetVisible(false);
  EXPECT_EQ(ui.Screenshot().Count(kGreen), 10800);
  // The child object outlives its parent here, and must then count as not shown.
  panel.reset();
  EXPECT_EQ(ui.Screenshot().Count(kWhite), 40000);
  EXPECT_FALSE(child.IsShown());
}

TEST_F(DesktopTest, RepaintingAWindowLeavesThoseInFrontAlone) {
  Probe box(ui.Root(), {20, 20, 60, 60}, "box", log, kGreen);
  ui.Settle();
  map.Invalidate();
  map.Invalidate();
  const int before = map.TimesPainted;
  EXPECT_EQ(ui.Screenshot().Count(kGreen), 1600);
  // Two invalidations before a paint make one repaint, and the box in front keeps its pixels
  // without being painted again.
  EXPECT_EQ(map.TimesPainted, before + 1);
  EXPECT_EQ(box.TimesPainted, 1);
}

TEST_F(DesktopTest, PaintingThatInvalidatesItselfDoesNotHangTheLoop) {
  struct Restless : Window {
    using Window::Window;
    void OnPaint(Canvas& canvas) override {
      canvas.Clear(kBlue);
      Invalidate();
    }
  } restless(ui.Root(), {0, 0, 10, 10});
  EXPECT_EQ(ui.Screenshot().Count(kBlue), 100);
}

TEST_F(DesktopTest, MouseGoesToTheFrontWindowUnlessCaptured) {
  Probe panel(ui.Root(), {20, 20, 120, 120}, "panel", log);
  Probe button(panel, {10, 10, 40, 40}, "button", log);
  ui.Drag({35, 36}, {150, 150});
  // Positions are relative to the window that gets the event: the button's corner is at (30, 30)
  // on the screen, so (35, 36) becomes (5, 6). With the mouse captured they may be negative, as
  // below.
  EXPECT_EQ(TakeLog(), "button.press(5,6) map.release(150,150) ");

  button.Reaction = [&] { button.CaptureMouse(); };
  ui.Drag({35, 36}, {10, 10});
  EXPECT_EQ(TakeLog(), "button.press(5,6) button.release(-20,-20) ");

  panel.SetVisible(false);
  ui.DoubleTap({35, 36});
  EXPECT_EQ(TakeLog(), "map.press(35,36) map.release(35,36) map.double map.release(35,36) ");
}

TEST_F(DesktopTest, SecondClickOnAWindowThatTheFirstUncoveredIsASingleOne) {
  auto cover = std::make_unique<Probe>(ui.Root(), Rect{0, 0, 50, 50}, "cover", log);
  // The window is destroyed from inside its own handler, so nothing may touch it once the reaction
  // returns.
  cover->Reaction = [&] { cover.reset(); };
  ui.DoubleTap({5, 5});
  EXPECT_EQ(TakeLog(), "cover.press(5,5) map.release(5,5) map.press(5,5) map.release(5,5) ");
}

TEST_F(DesktopTest, KeysClimbFromTheFocusUntilTakenAndSurviveItsDestruction) {
  auto field = std::make_unique<Probe>(map, Rect{0, 0, 10, 10}, "field", log);
  field->TakesKeys = false;
  field->SetFocus();
  ui.Press('A');
  EXPECT_EQ(TakeLog(), "field.down map.down field.up map.up ");

  // With the field gone, neither the rest of this key press nor its release may climb to the map.
  field->Reaction = [&] { field.reset(); };
  ui.Press('A');
  EXPECT_EQ(TakeLog(), "field.down ");
  EXPECT_EQ(desktop.FocusedWindow(), nullptr);
}

TEST_F(DesktopTest, DialogGetsAllInputAndTheKeyThatClosesItGoesNoFurther) {
  map.SetFocus();
  ui.Run([&] { ShowDialog("dialog"); });
  ui.Tap({10, 10});
  EXPECT_EQ(TakeLog(), "");
  EXPECT_EQ(ui.Screenshot().Count(kBlue), 2500);

  map.SetFocus();  // As the time-out of a focused infobox does.
  ui.KeyDown(kKeyReturn);
  // The dialog is already closed, but the repeat and the release belong to the key press that
  // closed it and must not reach the map.
  ui.Send({ScreenEvent::Kind::KeyRepeat, kKeyReturn});
  ui.KeyUp(kKeyReturn);
  EXPECT_EQ(TakeLog(), "dialog.down dialog.done ");
  EXPECT_EQ(ui.Screenshot().Count(kBlue), 0);

  ui.Press(kKeyReturn);
  EXPECT_EQ(TakeLog(), "map.down map.up ");
}

TEST_F(DesktopTest, TerminationUnwindsNestedDialogsInnermostFirst) {
  desktop.OnCloseRequest = [&] { ShowDialog("question"); };
  ui.Run([&] {
    // The question runs inside this call and so ends before it. The next dialog is opened only
    // after termination has begun, and must end at once instead of waiting for input.
    ShowDialog("first");
    ShowDialog("next");
  });
  ui.RequestClose();
  ui.Press(kKeyEscape);
  EXPECT_EQ(TakeLog(), "question.down question.done ");

  ui.RequestClose();
  ui.Terminate();
  EXPECT_EQ(TakeLog(), "question.unwound first.unwound next.unwound ");
}

TEST_F(DesktopTest, TimersKeepTheirBeatAndRunUnderADialogThatOneOfThemOpened) {
  Probe slow(ui.Root(), {}, "slow", log);
  map.StartTimer(500);
  slow.StartTimer(700);
  // Ticks fall at 500, 700, 1000 and 1400; the one at 1500 is a millisecond away.
  ui.Advance(1499);
  EXPECT_EQ(TakeLog(), "map.tick slow.tick map.tick slow.tick ");
  slow.StopTimer();

  // Only the clock jumps, to 3699, so several beats pass unseen. They yield one tick, and the next
  // is due at 4000, just after the 3999 reached here.
  clock.Advance(2200);
  ui.Advance(300);
  EXPECT_EQ(TakeLog(), "map.tick ") << "missed ticks are not made up for";

  map.Reaction = [&] {
    // Cleared first, or the ticks that arrive under the dialog would open more of them.
    map.Reaction = nullptr;
    ShowDialog("dialog");
  };
  ui.Advance(1001);
  ui.Tap({60, 60});
  EXPECT_EQ(TakeLog(), "map.tick map.tick map.tick dialog.press(10,10) dialog.done map.release(60,60) ");
}

TEST_F(DesktopTest, TaskForADestroyedWindowIsDropped) {
  auto window = std::make_unique<Window>(map, Rect{});
  window->Post([&] { log += "dropped "; });
  map.Post([&] { log += "first "; });
  desktop.Post([&] { log += "second "; });
  window.reset();
  ui.Settle();
  EXPECT_EQ(log, "first second ");
}

}  // namespace
}  // namespace orvane
