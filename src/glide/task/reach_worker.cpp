/*
 * Works out the glide footprint and the landable fields in reach, apart from the call that asks
 * for them. Request gathers the flight state, polar and settings into a job, puts it in a single
 * slot guarded by the mutex and raises a trigger. Step takes the job, computes from it and
 * publishes the results together with the inputs they rest on. ReachStillHolds tells by such
 * inputs whether a result is still current.
 */
#include "glide/task/reach_worker.h"

#include <algorithm>
#include <cmath>

#include "core/flight_data.h"
#include "core/settings.h"
#include "core/trigger.h"
#include "glide/polar/active_polar.h"
#include "glide/task/task.h"

namespace orvane {
namespace {

/// Beyond this a field is checked only when it belongs to the task.
constexpr double kFarthestField = 100'000;
/// The most fields whose glide is followed over the terrain on one step, nearest first. Those beyond are not listed.
constexpr std::size_t kMostFieldChecks = 200;
// Taken as the lowest that a field can lie, so that the search radius does not come out too small.
constexpr double kLowestGround = -500;

ScreenBounds BoundsAround(GeoPoint centre, double distance) {
  const double north = ToDegrees(distance / kEarthRadius);
  // Meridians draw together towards the pole, so the width is taken at the poleward edge of the
  // box: 100 km at latitude 60 is about 0.9 degrees north but 1.85 east. The cap keeps the cosine
  // above zero.
  const double poleward = std::min(std::abs(centre.Latitude) + north, 89.9);
  const double east = north / std::cos(ToRadians(poleward));
  return {centre.Longitude - east, centre.Latitude - north, centre.Longitude + east, centre.Latitude + north};
}

}  // namespace

bool ReachStillHolds(const DerivedData& derived, GeoPoint position) {
  return derived.ReachFrom && derived.ReachFrom->Position == position &&
         derived.ReachFrom->Altitude == derived.NavAltitude && derived.ReachFrom->Inputs == derived.ReachWanted;
}

ReachWorker::ReachWorker(FlightData& flight, Trigger& due, Trigger& map_dirty, const Settings& settings,
                         const FlightSettings& conditions, const ActivePolar& polar, const TerrainReach& reach,
                         const Task& task)
    : flight_(flight),
      due_(due),
      map_dirty_(map_dirty),
      settings_(settings),
      conditions_(conditions),
      polar_(polar),
      reach_(reach),
      task_(task) {}

ReachInputs ReachWorker::InputsFor(const DerivedData& derived, std::shared_ptr<const GlidePolar> polar) const {
  ReachInputs inputs{.MacCready = conditions_.MacCready,
                     .SafetyMacCready = settings_.SafetyMacCready,
                     .TerrainSafety = settings_.SafetyAltitudeTerrain,
                     .ArrivalSafety = settings_.SafetyAltitudeArrival,
                     .WindSpeed = derived.WindSpeed,
                     .WindBearing = derived.WindBearing,
                     .Polar = std::move(polar),
                     .TerrainGeneration = reach_.TerrainGeneration()};
  const auto task_data = task_.Lock();
  inputs.WaypointGeneration = task_.Waypoints().Generation();
  return inputs;
}

ReachInputs ReachWorker::InputsNow(const DerivedData& derived) const { return InputsFor(derived, polar_.Get()); }

void ReachWorker::Request(const SensorData& sensor, const DerivedData& derived) {
  // Fetched once, so that the polar named in the inputs is the one the job glides with.
  std::shared_ptr<const GlidePolar> polar = polar_.Get();
  ReachInputs inputs = InputsFor(derived, polar);
  // Initialisers run in the order written, so the inputs are moved away only after the other
  // members have been read from them.
  Job job{.Start = GlideStart::Of(sensor, derived),
          .Polar = std::move(polar),
          .MacCready = inputs.MacCready,
          .SafetyMacCready = inputs.SafetyMacCready,
          .TerrainSafety = inputs.TerrainSafety,
          .ArrivalSafety = inputs.ArrivalSafety,
          .Outline = settings_.FinalGlideTerrain,
          .Inputs = std::move(inputs)};
  {
    const ScopedLock guard(mutex_);
    // A job still waiting is replaced, so a backlog cannot build up.
    job_ = std::move(job);
  }
  // Raised once the job is in place, so that whoever wakes finds it.
  due_.Raise();
}

bool ReachWorker::Step() {
  std::optional<Job> job;
  {
    const ScopedLock guard(mutex_);
    job.swap(job_);
  }
  if (!job) return false;

  ReachResults results;
  if (job->Outline) {
    std::vector<ReachPoint> outline =
        reach_.ComputeTerrainFootprint(job->Start, *job->Polar, job->MacCready, job->TerrainSafety);
    constexpr int kFootprintStep = 360 / (DerivedData::kFootprintPoints - 1);
    for (int index = 0; index < DerivedData::kFootprintPoints; ++index) {
      results.Footprint[index] = outline[index * kFootprintStep].Position;
    }
    results.Outline = std::move(outline);
  }
  results.Fields = FindReachedFields(*job);
  results.From = ReachOrigin{job->Start.Position, job->Start.Altitude, std::move(job->Inputs)};
  // Published before the map is marked, so that a redraw finds the new results.
  flight_.PublishReach(std::move(results));
  map_dirty_.Raise();
  return true;
}

std::vector<ReachWorker::Candidate> ReachWorker::CollectLandables(const Job& job) const {
  const GlidePolar& polar = *job.Polar;
  // An upper bound on the glide over the ground, with the whole wind behind: ratio 40, wind 10 and
  // sink 0.5 give 40 + 20 = 60. From 1500 m with 300 m of safety, 1700 m times 60 is 102 km, cut
  // to 100.
  const double best_ratio = polar.BestGlideRatio() + job.Start.WindSpeed / polar.MinSinkRate();
  const double furthest = (job.Start.Altitude - job.ArrivalSafety - kLowestGround) * best_ratio;
  const double search = std::clamp(furthest, 0.0, kFarthestField);

  std::vector<Candidate> fields;
  // The candidates are copies, so the glides and terrain checks that follow do not need this lock.
  const auto task_data = task_.Lock();
  const WaypointList& waypoints = task_.Waypoints();
  const auto add = [&](int index) {
    const WaypointRecord& waypoint = waypoints[index];
    if (waypoint.IsLandable()) fields.push_back({index, waypoint.Position, waypoint.Altitude});
  };
  for (const int index : waypoints.WaypointsInBounds(BoundsAround(job.Start.Position, search))) add(index);
  // Fields of the task may lie beyond the search radius. One that is found twice is reduced to a
  // single entry at the end of FindReachedFields.
  for (const TaskPoint& point : task_data.State().TaskPoints) {
    if (point.Index && waypoints.Find(*point.Index)) add(*point.Index);
  }
  return fields;
}

std::vector<int> ReachWorker::FindReachedFields(const Job& job) const {
  struct Arrival {
    Candidate Field;
    DistanceBearing Leg;
    double GlideHeight;
  };
  const GlideStart& start = job.Start;
  std::vector<Arrival> positive;
  for (const Candidate& field : CollectLandables(job)) {
    const DistanceBearing leg = ComputeDistanceBearing(start.Position, field.Position);
    const GlideLeg glide{leg.Distance, leg.Bearing, start.WindSpeed, start.WindBearing};
    // The glide of the arrival height that the map shows, so that the two agree.
    const double height = job.Polar->SolveFinalGlide(job.SafetyMacCready, glide).Altitude;
    // Arriving exactly at the safety height counts: 1500 less 700 of glide and 300 of safety
    // reaches a field at 500.
    if (start.Altitude - height - job.ArrivalSafety - field.Altitude >= 0) positive.push_back({field, leg, height});
  }
  std::ranges::sort(positive, {}, [](const Arrival& arrival) { return arrival.Leg.Distance; });
  if (positive.size() > kMostFieldChecks) positive.resize(kMostFieldChecks);

  std::vector<int> reached;
  for (const Arrival& arrival : positive) {
    if (reach_.ClearsTerrain(start, arrival.Leg, arrival.GlideHeight, job.TerrainSafety)) {
      reached.push_back(arrival.Field.Index);
    }
  }
  // Sorting by index brings fields found twice side by side, which unique relies on.
  std::ranges::sort(reached);
  reached.erase(std::unique(reached.begin(), reached.end()), reached.end());
  return reached;
}

}  // namespace orvane
