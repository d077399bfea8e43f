#pragma once

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "platform/canvas.h"
#include "platform/window.h"
#include "support/ui_driver.h"

namespace orvane {

/// A window of one colour that notes what happens to it.
class Probe : public Window {
 public:
  Probe(Window& parent, Rect bounds, std::string name, std::string& log, Colour colour = {255, 0, 0})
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

/// A desktop of 200 x 200 covered by the probe "map", and the log that the probes write.
class DesktopTest : public testing::Test {
 protected:
  void TearDown() override { ui.Terminate(); }

  std::string TakeLog() { return std::exchange(log, {}); }

  /// Shows a dialog until it gets a key or a press, and notes how it ended.
  void ShowDialog(const std::string& name, Rect bounds = {50, 50, 100, 100}) {
    Probe dialog(ui.Root(), bounds, name, log, {0, 0, 255});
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

}  // namespace orvane
