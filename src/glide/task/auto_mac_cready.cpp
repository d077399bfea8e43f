/*
 * Chooses a wanted MacCready setting from the mean climb, the time left in a sprint or the height
 * in hand for the final glide, and lets the current setting follow it through a low-pass filter.
 * Each source returns nothing when it has no basis for a value, and without a wanted value the
 * setting stays as it is. The two search functions depend only on their arguments.
 */
#include "glide/task/auto_mac_cready.h"

#include <array>

#include "core/flight_data.h"
#include "core/settings.h"
#include "glide/flight/filters.h"
#include "glide/flight/flight_statistics.h"
#include "glide/polar/active_polar.h"
#include "glide/task/task.h"
#include "glide/task/task_legs.h"

namespace orvane {
namespace {

constexpr double kHighestMacCready = 10;
constexpr double kMacCreadyGain = 0.15;
constexpr double kSprintTime = 9000;

double TotalDistance(std::span<const GlideLeg> legs) {
  double distance = 0;
  for (const GlideLeg& leg : legs) distance += leg.Distance;
  return distance;
}

}  // namespace

double MacCreadyForGlideSlope(const GlidePolar& polar, std::span<const GlideLeg> legs, double slope) {
  constexpr double kStep = 0.5;
  const auto height_to_spare = [&](double mac_cready) {
    double height = slope * TotalDistance(legs);
    for (const GlideLeg& leg : legs) height -= polar.SolveFinalGlide(mac_cready, leg).Altitude;
    return height;
  };

  double last_spare = height_to_spare(0);
  if (last_spare <= 0) return 0;
  for (double mac_cready = kStep; mac_cready < kHighestMacCready; mac_cready += kStep) {
    const double spare = height_to_spare(mac_cready);
    if (spare == last_spare) return mac_cready - kStep;  // the maximum speed has been reached
    // Interpolates to where nothing is to spare: 30 m at 2.0 and -10 m at 2.5 give 2.375.
    if (spare <= 0) return mac_cready + kStep * spare / (last_spare - spare);
    last_spare = spare;
  }
  return kHighestMacCready;
}

double SprintMacCready(const GlidePolar& polar, const GlideLeg& leg, double time, double height) {
  // Counted in whole tenths from 9.9 down to 0.1, so the first setting that fits is the highest.
  for (int tenths = 10 * kHighestMacCready - 1; tenths > 0; --tenths) {
    const GlideSolution glide = polar.SolveFinalGlide(tenths / 10.0, leg);
    // Compares sink rates without dividing: for 1800 m and 1000 s, a glide of 20 m in 10 s gives
    // 20000 against 18000, so a lower setting is tried.
    if (glide.IsSolved() && glide.Altitude * time <= height * glide.Time) return tenths / 10.0;
  }
  return 0;
}

void MacCreadyControl::AutoMacCready(const SensorData& sensor, const DerivedData& derived) {
  if (!derived.AutoMacCready) return;
  const auto task_data = task_.Lock();
  const AutoMacCreadyMode mode = settings_.AutoMcMode;
  const bool gliding_home = derived.FinalGlide && task_.IsActiveFinalPoint();

  std::optional<double> wanted;
  if (mode == AutoMacCreadyMode::AverageClimb || (mode == AutoMacCreadyMode::Both && !gliding_home)) {
    wanted = ForClimbs();
  } else if (task_.HasActivePoint()) {
    wanted = ForSprint(sensor, derived);
    if (!wanted) wanted = ForFinalGlide(derived);
  }
  if (wanted) flight_.MacCready = LowPassFilter(flight_.MacCready, *wanted, kMacCreadyGain);
}

std::optional<double> MacCreadyControl::ForClimbs() const {
  const double mean = flight_statistics_.MeanThermalClimb();
  return mean > 0 ? std::optional(mean) : std::nullopt;
}

/// Comes down to the start height just as the sprint's time runs out.
std::optional<double> MacCreadyControl::ForSprint(const SensorData& sensor, const DerivedData& derived) const {
  const double time_left = derived.TaskStartTime + kSprintTime - sensor.FixTime;
  if (!task_.OlcEnabled || settings_.OLCRules != ContestRule::Sprint || !derived.ValidStart || time_left <= 0) {
    return std::nullopt;
  }
  // A leg of one metre is enough, as only the ratio of height to time is compared.
  const double mac_cready = SprintMacCready(*polar_.Get(), InWind({1, derived.WaypointBearing}, derived), time_left,
                                            derived.NavAltitude - derived.StartHeight);
  return mac_cready > 0 ? std::optional(mac_cready) : std::nullopt;
}

/// Spreads the height over every leg to the finish, so that none is spent before the last turn point.
std::optional<double> MacCreadyControl::ForFinalGlide(const DerivedData& derived) const {
  const auto task_data = task_.Lock();
  if (derived.TaskAltitudeDifference0 <= 0) return std::nullopt;
  std::array<GlideLeg, kMaxTaskPoints> legs;
  std::size_t count = 0;
  // The extra metre keeps the total distance, which is divided by below, above zero.
  legs[count++] = InWind({derived.WaypointDistance + 1, derived.WaypointBearing}, derived);
  // AutoMacCready comes here only with an active point, which the loop below dereferences
  // unchecked.
  const int final_point = *task_.FinalTaskPointIndex();
  for (int point = *task_data.State().ActiveTaskPoint + 1; point <= final_point; ++point) {
    legs[count++] = InWind(LegTo(task_, point), derived);
  }
  const std::span<const GlideLeg> ahead(legs.data(), count);
  const double height = derived.NavAltitude - RequiredArrivalAltitude(task_, settings_, derived);
  // 500 m over 20 km is a slope of 0.025, which the search multiplies by the same distance again.
  return MacCreadyForGlideSlope(*polar_.Get(), ahead, height / TotalDistance(ahead));
}

}  // namespace orvane
