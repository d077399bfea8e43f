#pragma once

#include <array>
#include <span>

#include "platform/pixels.h"

namespace orvane {

struct RampEntry {
  int Value;
  Colour Shown;
};

/// The colour of `value` on a ramp whose values ascend, blended in 2^shift steps between neighbouring entries.
Colour LookupColourRamp(int value, std::span<const RampEntry> ramp, int shift);

inline constexpr Colour kWaterColour{85, 160, 255};

/// How the samples of one raster become colours.
struct LayerColours {
  const std::array<RampEntry, 13>* Ramp = nullptr;
  int ValueShift = 0;  ///< Samples are coloured in classes 2^ValueShift wide.
  int RampShift = 0;
  Colour Nothing = kWhite;  ///< For zero, negative values and voids.
  bool IsTerrain = false;

  bool operator==(const LayerColours&) const = default;
};

/// For a "WeatherOverlayItem"; outside 1 to 9, the terrain in the colours that the "TerrainRamp" setting chooses.
LayerColours GetLayerColours(int weather_item, int terrain_ramp);

}  // namespace orvane
