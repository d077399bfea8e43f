/*
 * Hooks the main window into the desktop's activation and close requests, and passes its timer on
 * to a callback.
 */
#include "app/main_window.h"

#include <utility>

#include "app/layers.h"

namespace orvane {
namespace {

// MainTimer counts in these half seconds, so another period would change all its intervals.
constexpr int kTimerPeriodMs = 500;

}  // namespace

MainWindow::MainWindow(Layers& layers, std::function<void()> on_timer)
    : Window(layers.Desktop.Root(), {}, false), layers_(layers), on_timer_(std::move(on_timer)) {
  GetDesktop().OnCloseRequest = [this] { OnClose(); };
  GetDesktop().OnActivated = [this] { OnActivated(); };
  StartTimer(kTimerPeriodMs);
}

MainWindow::~MainWindow() {
  // The desktop outlives this window, and both callbacks hold its address.
  GetDesktop().OnCloseRequest = nullptr;
  GetDesktop().OnActivated = nullptr;
}

void MainWindow::OnActivated() {
  InfoBoxes& boxes = layers_.Display.Boxes;
  if (!layers_.Core.State.ProgramRunning || GetDesktop().ModalWindow() || boxes.FocusedBox()) return;
  boxes.FocusMapWindow();
}

void MainWindow::OnClose() {
  // A further request while the question is open is dropped.
  if (std::exchange(asking_to_quit_, true)) return;
  if (layers_.Ui.Questions.Confirm("Quit program?", "Orvane", MessageIcon::Question)) GetDesktop().RequestTermination();
  asking_to_quit_ = false;
}

}  // namespace orvane
