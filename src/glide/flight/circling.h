#pragma once

#include <optional>

#include "util/geo_point.h"

namespace orvane {

struct DerivedData;
struct SensorData;

enum class ModeChange { None, ClimbBegan, CruiseBegan };

/// Tells climbs from cruises by the rate of turn, and dates each from where the turning began or ended.
class CirclingDetector {
 public:
  struct Result {
    ModeChange Change = ModeChange::None;
    /// The fix belongs to a climb that was already under way, with no sign yet of its end.
    bool SteadyClimb = false;
    /// Where the new mode began, without the energy height.
    double StartAltitude = 0;
  };

  /// For each fix in flight. With `obey_switch` the vario's circling switch overrides the rate of turn.
  Result Update(const SensorData& sensor, DerivedData& derived, bool obey_switch);

 private:
  struct Track {
    double Time;
    double Bearing;
  };

  /// The first fix that spoke for the other mode.
  struct Candidate {
    double Time;
    GeoPoint Position;
    double Altitude;
  };

  double MeasureTurnRate(const SensorData& sensor, DerivedData& derived);
  Result BeginOtherMode(DerivedData& derived);

  std::optional<Track> last_track_;
  double filtered_turn_rate_ = 0;
  std::optional<Candidate> candidate_;
};

}  // namespace orvane
