/*
 * Chooses colours for the terrain and the weather forecasts from tables of values and colours.
 * GetLayerColours selects the table for a layer, along with its shifts and the colour for places
 * without a value. LookupColourRamp turns a single value into a colour by blending the two entries
 * around it. It relies on each table being in ascending order of value.
 */
#include "geodata/relief/colour_ramp.h"

#include <algorithm>
#include <cstdint>

#include "geodata/weather/rasp_weather.h"

namespace orvane {
namespace {

using Ramp = std::array<RampEntry, 13>;

// clang-format off
constexpr Ramp kTerrainRamps[] = {
    {{
        {0, {112, 192, 167}}, {250, {202, 231, 185}}, {500, {244, 234, 175}}, {750, {220, 178, 130}},
        {1000, {202, 142, 114}}, {1250, {222, 200, 189}}, {1500, {227, 228, 233}}, {1750, {219, 217, 239}},
        {2000, {206, 205, 245}}, {2250, {194, 193, 250}}, {2500, {183, 185, 255}}, {5000, {183, 185, 255}},
        {6000, {183, 185, 255}},
    }},
    {{
        {0, {112, 192, 167}}, {500, {202, 231, 185}}, {1000, {244, 234, 175}}, {1500, {220, 178, 130}},
        {2000, {202, 142, 114}}, {2500, {222, 200, 189}}, {3000, {227, 228, 233}}, {3500, {219, 217, 239}},
        {4000, {206, 205, 245}}, {4500, {194, 193, 250}}, {5000, {183, 185, 255}}, {6000, {183, 185, 255}},
        {7000, {183, 185, 255}},
    }},
    {{
        {0, {153, 178, 169}}, {368, {180, 205, 181}}, {496, {225, 233, 192}}, {670, {255, 249, 196}},
        {905, {255, 249, 196}}, {1222, {255, 219, 173}}, {1650, {254, 170, 136}}, {2227, {253, 107, 100}},
        {3007, {255, 255, 255}}, {5000, {255, 255, 255}}, {6000, {255, 255, 255}}, {7000, {255, 255, 255}},
        {8000, {255, 255, 255}},
    }},
    {{
        {0, {175, 224, 203}}, {264, {211, 237, 211}}, {396, {254, 254, 234}}, {594, {252, 243, 210}},
        {891, {237, 221, 195}}, {1336, {221, 199, 175}}, {2004, {215, 170, 148}}, {3007, {255, 255, 255}},
        {4000, {255, 255, 255}}, {5000, {255, 255, 255}}, {6000, {255, 255, 255}}, {7000, {255, 255, 255}},
        {8000, {255, 255, 255}},
    }},
    {{
        {0, {165, 220, 201}}, {399, {219, 239, 212}}, {558, {254, 253, 230}}, {782, {254, 247, 211}},
        {1094, {254, 237, 202}}, {1532, {254, 226, 207}}, {2145, {254, 209, 204}}, {3004, {255, 255, 255}},
        {4000, {255, 255, 255}}, {5000, {255, 255, 255}}, {6000, {255, 255, 255}}, {7000, {255, 255, 255}},
        {8000, {255, 255, 255}},
    }},
    {{
        {0, {47, 101, 147}}, {368, {58, 129, 152}}, {496, {117, 148, 153}}, {670, {155, 178, 140}},
        {905, {192, 190, 139}}, {1222, {215, 199, 137}}, {1650, {229, 203, 171}}, {2227, {246, 206, 171}},
        {3007, {252, 246, 244}}, {5001, {252, 246, 244}}, {7000, {252, 246, 244}}, {8000, {252, 246, 244}},
        {9000, {252, 246, 244}},
    }},
    {{
        {0, {180, 205, 181}}, {199, {180, 205, 181}}, {200, {225, 233, 192}}, {499, {225, 233, 192}},
        {500, {255, 249, 196}}, {999, {255, 249, 196}}, {1000, {255, 219, 173}}, {1499, {255, 219, 173}},
        {1500, {254, 170, 136}}, {1999, {254, 170, 136}}, {2000, {253, 107, 100}}, {2499, {253, 107, 100}},
        {2500, {255, 255, 255}},
    }},
};

// The offset keeps sinking air above zero: 0 stands for 2 m/s down, 200 for still air and 300 for
// 1 m/s up. From 600 on the colour stays red, and the entries after that only fill up the 13 that
// a ramp must have.
constexpr Ramp kThermalRamp{{  // cm/s plus 200
    {0, {0, 0, 255}}, {100, {0, 195, 255}}, {200, {52, 192, 11}}, {250, {182, 233, 4}},
    {300, {255, 233, 0}}, {360, {255, 209, 0}}, {420, {255, 155, 0}}, {480, {255, 109, 0}},
    {540, {255, 35, 0}}, {600, {255, 0, 0}}, {1000, {255, 0, 0}}, {8000, {255, 0, 0}},
    {9000, {255, 0, 0}},
}};
// Two neighbours of the same colour make a flat stretch: 10 to 12.5 m/s looks the same throughout,
// as does 20 to 30 m/s. Full red is reached at 40 m/s.
constexpr Ramp kWindRamp{{  // cm/s
    {0, {255, 255, 255}}, {250, {128, 128, 255}}, {500, {128, 255, 255}}, {750, {255, 255, 128}},
    {1000, {255, 128, 128}}, {1250, {255, 128, 128}}, {2000, {255, 160, 160}}, {3000, {255, 160, 160}},
    {4000, {255, 0, 0}}, {5000, {255, 0, 0}}, {6000, {255, 0, 0}}, {7000, {255, 0, 0}},
    {8000, {255, 0, 0}},
}};
// At 1125 m, halfway between the entries for 750 and 1500, a blend in 32 steps gives {128, 191,
// 255}. From 9000 m on the colour no longer changes.
constexpr Ramp kHeightRamp{{  // metres
    {0, {255, 255, 255}}, {750, {128, 128, 255}}, {1500, {128, 255, 255}}, {2250, {255, 255, 128}},
    {3000, {255, 128, 128}}, {3500, {255, 128, 128}}, {6000, {255, 160, 160}}, {8000, {255, 160, 160}},
    {9000, {255, 0, 0}}, {9500, {255, 0, 0}}, {9600, {255, 0, 0}}, {9700, {255, 0, 0}},
    {20000, {255, 0, 0}},
}};
// The scale proper ends at 100. Between there and 5000 the grey hardly changes, and from 6000 on
// the colour is red.
constexpr Ramp kCloudRamp{{  // percent
    {0, {0, 153, 204}}, {12, {102, 229, 255}}, {25, {153, 255, 255}}, {37, {204, 255, 255}},
    {50, {229, 229, 229}}, {62, {173, 173, 173}}, {75, {122, 122, 122}}, {100, {81, 81, 81}},
    {5000, {71, 71, 71}}, {6000, {255, 0, 0}}, {7000, {255, 0, 0}}, {8000, {255, 0, 0}},
    {9000, {255, 0, 0}},
}};
// A value is twice the temperature plus 40, so -20 degrees gives 0, 20 degrees gives 80 and 40
// degrees gives 120. The entries lie closest from 73 to 91, which is 16.5 to 25.5 degrees, so
// small differences show best there.
constexpr Ramp kTemperatureRamp{{  // half degrees Celsius plus 40
    {0, {7, 90, 255}}, {30, {50, 118, 255}}, {70, {89, 144, 255}}, {73, {140, 178, 255}},
    {76, {191, 212, 255}}, {79, {229, 238, 255}}, {82, {247, 249, 255}}, {85, {255, 255, 204}},
    {88, {255, 255, 153}}, {91, {255, 255, 0}}, {95, {255, 204, 0}}, {100, {255, 153, 0}},
    {120, {255, 0, 0}},
}};
// The zero point lies at 200 and is nearly white. Negative values shade into blue and positive
// ones through yellow into orange, so the sign can be told from the colour: 100 is -1 m/s and 300
// is +1 m/s.
constexpr Ramp kSpreadRamp{{  // cm/s plus 200
    {0, {7, 90, 255}}, {100, {50, 118, 255}}, {140, {89, 144, 255}}, {160, {140, 178, 255}},
    {180, {191, 212, 255}}, {190, {229, 238, 255}}, {200, {247, 249, 255}}, {210, {255, 255, 204}},
    {220, {255, 255, 153}}, {240, {255, 255, 0}}, {260, {255, 204, 0}}, {300, {255, 153, 0}},
    {1000, {255, 102, 0}},
}};
// clang-format on

constexpr int kTerrainValueShift = 4;
// As the shift of LookupColourRamp, 2 makes four steps between neighbours. In the first terrain
// ramp 300 still has the colour of 250, and the first change comes at 313.
constexpr int kTerrainRampShift = 2;
// This makes 32 steps between neighbours, for much smoother changes than on the terrain.
constexpr int kWeatherRampShift = 5;

// Gives each forecast the same fineness of blending. The last member, which GetLayerColours sets
// to true for terrain, is left at its default.
constexpr LayerColours Weather(const Ramp& ramp, int value_shift, Colour nothing = kWhite) {
  return {&ramp, value_shift, kWeatherRampShift, nothing};
}

// The position in this table is the item's number less one, so the rows must stay in the order of
// the item numbers.
constexpr LayerColours kWeatherColours[kRaspItemCount] = {
    Weather(kThermalRamp, 2),              // wstar
    Weather(kWindRamp, 3),                 // blwindspd
    Weather(kHeightRamp, 4),               // hbl
    Weather(kHeightRamp, 4),               // dwcrit
    Weather(kCloudRamp, 0, kWaterColour),  // blcloudpct
    Weather(kTemperatureRamp, 0),          // sfctemp
    Weather(kHeightRamp, 4),               // hwcrit
    Weather(kSpreadRamp, 1),               // wblmaxmin
    Weather(kHeightRamp, 4),               // blcwbase
};

}  // namespace

// The ramp must not be empty and must ascend by value. Values below the first entry or above the
// last take the colour of that end, so nothing is extrapolated.
Colour LookupColourRamp(int value, std::span<const RampEntry> ramp, int shift) {
  // Finds the first entry strictly above the value. A value equal to an entry therefore gets
  // exactly that entry's colour, and the two values around it always differ, so the division below
  // is never by zero.
  const auto above = std::ranges::upper_bound(ramp, value, {}, &RampEntry::Value);
  if (above == ramp.begin()) return ramp.front().Shown;
  if (above == ramp.end()) return ramp.back().Shown;
  const RampEntry& below = above[-1];
  const int steps = 1 << shift;
  // Whole-number division rounds down, so the step stays below `steps` and the upper colour first
  // appears at its own value. On the thermal ramp with shift 5, 225 lies between 200 and 250: 25 *
  // 32 / 50 is step 16, which gives {117, 212, 7}.
  const int step = (value - below.Value) * steps / (above->Value - below.Value);
  const auto blend = [&](std::uint8_t Colour::*channel) {
    // The two weights add up to `steps`, so the result lies between the two channel values and
    // fits the byte again.
    return static_cast<std::uint8_t>((below.Shown.*channel * (steps - step) + above->Shown.*channel * step) / steps);
  };
  return {blend(&Colour::Red), blend(&Colour::Green), blend(&Colour::Blue)};
}

// A weather item takes precedence, and the terrain ramp is then ignored. The tables are constants,
// so the pointer in the result stays valid for the whole run.
LayerColours GetLayerColours(int weather_item, int terrain_ramp) {
  if (IsRaspItem(weather_item)) return kWeatherColours[weather_item - 1];
  // A number outside the table takes the nearest ramp: with seven of them, -1 gives the first and
  // 7 the last.
  const Ramp& ramp = kTerrainRamps[std::clamp<int>(terrain_ramp, 0, std::size(kTerrainRamps) - 1)];
  return {&ramp, kTerrainValueShift, kTerrainRampShift, kWaterColour, true};
}

}  // namespace orvane
