#pragma once

#include <optional>

#include "util/geo_point.h"

namespace orvane {

struct DerivedData;
struct SensorData;

/// The present glide ratio: over the ground from the fixes, and through the air from the instruments.
class GlideRatioMeter {
 public:
  void ComputeGlideRatio(const SensorData& sensor, DerivedData& derived);

 private:
  struct Reference {
    double Time;
    GeoPoint Position;
    double Altitude;
  };

  std::optional<Reference> reference_;
};

/// The glide ratio since the cruise began. The first cruise begins at the first call.
void ComputeCruiseGlideRatio(const SensorData& sensor, DerivedData& derived);

}  // namespace orvane
