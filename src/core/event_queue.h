#pragma once

#include <mutex>
#include <vector>

#include "platform/lock_order.h"

namespace orvane {

enum class GlideComputerEvent {
  AirspaceEnter,
  AirspaceLeave,
  CommPortRestart,
  FlarmNoTraffic,
  FlarmTraffic,
  FlightModeClimb,
  FlightModeCruise,
  FlightModeFinalGlide,
  FlightModeFinalGlideTerrain,
  FlightModeFinalGlideAbove,
  FlightModeFinalGlideBelow,
  GpsConnectionWait,
  GpsFixWait,
  HeightMax,
  Landing,
  StartupReal,
  StartupSimulator,
  Takeoff,
  TaskNextWaypoint,
  TaskStart,
  TaskFinish,
  TeamPositionReached,
  ArmReady,
};
inline constexpr int kGlideComputerEventCount = static_cast<int>(GlideComputerEvent::ArmReady) + 1;

/// A switch of an instrument has moved. The number is the switch's bit, plus 32 for an output, plus 64 for "up".
enum class NmeaEvent : int {};
inline constexpr int kNmeaEventCount = 132;

/// Events on their way from any thread to the input-event engine on the main thread.
class EventQueue {
 public:
  /// Of each kind; an event that finds its queue full is dropped.
  static constexpr std::size_t kCapacity = 10;

  struct Events {
    std::vector<GlideComputerEvent> GlideComputer;
    std::vector<NmeaEvent> Nmea;
  };

  void QueueGlideComputerEvent(GlideComputerEvent event);
  void QueueNmeaEvent(NmeaEvent event);

  /// Empties both queues; oldest first.
  Events Take();

 private:
  PrivateMutex mutex_{"event queue"};
  Events events_ GUARDED_BY(mutex_);
};

}  // namespace orvane
