#pragma once

#include <cstdint>

namespace orvane {

struct Layers;

/// What the main thread does twice a second. A tick may open a dialog, under which further ticks run.
class MainTimer {
 public:
  explicit MainTimer(Layers& layers) : layers_(layers) {}

  void Tick();

 private:
  void TimerTickCommon();
  void CountTimeouts();
  void TimerTick();
  /// Does for a replayed fix what the GPS does for its own. False when no replay runs.
  bool StandInForGps();
  void SimulatorTimerTick();

  Layers& layers_;
  std::int64_t timer_ticks_ = -1;
};

}  // namespace orvane
