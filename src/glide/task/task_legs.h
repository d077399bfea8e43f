#pragma once

#include <optional>

#include "glide/polar/glide_polar.h"
#include "util/geometry.h"

// What the calculations along a task share.

namespace orvane {

class Task;
struct DerivedData;
struct Settings;

constexpr GlideMode FinalGlideIf(bool final_glide) { return final_glide ? GlideMode::FinalGlide : GlideMode::Cruise; }

/// A leg in the wind that is in force.
GlideLeg InWind(DistanceBearing leg, const DerivedData& derived);

/// From the point before `point`; both must be valid. The legs of an area task join its targets.
DistanceBearing LegTo(const Task& task, int point);

/// The altitude at which to arrive over a point, by default the final one, with the safety margin and the finish rules.
double RequiredArrivalAltitude(const Task& task, const Settings& settings, const DerivedData& derived,
                               std::optional<int> point = std::nullopt);

}  // namespace orvane
