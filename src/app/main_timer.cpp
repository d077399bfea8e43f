/*
 * Does the half-second work of the main thread. A tick first does what live flight, replay and
 * simulator share, then takes one of two branches, which step the replay and, where no GPS
 * delivers, make up a fix and wake the calculations. The tick count spaces out what is due less
 * often. The made-up fixes are written under the flight lock.
 */
#include "app/main_timer.h"

#include <utility>

#include "app/layers.h"
#include "app/made_up_fix.h"
#include "platform/memory.h"

namespace orvane {
namespace {

// At two ticks a second, once a minute.
constexpr int kHeapCompactTicks = 120;

}  // namespace

void MainTimer::Tick() {
  TimerTickCommon();
  // Counted after the common part, which so sees -1 on the first tick while the branch sees 0; the
  // heap is first compacted on the second tick.
  ++timer_ticks_;
  if (layers_.Core.State.IsSimulator) {
    SimulatorTimerTick();
  } else {
    TimerTick();
  }
}

void MainTimer::TimerTickCommon() {
  Core& core = layers_.Core;

  if (core.State.IsRunning()) {
    layers_.Ui.Input.ProcessQueuedEvents();
    layers_.Dialogs.AirspaceWarnings.ShowAirspaceWarningDialog(false);
    layers_.Display.Radar.UpdateFLARMGaugeVisibility();
  }
  CountTimeouts();

  // The flag is taken only while the map is being drawn, so a refresh asked for at other times
  // stays pending.
  if (core.State.IsMapDrawingActive() && core.State.InfoBoxRefreshPending.Exchange(false)) {
    layers_.Display.Boxes.DisplayInfoBoxes();
  }
  layers_.Display.Messages.RenderMessages();
  core.SettingsWriter.WriteWhenDue();
  if (timer_ticks_ % kHeapCompactTicks == 0) CompactHeap();
}

void MainTimer::CountTimeouts() {
  UserActivity& activity = layers_.Core.Activity;
  InfoBoxes& boxes = layers_.Display.Boxes;
  if (boxes.FocusedBox() && activity.CountInfoBoxFocusTick()) boxes.FocusMapWindow();

  // The menu tick is counted before the test for pan mode, so its time runs on while panning.
  if (!activity.CountMenuTick() || layers_.Display.Map.View.IsPanMode()) return;
  // A box keeps the keys for as long as it shows its frame.
  layers_.Ui.Input.SetInputMode(boxes.FocusedBox() ? InfoBoxes::kInputMode : InputBindings::kDefaultMode);
}

void MainTimer::TimerTick() {
  Instruments& instruments = layers_.Instruments;
  if (timer_ticks_ % 2 == 0) instruments.Devices.SendVarioSettings();

  instruments.Replay.StepReplay();
  if (StandInForGps()) return;
  if (timer_ticks_ % GpsLinkWatch::kTicksPerCheck == 0 && instruments.GpsWatch.Check()) {
    layers_.Display.Map.Window.ShowMainWindowAndRedraw();
  }
}

bool MainTimer::StandInForGps() {
  Core& core = layers_.Core;
  auto flight = core.Flight.Lock();
  if (!core.State.IsReplayRunning) return false;

  core.State.GpsDataReceived = true;
  core.State.GpsConnected = true;
  PretendFix(flight.Sensor());
  // The calculations take every second that the replay passed, however many a tick passes.
  if (layers_.Instruments.Replay.HasReplayedSeconds()) core.Triggers.NewFixAvailable.Raise();
  return true;
}

void MainTimer::SimulatorTimerTick() {
  Core& core = layers_.Core;
  core.State.GpsDataReceived = true;
  core.State.GpsConnected = true;

  layers_.Instruments.Replay.StepReplay();
  // MoveSimulatedGlider flies a whole second, so every other tick ends here: counts 0, 2 and 4
  // return, 1, 3 and 5 move the glider.
  if (timer_ticks_ % 2 == 0) return;
  if (core.State.IsReplayRunning) {
    {
      auto flight = core.Flight.Lock();
      PretendFix(flight.Sensor());
    }
  } else {
    {
      // The lock ends with the block, before the calculations are woken.
      auto flight = core.Flight.Lock();
      MoveSimulatedGlider(flight.Sensor());
    }
  }
  core.Triggers.NewFixAvailable.Raise();
  layers_.Instruments.Devices.SendVarioSettings();
}

}  // namespace orvane
