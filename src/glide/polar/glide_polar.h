#pragma once

#include <array>
#include <optional>

namespace orvane {

/// A glider type. At all-up mass M its sink rate at airspeed V is PolarA / sqrt(M) V^2 + PolarB V + PolarC sqrt(M).
struct PolarCoefficients {
  double PolarA = 0;
  double PolarB = 0;
  double PolarC = 0;
  double PilotMass = 0;
  double GliderMass = 0;  ///< dry, without the pilot
  double MaxBallast = 0;  ///< litres
};

/// A straight leg in a steady wind.
struct GlideLeg {
  double Distance = 0;
  double Bearing = 0;
  double WindSpeed = 0;
  double WindBearing = 0;  ///< where the wind blows from
};

enum class GlideMode {
  Cruise,      ///< climbs at the MacCready setting regain the height that the glides lose
  FinalGlide,  ///< one glide, with no climbs as far as the height lasts
};

constexpr double kUnlimitedAltitude = 1'000'000;
/// A solution's time is at least this when the leg cannot be flown in the mode that was asked for.
constexpr double kUnsolvedTime = 100'000;
/// What a leg needs when the wind is stronger than the glider, so that it never looks within reach.
constexpr double kUnreachableAltitude = 100'000;

/// Every member is finite, and Altitude is above 0.
struct GlideSolution {
  double Altitude = 0;  ///< the height that the glides lose
  double Time = 0;
  double Track = 0;  ///< the track to hold while gliding, which allows for the drift of the climbs
  double Speed = 0;  ///< the airspeed to fly

  bool IsSolved() const { return Time < kUnsolvedTime; }
};

/// The performance of a glider at one mass and state of the wings, and the MacCready solver. Immutable.
/// Sink rates are negative unless a name says otherwise.
class GlidePolar {
 public:
  static constexpr int kLowestSpeed = 4;
  static constexpr int kSpeedLimit = 200;
  static constexpr double kWorstBugs = 0.5;
  static constexpr double kLeastLoadFactor = 0.1;

  /// `ballast` is the fraction of full tanks and `bugs` is 1 for clean wings. A `bugs` that is not above 0 counts as
  /// kWorstBugs, and a `max_speed` that is not above 0 or is above kSpeedLimit as kSpeedLimit.
  explicit GlidePolar(const PolarCoefficients& glider, double ballast = 0, double bugs = 1,
                      double max_speed = kSpeedLimit);

  const PolarCoefficients& Glider() const { return glider_; }
  double BallastLitres() const { return ballast_litres_; }
  double GetAllUpWeight() const { return glider_.GliderMass + glider_.PilotMass + ballast_litres_; }

  /// The sink rate for this mass and these bugs is A V^2 + B V + C.
  double A() const { return a_; }
  double B() const { return b_; }
  double C() const { return c_; }

  /// The sink table ends one below this speed.
  int MaxSpeed() const { return max_speed_; }
  double BestGlideRatio() const { return best_glide_ratio_; }
  int BestGlideSpeed() const { return best_glide_speed_; }
  /// Positive.
  double MinSinkRate() const { return min_sink_rate_; }
  int MinSinkSpeed() const { return min_sink_speed_; }

  /// From the table, less `lift`. A speed outside the table counts as its nearest end.
  double SinkRateAtSpeed(double lift, int speed) const;
  double SinkRateAtLoad(double speed, double load_factor = 1) const;
  /// The highest speed that sinks less than `sink_rate` (positive), else the speed of minimum sink.
  double SpeedForSinkRate(double sink_rate) const;

  /// The best way to fly a leg. A final glide that needs more than `altitude_available` begins with a cruise.
  /// Where the mode has no solution (or is a cruise at MacCready 0) the answer is that of an unlimited final glide.
  GlideSolution SolveFinalGlide(double mac_cready, const GlideLeg& leg, GlideMode mode = GlideMode::FinalGlide,
                                double altitude_available = kUnlimitedAltitude) const;

 private:
  /// A leg with its wind resolved along and across the track.
  struct Course {
    double Distance;
    double Bearing;
    double HeadWind;
    double CrossWind;
  };

  std::optional<GlideSolution> SearchBestSpeed(double mac_cready, const Course& course, GlideMode mode) const;
  std::optional<GlideSolution> SolveLegWithAltitudeLimit(double mac_cready, Course course, GlideMode mode,
                                                         double altitude_available) const;

  PolarCoefficients glider_;
  double ballast_litres_;
  double a_ = 0;
  double b_ = 0;
  double c_ = 0;
  int max_speed_;
  std::array<double, kSpeedLimit> sink_table_{};
  double best_glide_ratio_ = 0;
  int best_glide_speed_ = kLowestSpeed;
  double min_sink_rate_ = 0;
  int min_sink_speed_ = kLowestSpeed;
};

/// The MacCready setting, lowered as `height` nears the bottom of a working band that reaches up to `max_height`.
/// `risk_gamma` runs from 0 (no lowering) to 1 (in proportion to the height).
double ClimbRateAtHeight(double height, double max_height, double mac_cready, double risk_gamma);

}  // namespace orvane
