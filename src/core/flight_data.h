#pragma once

#include <functional>
#include <vector>

#include "core/derived_data.h"
#include "core/locks.h"
#include "core/sensor_data.h"
#include "core/shared.h"

namespace orvane {

/// The two records as they stood at one moment.
struct FlightRecords {
  SensorData Sensor;
  DerivedData Derived;
};

/// The shared `SensorData` and `DerivedData`, which can only be reached under the flight-data lock.
class FlightData {
 public:
  /// Holds the flight-data lock for as long as it lives. It can be neither copied nor moved, so that no access is left
  /// without the lock, and only an access with a name reaches the records, so that no reference into them outlives the
  /// lock: pass the access on, or copy the values out. The records are as writable as the access: one that writes
  /// holds an `Access`, or takes an `Access&`; one that only reads holds a `const Access`, or takes a
  /// `const Access&`, and gets const records.
  class SCOPED_CAPABILITY Access {
   public:
    Access(Access&&) = delete;
    Access& operator=(Access&&) = delete;
    ~Access() RELEASE() = default;

    SensorData& Sensor() & { return records_->Sensor; }
    DerivedData& Derived() & { return records_->Derived; }
    const SensorData& Sensor() const& { return records_->Sensor; }
    const DerivedData& Derived() const& { return records_->Derived; }
    SensorData& Sensor() && = delete;
    DerivedData& Derived() && = delete;
    const SensorData& Sensor() const&& = delete;
    const DerivedData& Derived() const&& = delete;

   private:
    friend class FlightData;
    Access(SharedLock& lock, FlightRecords& records) ACQUIRE(lock) : guard_(lock), records_(&records) {}

    Guard guard_;
    FlightRecords* records_;
  };

  explicit FlightData(Locks& locks) : locks_(locks) {}

  /// The analysis sees the lock taken by the access that this returns, not inside it.
  [[nodiscard]] Access Lock() ACQUIRE(locks_.FlightDataLock()) NO_THREAD_SAFETY_ANALYSIS {
    return {locks_.FlightDataLock(), records_};
  }

  /// Sets what the calculations also work out (the wind, automatic MacCready, the start and leg times) as the pilot
  /// wants it: in the shared record at once, and again in the results of the calculation that is running, when they
  /// are written back. So `edit` sets values, and must not depend on what it finds.
  using PilotEdit = std::function<void(DerivedData&)>;
  void EditByPilot(PilotEdit edit);

  FlightRecords Copy() const;
  SensorData CopySensor() const;
  DerivedData CopyDerived() const;

  /// For the calculation thread: a copy to work on, which holds the pilot's edits so far.
  FlightRecords CopyForCalculation();
  /// Publishes the calculation thread's results, after making in them the pilot's edits since its last copy or
  /// write-back, so that `results` can go on being worked on.
  /// The reach is the reach thread's: it is published here, and `WriteBack` keeps it as published (and puts it into
  /// `results`).
  void WriteBack(DerivedData& results);
  /// For the reach thread.
  void PublishReach(ReachResults reach);

 private:
  void KeepPublishedReach(DerivedData& results) const REQUIRES(locks_.FlightDataLock());

  Locks& locks_;
  FlightRecords records_ GUARDED_BY(locks_.FlightDataLock());
  /// Since the calculation thread's copy.
  std::vector<PilotEdit> pilot_edits_ GUARDED_BY(locks_.FlightDataLock());
};

/// What the pilot, or an instrument, sets for the day's conditions. Any thread may read and write these.
struct FlightSettings {
  static constexpr double kMinBugs = 0.5;

  Shared<double> MacCready = 0.0;
  /// The share of the water tanks that is filled. The polar follows it only at `SetBallast`.
  Shared<double> Ballast = 0.0;
  /// From `kMinBugs` to 1, which is a clean wing. The polar follows it only at `SetBallast`.
  Shared<double> Bugs = 1.0;
  /// hPa
  Shared<double> Qnh = 1013.2;
};

}  // namespace orvane
