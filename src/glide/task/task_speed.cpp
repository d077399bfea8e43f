/*
 * Works out the speeds along the task, and the MacCready setting that matches the speed flown so
 * far. ComputeTaskSpeed credits the height in hand to the distance and time flown, and writes its
 * results into the derived record. It reads distances that ComputeTaskStatistics leaves there, so
 * that has to run first for the same fix. EstimateAchievedMacCready goes the other way, trying
 * settings until the predicted time fits the elapsed time.
 */
#include <algorithm>
#include <vector>

#include "core/flight_data.h"
#include "core/settings.h"
#include "glide/flight/filters.h"
#include "glide/flight/flight_statistics.h"
#include "glide/polar/active_polar.h"
#include "glide/task/task.h"
#include "glide/task/task_legs.h"
#include "glide/task/task_statistics.h"

namespace orvane {
namespace {

// SelectCruiseClimb never returns less, so its result can be divided by even when the setting is
// 0.
constexpr double kWeakestClimb = 0.1;
/// A shorter time would make the corrected speed jump about.
constexpr double kShortestCorrectedTime = 300;
constexpr double kInstantaneousGain = 0.02;

}  // namespace

void TaskStatistics::ComputeTaskSpeed(const SensorData& sensor, DerivedData& derived) {
  const auto task_data = task_.Lock();
  // These cases return before the reset below, so a finished task keeps its last speeds.
  if (!task_.HasActivePoint() || task_.TaskAborted || derived.ValidFinish || !derived.Flying) return;
  derived.TaskSpeed = derived.TaskSpeedCorrected = derived.TaskSpeedInstantaneous = 0;
  if (task_data.State().ActiveTaskPoint == 0) return;

  const TaskEstimate whole = EstimateRemainingTask(derived);
  const double finish_altitude = RequiredArrivalAltitude(task_, settings_, derived);
  derived.TaskAltitudeRequiredFromStart = finish_altitude + whole.Altitude;

  const double time = sensor.FixTime - derived.TaskStartTime;
  const double distance = derived.TaskDistanceCovered;
  // Time and whole.Altitude are divisors below; when one of them is not positive, the speeds stay
  // at 0.
  if (time <= 0 || distance <= 0 || whole.Distance <= 0 || whole.Time <= 0 || whole.Altitude <= 0) return;

  // Height in hand is time already spent on climbing, which would otherwise count against the speed.
  const double corrected_time = time - ComputeTaskHeightDifference(derived) / SelectCruiseClimb(derived);
  // With 3600 s elapsed, 500 m in hand and a climb of 2 m/s, the corrected time is 3350 s.
  derived.TaskSpeedCorrected = distance / (corrected_time > kShortestCorrectedTime ? corrected_time : time);
  if (whole.FinalLegSpeed <= 0) return;

  // The speed there would be after gliding off the height above the finish.
  const double height = std::max(derived.NavAltitude - finish_altitude, 0.0);
  // Height buys its share of the whole task: 1000 m, where the task takes 4000 m over 200 km, is
  // worth 50 km, capped at the distance left.
  const double glide = std::min(derived.TaskDistanceToGo, whole.Distance * std::min(height / whole.Altitude, 1.0));
  // If 100 km took 4000 s and the last leg goes at 40 m/s, those 50 km add 1250 s: 150 km in 5250
  // s is about 28.6 m/s, against 25 m/s flown.
  const double speed = (distance + glide) / (time + glide / whole.FinalLegSpeed);
  derived.TaskSpeed = std::max(distance / time, speed);

  UpdateInstantaneousSpeed({sensor.FixTime, derived.TaskStartTime, speed * time});
  derived.TaskSpeedInstantaneous = instantaneous_speed_;
}

void TaskStatistics::UpdateInstantaneousSpeed(const SpeedSample& sample) {
  const auto last = last_speed_sample_;
  // A new start time or a clock that runs backwards makes the old sample useless, so the filter
  // begins again from 0.
  if (!last || sample.StartTime != last->StartTime || sample.FixTime < last->FixTime) {
    instantaneous_speed_ = 0;
  } else {
    const double interval = sample.FixTime - last->FixTime;
    // The old sample stays, so short intervals add up: after a fix at 10.0 s, one at 10.5 s is
    // passed over and one at 11.0 s is measured against 10.0 s.
    if (interval < 1) return;
    instantaneous_speed_ =
        LowPassFilter(instantaneous_speed_, (sample.Progress - last->Progress) / interval, kInstantaneousGain);
  }
  last_speed_sample_ = sample;
}

TaskStatistics::TaskEstimate TaskStatistics::EstimateRemainingTask(const DerivedData& derived) const {
  const auto polar = polar_.Get();
  TaskEstimate whole;
  // Sums the legs from the start onwards, whichever point is active, up to the first invalid
  // point.
  for (int point = 1; task_.IsValidTaskPoint(point); ++point) {
    const GlideLeg leg = InWind(LegTo(task_, point), derived);
    const GlideSolution solution =
        polar->SolveFinalGlide(flight_.MacCready, leg, FinalGlideIf(!task_.IsValidTaskPoint(point + 1)));
    whole.Distance += leg.Distance;
    whole.Time += solution.Time;
    whole.Altitude += solution.Altitude;
    // Overwritten on each pass, so the value of the last leg remains.
    whole.FinalLegSpeed = solution.Time > 0 ? leg.Distance / solution.Time : 0;
  }
  return whole;
}

/// How far the aircraft is above a straight line from the start height to the finish altitude.
double TaskStatistics::ComputeTaskHeightDifference(const DerivedData& derived) const {
  if (derived.TaskDistanceToGo <= 0) return 0;
  const double done = derived.TaskDistanceCovered / (derived.TaskDistanceToGo + derived.TaskDistanceCovered);
  // From a start at 1000 m to a finish at 400 m, the line is at 850 m after a quarter of the
  // distance; an aircraft at 1100 m is 250 m above it.
  return derived.NavAltitude - done * RequiredArrivalAltitude(task_, settings_, derived) -
         (1 - done) * derived.StartHeight;
}

double TaskStatistics::SelectCruiseClimb(const DerivedData& derived) const {
  const double mac_cready = flight_.MacCready;
  const AutoMacCreadyMode mode = settings_.AutoMcMode;
  const bool set_by_glide = derived.AutoMacCready && (mode == AutoMacCreadyMode::FinalGlide ||
                                                      (mode == AutoMacCreadyMode::Both && derived.FinalGlide));
  const double mean_climb = flight_statistics_.MeanThermalClimb();
  // A setting that follows the final glide says nothing about the climbs met, so the mean climb
  // replaces it once there is one.
  const bool use_mean = (mac_cready < kWeakestClimb || set_by_glide) && mean_climb > 0;
  return std::max(use_mean ? mean_climb : mac_cready, kWeakestClimb);
}

double TaskStatistics::EstimateAchievedMacCready(const SensorData& sensor, const DerivedData& derived) const {
  constexpr double kShortestLeg = 0.1;
  constexpr int kHighestTenths = 100;

  const auto task_data = task_.Lock();
  if (derived.ValidFinish || !derived.ValidStart || derived.TaskStartTime < 0 || !task_.HasActivePoint()) return 0;
  const int active = *task_data.State().ActiveTaskPoint;
  if (!task_.IsValidTaskPoint(active - 1)) return 0;

  std::vector<GlideLeg> flown;
  for (int point = 1; point <= active; ++point) {
    DistanceBearing leg = LegTo(task_, point);
    // The active leg counts only as far as it is flown; DistanceAlongLeg has already taken off the
    // start radius.
    leg.Distance = point == active ? DistanceAlongLeg(sensor.FixPosition) : leg.Distance - StartRadiusAllowance(point);
    flown.push_back(InWind({std::max(leg.Distance, kShortestLeg), leg.Bearing}, derived));
  }

  const auto polar = polar_.Get();
  const double height_in_hand = ComputeTaskHeightDifference(derived);
  const bool on_final_leg = task_.IsActiveFinalPoint();
  for (int tenths = 1; tenths < kHighestTenths; ++tenths) {
    const double mac_cready = tenths / 10.0;
    // Surplus height had to be climbed as well: 300 m at 1.5 m/s adds 200 s. A deficit takes time
    // off.
    double time = height_in_hand / mac_cready;
    for (const GlideLeg& leg : flown) {
      // The loop must run by reference, because the last leg is recognised by its address.
      time += polar->SolveFinalGlide(mac_cready, leg, FinalGlideIf(on_final_leg && &leg == &flown.back())).Time;
    }
    // A large deficit at a weak climb can make the time negative, which is no match. The lowest
    // setting that beats the elapsed time wins.
    if (time >= 0 && time < sensor.FixTime - derived.TaskStartTime) return mac_cready;
  }
  return kHighestTenths / 10.0;
}

}  // namespace orvane
