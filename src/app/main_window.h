#pragma once

#include <functional>

#include "platform/window.h"

namespace orvane {

struct Layers;

/// Deals with what reaches the program's window as a whole: the timer, activation, the request to close, and the keys
/// and double clicks that lead to the menus. It lies behind everything else.
class MainWindow : public Window {
 public:
  MainWindow(Layers& layers, std::function<void()> on_timer);
  ~MainWindow() override;

 private:
  void OnTimer() override { on_timer_(); }
  bool OnKeyUp(KeyCode key) override;
  void OnDoubleClick(Point point) override;
  void OnClose();

  Layers& layers_;
  std::function<void()> on_timer_;
  bool asking_to_quit_ = false;
};

}  // namespace orvane
