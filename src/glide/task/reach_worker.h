#pragma once

#include <memory>
#include <optional>

#include "glide/task/terrain_reach.h"
#include "platform/lock_order.h"

namespace orvane {

class ActivePolar;
class FlightData;
class GlidePolar;
class Task;
class Trigger;
struct FlightSettings;
struct Settings;

/// Whether the reach published in `derived` was worked out for the aircraft where it is now, at `position` and the
/// navigation altitude of `derived`, and with what a reach would be worked out with now (`DerivedData::ReachWanted`).
/// Over a ridge a move of 30 m can take a bearing's reach from 1 km to 8 km, so what was worked out for another fix is
/// not shown: not before the reach is first worked out, and not after a move, a climb, a descent or a change of
/// MacCready, safety height, wind, polar, terrain or waypoints until it is worked out again (which the reach thread
/// does within a few milliseconds, and then marks the map dirty).
bool ReachStillHolds(const DerivedData& derived, GeoPoint position);

/// Works out, off the calculation thread, where the glide meets the terrain on every whole degree and which landables
/// it reaches, and publishes both under the flight-data lock. The calculation thread hands over each fix with
/// `Request`; the reach thread, or a test, runs `Step`. Thread-safe.
class ReachWorker {
 public:
  ReachWorker(FlightData& flight, Trigger& due, Trigger& map_dirty, const Settings& settings,
              const FlightSettings& conditions, const ActivePolar& polar, const TerrainReach& reach, const Task& task);

  /// Copies from the fix what the reach needs, and wakes the reach thread. A fix handed over before the last one was
  /// worked on replaces it.
  void Request(const SensorData& sensor, const DerivedData& derived);

  /// What a reach requested now would be worked out with, for `DerivedData::ReachWanted`. Takes the task-data lock.
  ReachInputs InputsNow(const DerivedData& derived) const;

  /// Works out the reach from the last fix handed over, publishes it and marks the map dirty. False when no fix had
  /// been handed over since the last step. Takes the task-data lock to copy the landables, and the terrain's lock.
  bool Step();

 private:
  struct Job {
    GlideStart Start;
    std::shared_ptr<const GlidePolar> Polar;
    double MacCready = 0;
    double SafetyMacCready = 0;
    double TerrainSafety = 0;
    double ArrivalSafety = 0;
    bool Outline = false;
    ReachInputs Inputs;
  };
  struct Candidate {
    int Index;
    GeoPoint Position;
    double Altitude;
  };

  ReachInputs InputsFor(const DerivedData& derived, std::shared_ptr<const GlidePolar> polar) const;
  std::vector<Candidate> CollectLandables(const Job& job) const;
  std::vector<int> FindReachedFields(const Job& job) const;

  FlightData& flight_;
  Trigger& due_;
  Trigger& map_dirty_;
  const Settings& settings_;
  const FlightSettings& conditions_;
  const ActivePolar& polar_;
  const TerrainReach& reach_;
  const Task& task_;

  PrivateMutex mutex_{"reach job"};
  std::optional<Job> job_ GUARDED_BY(mutex_);
};

}  // namespace orvane
