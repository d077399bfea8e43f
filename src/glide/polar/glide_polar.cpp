/*
 * Tabulates a glider's sink rate at whole speeds once, in the constructor, and solves legs from
 * that table. SolveFinalGlide splits the wind into head and cross parts, tries the mode asked for
 * and falls back to an unlimited glide. SearchBestSpeed does the work for both modes, and
 * SolveLegWithAltitudeLimit joins a cruise to a glide when the height runs out. The table is
 * filled from kLowestSpeed to max_speed_ - 1, and loops over it must stay inside that range.
 */
#include "glide/polar/glide_polar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "util/geometry.h"

namespace orvane {
namespace {

// At a climb of 0 the gliding share of a cruise would be 0 too, and the glider would never get
// along the leg.
constexpr double kLeastCruiseMacCready = 0.01;
constexpr double kShortestLeg = 1;

int TableEnd(double max_speed) {
  if (!(max_speed > 0) || max_speed > GlidePolar::kSpeedLimit) return GlidePolar::kSpeedLimit;
  // A limit of 50.7 gives 50, so the last entry is for 49; the lower bound leaves at least the
  // entry for speed 4.
  return std::max(static_cast<int>(max_speed), GlidePolar::kLowestSpeed + 1);
}

}  // namespace

GlidePolar::GlidePolar(const PolarCoefficients& glider, double ballast, double bugs, double max_speed)
    : glider_(glider),
      ballast_litres_(ballast > 0 ? std::min(ballast, 1.0) * glider.MaxBallast : 0),
      max_speed_(TableEnd(max_speed)) {
  // Bugs of 0.8 divide all three coefficients by 0.8, which makes the sink 1.25 times as great at
  // every speed.
  const double cleanness = bugs > 0 ? std::min(bugs, 1.0) : kWorstBugs;
  const double root_mass = std::sqrt(GetAllUpWeight());
  a_ = glider.PolarA / root_mass / cleanness;
  b_ = glider.PolarB / cleanness;
  c_ = glider.PolarC * root_mass / cleanness;

  min_sink_rate_ = std::numeric_limits<double>::max();
  for (int speed = kLowestSpeed; speed < max_speed_; ++speed) {
    sink_table_[speed] = SinkRateAtLoad(speed);
    const double sink = -sink_table_[speed];
    if (speed / sink >= best_glide_ratio_) {
      best_glide_ratio_ = speed / sink;
      best_glide_speed_ = speed;
    }
    if (sink <= min_sink_rate_) {
      min_sink_rate_ = sink;
      min_sink_speed_ = speed;
    }
  }
}

double GlidePolar::SinkRateAtSpeed(double lift, int speed) const {
  return sink_table_[std::clamp(speed, kLowestSpeed, max_speed_ - 1)] - lift;
}

double GlidePolar::SinkRateAtLoad(double speed, double load_factor) const {
  // A load factor acts like the same multiple of the mass: at 4 the square term halves and the
  // constant term doubles.
  const double root_load = std::sqrt(std::max(kLeastLoadFactor, load_factor));
  return a_ / root_load * speed * speed + b_ * speed + c_ * root_load;
}

double GlidePolar::SpeedForSinkRate(double sink_rate) const {
  int speed = max_speed_ - 1;
  while (speed > min_sink_speed_ && !(-sink_table_[speed] < sink_rate)) --speed;
  return speed;
}

GlideSolution GlidePolar::SolveFinalGlide(double mac_cready, const GlideLeg& leg, GlideMode mode,
                                          double altitude_available) const {
  const double wind_angle = ToRadians(leg.Bearing - leg.WindBearing);
  const Course course{leg.Distance, leg.Bearing, leg.WindSpeed * std::cos(wind_angle),
                      leg.WindSpeed * std::sin(wind_angle)};

  bool mode_failed = false;
  if (mac_cready >= kLeastCruiseMacCready || mode == GlideMode::FinalGlide) {
    const auto asked = SolveLegWithAltitudeLimit(mac_cready, course, mode, altitude_available);
    if (asked && asked->IsSolved()) return *asked;
    mode_failed = !asked;
  }

  const GlideSolution unreachable{kUnreachableAltitude, kUnsolvedTime, leg.Bearing, max_speed_ - 1.0};
  GlideSolution glide = SearchBestSpeed(mac_cready, course, GlideMode::FinalGlide).value_or(unreachable);
  if (mode_failed) glide.Time += kUnsolvedTime;
  return glide;
}

std::optional<GlideSolution> GlidePolar::SolveLegWithAltitudeLimit(double mac_cready, Course course, GlideMode mode,
                                                                   double altitude_available) const {
  if (mode == GlideMode::Cruise || altitude_available <= 0) {
    return SearchBestSpeed(mac_cready, course, GlideMode::Cruise);
  }
  const auto glide = SearchBestSpeed(mac_cready, course, GlideMode::FinalGlide);
  if (!glide || glide->Altitude <= altitude_available) return glide;

  // With 1000 available of the 1500 needed, the glide covers two thirds of the leg and the cruise
  // is left with one third; the height comes to 1000 plus what the cruise loses.
  const double glide_share = altitude_available / glide->Altitude;
  course.Distance *= 1 - glide_share;
  auto cruise = SearchBestSpeed(mac_cready, course, GlideMode::Cruise);
  if (cruise) {
    cruise->Altitude += altitude_available;
    cruise->Time += glide_share * glide->Time;
  }
  return cruise;
}

std::optional<GlideSolution> GlidePolar::SearchBestSpeed(double mac_cready, const Course& course,
                                                         GlideMode mode) const {
  const bool cruise = mode == GlideMode::Cruise;
  const double climb = std::max(cruise ? kLeastCruiseMacCready : 0.0, mac_cready);

  struct Candidate {
    int Airspeed;
    double GlidingShare;  // of the time
    double SpeedMadeGood;
    double Cost;
  };
  std::optional<Candidate> best;
  for (int airspeed = min_sink_speed_; airspeed < max_speed_; ++airspeed) {
    const double sink = -sink_table_[airspeed];
    // Climbs must regain what the glides lose: with a climb of 2 and a sink of 1 the glider glides
    // for two thirds of the time, losing 1 x 2/3 and regaining 2 x 1/3.
    const double share = cruise ? climb / (sink + climb) : 1;
    const double mean_airspeed = share * airspeed;
    const double along_squared = mean_airspeed * mean_airspeed - course.CrossWind * course.CrossWind;
    // Too slow to hold the track against the cross wind; a higher speed may still do it, so the
    // search goes on.
    if (!(along_squared > 0)) continue;
    const double made_good = std::sqrt(along_squared) - course.HeadWind;
    if (!(made_good > 0)) continue;

    // The cost has one minimum, so the first speed that is worse ends the search.
    const double cost = (cruise ? 1 : sink + climb) / made_good;
    if (best && cost > best->Cost) break;
    best = {airspeed, share, made_good, cost};
  }
  if (!best) return std::nullopt;

  const double time = std::max(kShortestLeg, course.Distance) / best->SpeedMadeGood;
  // While climbing the glider drifts with the wind, so the glides must aim upwind of the leg to
  // make up for it.
  const double drifting = 1 - best->GlidingShare;
  const double offset =
      cruise ? std::atan2(-drifting * course.CrossWind, best->SpeedMadeGood + drifting * course.HeadWind) : 0;
  return GlideSolution{.Altitude = -sink_table_[best->Airspeed] * best->GlidingShare * time,
                       .Time = time,
                       .Track = WrapAngle360(course.Bearing + ToDegrees(offset)),
                       .Speed = static_cast<double>(best->Airspeed)};
}

double ClimbRateAtHeight(double height, double max_height, double mac_cready, double risk_gamma) {
  constexpr double kNoRisk = 0.1;
  constexpr double kFullRisk = 0.9;
  height = std::max(height, 1.0);
  const double fraction = height / std::max(height, max_height);
  if (risk_gamma < kNoRisk) return mac_cready;
  if (risk_gamma > kFullRisk) return mac_cready * fraction;
  // At a gamma of 0.5 the steepness is 3, so halfway up the band the setting is scaled by
  // tanh(0.75) / tanh(1.5), about 0.70; at the top the scale is 1.
  const double steepness = 1 / (risk_gamma * risk_gamma) - 1;
  return mac_cready * std::tanh(fraction * steepness / 2) / std::tanh(steepness / 2);
}

}  // namespace orvane
