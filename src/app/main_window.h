#pragma once

#include <functional>

#include "platform/window.h"

namespace orvane {

struct Layers;

/// Deals with what reaches the program's window as a whole: the timer, activation and the request to close.
/// It shows nothing itself.
class MainWindow : public Window {
 public:
  MainWindow(Layers& layers, std::function<void()> on_timer);
  ~MainWindow() override;

 private:
  void OnTimer() override { on_timer_(); }
  void OnActivated();
  void OnClose();

  Layers& layers_;
  std::function<void()> on_timer_;
  bool asking_to_quit_ = false;
};

}  // namespace orvane
