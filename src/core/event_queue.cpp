/*
 * Gathers events from any thread under one mutex until Take hands them over.
 */
#include "core/event_queue.h"

#include <utility>

namespace orvane {

void EventQueue::QueueGlideComputerEvent(GlideComputerEvent event) {
  const ScopedLock guard(mutex_);
  // A full queue keeps its ten oldest events and drops the new one.
  if (events_.GlideComputer.size() < kCapacity) events_.GlideComputer.push_back(event);
}

void EventQueue::QueueNmeaEvent(NmeaEvent event) {
  const ScopedLock guard(mutex_);
  if (events_.Nmea.size() < kCapacity) events_.Nmea.push_back(event);
}

EventQueue::Events EventQueue::Take() {
  const ScopedLock guard(mutex_);
  return std::exchange(events_, {});
}

}  // namespace orvane
