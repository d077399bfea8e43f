#pragma once

#include <cstdint>
#include <optional>

namespace orvane {

struct DialogContext;

/// What the demo dialog keeps from one opening to the next.
struct VegaDemoState {
  double Vario = 0;
  double Airspeed = 0;
  bool Circling = false;
  std::optional<std::int64_t> LastSentMs;
};

/// Feeds the Vega a made-up climb rate and airspeed, so that its tones can be heard on the ground.
void ShowVegaDemoDialog(const DialogContext& context, VegaDemoState& demo);

}  // namespace orvane
