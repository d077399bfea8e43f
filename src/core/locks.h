#pragma once

#include <mutex>

#include "platform/lock_order.h"

namespace orvane {

/// The lock order, stated here and nowhere else. A thread that needs several of these locks takes them from the top
/// down, and so never takes one while it holds one further down. The private lock of any other object (a
/// `PrivateMutex`) comes after all of them, and nothing is called while it is held. Under the flight-data, task-data
/// and terrain locks, which the receivers, the calculations and the map wait for, no file is opened, read, written or
/// decoded; the debug build checks that too.
enum class LockRank {
  FlightData,
  TaskData,
  MapDrawing,
  AirspaceChanges,
  AirspaceWarnings,
  SerialPorts,
  TerrainLoading,
  Terrain,
};

/// A lock that several layers share: plain, or re-entrant where its owner says why it must be. It meets BasicLockable,
/// so it works with std::unique_lock and std::condition_variable_any, and is a capability for the compiler's
/// thread-safety analysis. The debug build checks its order (platform/lock_order.h).
class CAPABILITY("mutex") SharedLock {
 public:
  enum class Reentry { Plain, Reentrant };

  SharedLock(LockRank rank, Reentry reentry) : rank_(rank), reentry_(reentry) {}
  SharedLock(const SharedLock&) = delete;
  SharedLock& operator=(const SharedLock&) = delete;

  void lock() ACQUIRE() {
    lock_order::BeforeTaking(this, static_cast<int>(rank_), NameOf(rank_), reentry_ == Reentry::Reentrant,
                             BarsFileWork(rank_));
    if (reentry_ == Reentry::Plain) {
      plain_.lock();
    } else {
      reentrant_.lock();
    }
  }

  void unlock() RELEASE() {
    lock_order::AfterReleasing(this);
    if (reentry_ == Reentry::Plain) {
      plain_.unlock();
    } else {
      reentrant_.unlock();
    }
  }

 private:
  static const char* NameOf(LockRank rank);
  static bool BarsFileWork(LockRank rank);

  const LockRank rank_;
  const Reentry reentry_;
  std::mutex plain_;
  std::recursive_mutex reentrant_;
};

static_assert(static_cast<int>(LockRank::Terrain) < kPrivateLockRank);

/// A hold on a shared lock, inside the accesses, which the analysis follows as scoped capabilities themselves, and the
/// terrain's reader. Elsewhere take a lock through `ScopedLock` or `UniqueLock` (platform/lock_order.h), which it can
/// see.
using Guard = std::unique_lock<SharedLock>;

/// The locks that several layers share, each held for as long as its guard lives, in the order of `LockRank`. None is
/// held while the program waits for the pilot, for a file or for another thread.
///
/// To the thread-safety analysis, each is known by a name of the class, whatever `Locks` it belongs to: the program
/// has one, though tests make many. So what any object keeps under one of them can be marked with it, and any
/// function that runs under it can require it, as in `GUARDED_BY(Locks::kTaskData)` or
/// `REQUIRES(locks_.TaskDataLock())`, and the marks of two objects agree on which lock they mean.
class Locks {
 public:
  /// `SensorData` and `DerivedData`, which `FlightData::Lock` reaches.
  SharedLock& FlightDataLock() RETURN_CAPABILITY(kFlightData) { return flight_data_; }
  /// The task, which `Task::Lock` reaches, its start points, and the waypoint list in force (`WaypointsInForce`).
  SharedLock& TaskDataLock() RETURN_CAPABILITY(kTaskData) { return task_data_; }
  /// The frame that is being drawn: the topology's layers and markers, and whether drawing is enabled.
  SharedLock& MapDrawingLock() RETURN_CAPABILITY(kMapDrawing) { return map_drawing_; }
  /// The serial ports' queues of output. Nobody holds it while waiting for an instrument.
  SharedLock& SerialPortsLock() RETURN_CAPABILITY(kSerialPorts) { return serial_ports_; }

  // The names by which the analysis knows the locks above. Only it reads them, so they are never defined.
  static SharedLock kFlightData;
  static SharedLock kTaskData;
  static SharedLock kMapDrawing;
  static SharedLock kSerialPorts;

 private:
  SharedLock flight_data_{LockRank::FlightData, SharedLock::Reentry::Plain};
  /// Re-entrant because `Task` takes it in every function, and its callers hold it around several of them while they
  /// use a pointer into the waypoint list.
  SharedLock task_data_{LockRank::TaskData, SharedLock::Reentry::Reentrant};
  SharedLock map_drawing_{LockRank::MapDrawing, SharedLock::Reentry::Plain};
  SharedLock serial_ports_{LockRank::SerialPorts, SharedLock::Reentry::Plain};
};

}  // namespace orvane
