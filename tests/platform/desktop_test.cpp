#include "platform/desktop.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <utility>

#include "platform/edit_box.h"
#include "platform/widgets.h"
#include "support/ui_driver.h"

namespace orvane {
namespace {

constexpr Colour kRed{255, 0, 0};
constexpr Colour kGreen{0, 255, 0};
constexpr Colour kBlue{0, 0, 255};

/// A window of one colour that notes what happens to it.
class Probe : public Window {
 public:
  Probe(Window& parent, Rect bounds, std::string name, std::string& log, Colour colour = kRed)
      : Window(parent, bounds), name_(std::move(name)), log_(log), colour_(colour) {}

  int TimesPainted = 0;
  bool TakesKeys = true;
  /// Runs on a key, a press or a tick.
  std::function<void()> Reaction;

 private:
  void OnPaint(Canvas& canvas) override {
    ++TimesPainted;
    canvas.Fill(ClientRect().Grown(1000), colour_);
  }
  void OnTimer() override { React("tick"); }
  bool OnKeyDown(KeyCode) override {
    const bool taken = TakesKeys;
    React("down");
    return taken;
  }
  bool OnKeyUp(KeyCode) override {
    Note("up");
    return TakesKeys;
  }
  void OnMouseDown(Point point) override { React(fmt::format("press({},{})", point.X, point.Y)); }
  void OnMouseUp(Point point) override { Note(fmt::format("release({},{})", point.X, point.Y)); }
  void OnDoubleClick(Point) override { Note("double"); }

  void Note(const std::string& what) { log_ += name_ + '.' + what + ' '; }
  void React(const std::string& what) {
    Note(what);
    if (const auto reaction = Reaction) reaction();
  }

  std::string name_;
  std::string& log_;
  Colour colour_;
};

class DesktopTest : public testing::Test {
 protected:
  void TearDown() override { ui.Terminate(); }

  std::string TakeLog() { return std::exchange(log, {}); }

  /// Shows a dialog until it gets a key or a press, and notes how it ended.
  void ShowDialog(const std::string& name, Rect bounds = {50, 50, 100, 100}) {
    Probe dialog(ui.Root(), bounds, name, log, kBlue);
    bool done = false;
    dialog.Reaction = [&] { done = true; };
    dialog.SetFocus();
    const bool finished = desktop.RunModal(dialog, [&] { return done; });
    log += name + (finished ? ".done " : ".unwound ");
  }

  ManualClock clock;
  TestDesktop ui{clock, {200, 200}};
  Desktop& desktop = ui.GetDesktop();
  std::string log;
  Probe map{ui.Root(), {0, 0, 200, 200}, "map", log};
};

TEST_F(DesktopTest, WindowsCoverEachOtherInOrderAndAreCutOffByTheirParents) {
  auto panel = std::make_unique<Probe>(ui.Root(), Rect{20, 20, 120, 120}, "panel", log, kGreen);
  Probe child(*panel, {90, 90, 150, 150}, "child", log, kBlue);
  Bitmap shot = ui.Screenshot();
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
  ui.Advance(1499);
  EXPECT_EQ(TakeLog(), "map.tick slow.tick map.tick slow.tick ");
  slow.StopTimer();

  clock.Advance(2200);
  ui.Advance(300);
  EXPECT_EQ(TakeLog(), "map.tick ") << "missed ticks are not made up for";

  map.Reaction = [&] {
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

TEST(DesktopThreads, LastPictureOfAWorkerIsAlwaysShown) {
  ManualClock clock;
  OffScreen screen;
  Desktop desktop(screen, clock, {20, 20});
  PictureWindow window(desktop.Root(), {0, 0, 20, 20});
  std::thread worker([&] {
    for (int frame = 0; frame < 200; ++frame) {
      const Colour colour = Colour::FromRgb(frame);
      window.Present(Bitmap({20, 20}, kGreen));
      window.Present(Bitmap({20, 20}, colour));
      while (screen.Look().Picture.Count(colour) != 400) std::this_thread::yield();
    }
    desktop.RequestTermination();
  });
  desktop.Run();
  worker.join();
  EXPECT_EQ(screen.Look().Picture.At({}), Colour::FromRgb(199));
}

class EditBoxTest : public DesktopTest {
 protected:
  Font font{{.Height = 20, .FixedPitch = true}};
  int letter = font.Width("m");
};

TEST_F(EditBoxTest, EditsWholeCharactersAndPassesOnOtherKeys) {
  EditBox box(map, {0, 0, 200, 30}, font);
  box.SetText("old");
  box.SetFocus();
  box.SelectAll();
  ui.Type("Zür€ch");
  for (const KeyCode key : {kKeyLeft, kKeyLeft, kKeyBackspace}) ui.KeyDown(key);
  ui.Type("i");
  EXPECT_EQ(box.Text(), "Zürich");
  for (const KeyCode key : {kKeyHome, kKeyBackspace, kKeyRight, kKeyDelete, kKeyEnd, kKeyDelete}) ui.KeyDown(key);
  EXPECT_EQ(box.Text(), "Zrich");
  ui.Drag({3 + letter, 15}, {3 + 4 * letter, 100});
  ui.Type("-");
  EXPECT_EQ(box.Text(), "Z-h");
  EXPECT_EQ(TakeLog(), "");

  box.SetReadOnly(true);
  ui.Type("x");
  for (const KeyCode key : {kKeyBackspace, kKeyReturn, kKeyDown}) ui.KeyDown(key);
  EXPECT_EQ(box.Text(), "Z-h");
  EXPECT_EQ(TakeLog(), "map.down map.down ");
}

TEST_F(EditBoxTest, ScrollsToKeepTheCaretInView) {
  EditBox line(map, {0, 0, 6 + 4 * letter, 30}, font);
  line.SetFocus();
  ui.Type("abcdefgh");
  ui.Tap({3, 15});
  ui.Type("-");
  EXPECT_EQ(line.Text(), "abcd-efgh");

  EditBox page(map, {0, 50, 10 + 6 * letter, 96}, font, EditBox::Lines::Multiple);
  page.SetText("one two three\r\nfour");
  page.SetFocus();
  for (const KeyCode key : {kKeyPageDown, kKeyDown, kKeyDown}) ui.KeyDown(key);
  ui.Tap({3, 60});
  ui.KeyDown(kKeyEnd);
  ui.KeyDown(kKeyDelete);
  EXPECT_EQ(page.Text(), "one two threefour");
}

}  // namespace
}  // namespace orvane
