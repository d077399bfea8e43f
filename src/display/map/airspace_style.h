#pragma once

#include <array>

#include "core/settings.h"
#include "platform/canvas.h"

namespace orvane {

/// What the settings "Colour0" to "Colour13" choose from.
inline constexpr std::array<Colour, AirspaceClassSettings::kColours> kAirspaceColours{{
    {255, 0, 0},
    {0, 255, 0},
    {0, 0, 255},
    {255, 255, 0},
    {255, 0, 255},
    {0, 255, 255},
    {127, 0, 0},
    {0, 127, 0},
    {0, 0, 127},
    {127, 127, 0},
    {127, 0, 127},
    {0, 127, 127},
    kWhite,
    {192, 192, 192},
    {127, 127, 127},
    kBlack,
}};

/// What the settings "Brush0" to "Brush13" choose from.
inline constexpr std::array<Pattern, AirspaceClassSettings::kBrushes> kAirspacePatterns{{
    {6, {0x20, 0x10, 0x08, 0x04, 0x02, 0x01}},  // rising lines
    kSolidPattern,
    {8, {0x01, 0x00, 0x10, 0x00, 0x04, 0x00, 0x40, 0x00}},  // scattered dots
    {2, {0x01, 0x02}},                                      // chequers
    {6, {0x01, 0x02, 0x04, 0x08, 0x10, 0x20}},              // falling lines
    kEmptyPattern,
}};

/// The colour and the pattern that the pilot has chosen for a class.
inline Brush AirspaceBrush(const AirspaceClassSettings& chosen) {
  return {kAirspaceColours[static_cast<unsigned>(chosen.Colour) % kAirspaceColours.size()],
          kAirspacePatterns[static_cast<unsigned>(chosen.Brush) % kAirspacePatterns.size()]};
}

}  // namespace orvane
