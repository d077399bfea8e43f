/*
 * Flies a simulated glider one second at a time and returns the flight as IGC text. Fly runs the
 * phases in order: tow, route, extra laps near home, glide back and landing. Each phase only
 * decides on an airspeed, a turn and a climb and hands them to Step, which alone moves the glider,
 * advances the clock and appends a record. The clock also feeds the noise behind lift and
 * steering, so one second more or less changes what follows.
 */
#include "site/flight.h"

#include <fmt/core.h>

#include <algorithm>

namespace orvane {
namespace {

constexpr Spot kWind{0.0038, -0.0012};  // kilometres per second
constexpr double kRunwayHeading = 270;
constexpr double kReleaseHeight = 650;
constexpr double kCloudBase = 2750;
constexpr double kClearance = 350;
constexpr double kFinishHeight = 330;
constexpr double kFinalGlideRatio = 28;

constexpr double kCirclingRate = 15;  // degrees per second
constexpr double kSteeringRate = 9;

constexpr double kCruiseSpeed = 38;
constexpr double kSlowSpeed = 26;

/// Of a standard-class glider.
double SinkRate(double airspeed) { return 0.62 + 0.0026 * (airspeed - 22) * (airspeed - 22); }

// Whole degrees, then thousandths of a minute: 47.5 becomes 2850000 thousandths and prints as
// 4730000. Rounding comes before the split, so that 59.9999 minutes carry into the next degree.
std::string FormatIgcAngle(double degrees, int digits) {
  const long thousandths = std::lround(degrees * 60'000);
  return fmt::format("{:0{}}{:05}", thousandths / 60'000, digits, thousandths % 60'000);
}

class Glider {
 public:
  Glider(const Landscape& land, const FlightPlan& plan) : land_(land), plan_(plan), altitude_(land.Height(kHome)) {}

  std::string Fly() {
    Tow();
    for (const Spot target : plan_.Route) SoarTo(target);
    // The laps head for points 6 km from home at bearings 0, 100, 200 and so on. Time is tested
    // only between them, so the flight may outlast the plan.
    for (int lap = 0; second_ < plan_.LeastDuration; ++lap) SoarTo(kHome + Spot::Towards(lap * 100, 6));
    SoarTo(kHome, true);
    Land();
    return igc_;
  }

 private:
  double Height() const { return altitude_ - land_.Height(spot_); }
  double DistanceTo(Spot target) const { return (target - spot_).Length(); }
  double TurnTo(Spot target) const {
    return std::clamp(WrapAngle180((target - spot_).Bearing() - heading_), -kSteeringRate, kSteeringRate);
  }
  /// From -1 to 1, changing over about this many seconds.
  double Luck(double period) const { return SmoothNoise(second_ / period, period + 0.5); }

  /// One second of flight. The wind grows with the height.
  void Step(double airspeed, double turn, double climb) {
    const double faster = std::clamp(airspeed - airspeed_, -1.0, 1.0);
    airspeed_ += faster;
    // Closes a third of the gap each second: from level flight, a wanted climb of 3 gives 1, then
    // 1.67, then 2.11.
    climb_ += (climb - climb_) / 3;
    heading_ += turn;
    spot_ = spot_ + Spot::Towards(heading_, airspeed_ / 1000) + kWind * std::min(Height() / 200, 1.0);
    // The ground is the lower limit, so Height() gets to exactly zero and ends the descent in
    // Land.
    altitude_ = std::max(altitude_ + climb_, land_.Height(spot_));

    const int time = plan_.TakeOffTime + second_++;
    const GeoPoint position = spot_.Position();
    igc_ +=
        fmt::format("B{:02}{:02}{:02}{}N{}EA{:05.0f}{:05.0f}\r\n", time / 3600, time / 60 % 60, time % 60,
                    FormatIgcAngle(position.Latitude, 2), FormatIgcAngle(position.Longitude, 3), altitude_, altitude_);
  }

  void Tow() {
    constexpr double kTowSpeed = 32;
    const double release = altitude_ + kReleaseHeight;
    while (airspeed_ < kSlowSpeed) Step(kTowSpeed, 0, 0);
    // Out along the runway, and then in a wide turn over the valley.
    while (altitude_ < release) Step(kTowSpeed, second_ > 70 ? -1.6 : 0, 3 + Luck(9));
  }

  /// The altitude that clears the ground for the next few kilometres.
  double SafeAltitude(Spot target) const {
    double highest = 0;
    // Looks up to 4 km ahead, or up to 1 km past a nearer target, so that the ground just behind
    // it counts too.
    for (double ahead = 0; ahead < std::min(DistanceTo(target) + 1, 4.0); ahead += 0.25) {
      highest = std::max(highest, land_.Height(spot_ + Spot::Towards((target - spot_).Bearing(), ahead)));
    }
    return highest + kClearance;
  }

  void SoarTo(Spot target, bool is_finish = false) {
    while (DistanceTo(target) > 0.25) {
      // With 14 km to go this is 330 + 500 = 830 m above the target's ground.
      const double to_finish = land_.Height(target) + kFinishHeight + DistanceTo(target) * 1000 / kFinalGlideRatio;
      const double safe = SafeAltitude(target);
      const double working_floor = kCloudBase - 850 + 200 * Luck(400);
      if (!is_finish && altitude_ < std::max(safe, working_floor))
        Thermal(std::max(safe + 300, kCloudBase + 120 * Luck(700)));
      if (is_finish && altitude_ < std::max(safe - 150, std::min(to_finish - 150, working_floor))) {
        // The top lies at least 150 m above the height that triggered the climb, so the glider
        // doesn't start circling again at once.
        Thermal(std::max(safe + 100, std::min(to_finish, kCloudBase)));
      }

      // Slowly in rising air and fast in sinking air; fastest with height to spare.
      const double air = 1.1 * Luck(23) + 0.4 * Luck(7);
      const double airspeed = is_finish && altitude_ > to_finish + 100 ? 52 : kCruiseSpeed - 7 * air;
      // Shifts the aim sideways by up to 1.35 km for a less straight track. The shift shrinks to
      // nothing within 2 km, or the glider could miss the target.
      const Spot weave = Spot::Towards(heading_ + 90, 0.15 * Luck(60) * std::clamp(DistanceTo(target) - 2, 0.0, 9.0));
      Step(airspeed, TurnTo(target + weave), air - SinkRate(airspeed_));
    }
  }

  void Thermal(double top) {
    const double strength = 2.2 + LatticeValue(second_, 1);
    const double turn = LatticeValue(second_, 2) < 0 ? -kCirclingRate : kCirclingRate;
    const double core_heading = heading_ + 90;
    for (int second = 0; altitude_ < top; ++second) {
      // Half of each circle is better than the other until the pilot has found the core.
      const double off_centre = (0.3 + std::exp(-second / 70.0)) * std::cos(ToRadians(heading_ - core_heading));
      // Lift weakens over the last 150 m but keeps half its strength, so that the climb still
      // reaches the top.
      const double fading = std::clamp((top - altitude_) / 150, 0.5, 1.0);
      Step(kSlowSpeed, turn * (1 - 0.12 * off_centre), strength * fading + off_centre + 0.4 * Luck(11));
    }
  }

  /// Downwind, base and final, with the airbrakes making each corner's height.
  void Land() {
    struct Corner {
      Spot Offset;
      double Height;
    };
    constexpr Corner kCircuit[] = {{{-0.6, 0.7}, 240}, {{1.5, 0.6}, 140}, {{1.6, 0}, 100}, {{0.3, 0}, 0}};
    for (const Corner& corner : kCircuit) {
      const Spot target = kHome + corner.Offset;
      const double altitude = land_.Height(kHome) + corner.Height;
      while (DistanceTo(target) > 0.15) {
        const double seconds = DistanceTo(target) * 1000 / kSlowSpeed;
        // Losing 100 m over 1.3 km takes 50 s, hence -2 m/s. The limits keep it descending even
        // when it is already too low for the corner.
        Step(kSlowSpeed, 2 * TurnTo(target), std::clamp((altitude - altitude_) / seconds, -6.0, -0.7));
      }
    }
    while (Height() > 0) Step(kSlowSpeed - 4, 0, -1.5);
    // The roll, and a minute's push off the runway.
    for (int second = 0; second < 90; ++second) Step(1.2, 0, -1);
  }

  // Both are references, so the landscape and the plan must outlive the glider.
  const Landscape& land_;
  const FlightPlan& plan_;
  Spot spot_ = kHome;
  double altitude_;
  double heading_ = kRunwayHeading;
  double airspeed_ = 0;
  double climb_ = 0;
  int second_ = 0;
  std::string igc_ = "AXXXDEM\r\nHFDTE150624\r\nHFPLTPILOT:Demo Pilot\r\nHFGTYGLIDERTYPE:LS8\r\n";
};

}  // namespace

std::string InventFlight(const Landscape& land, const FlightPlan& plan) { return Glider(land, plan).Fly(); }

}  // namespace orvane
