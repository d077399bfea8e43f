/*
 * Looks up the separation in the nearest cell of a byte grid, without interpolating. A missing or
 * wrongly sized grid is kept as an empty one, for which each lookup gives 0.
 */
#include "geodata/geoid.h"

#include <cmath>

#include "platform/resources.h"

namespace orvane {

void Geoid::OpenGeoid() { OpenGeoid(FindResource("IDR_RASTER_EGM96S").value_or("")); }

void Geoid::OpenGeoid(std::string_view grid) { grid_ = grid.size() == kRows * kColumns ? grid : std::string_view(); }

double Geoid::LookupGeoidSeparation(GeoPoint position) const {
  const double longitude = position.Longitude < 0 ? position.Longitude + 360 : position.Longitude;
  // Adding 1 before halving rounds to the nearest row: latitude 47.3 gives 21.85, so row 21,
  // centred on 48.
  const double row = std::floor((90 - position.Latitude + 1) / 2);
  const double column = std::floor((longitude + 1) / 2);
  // Column 180 is let through because it wraps to 0 below: longitude -0.5 becomes 359.5, then
  // column 180, then 0. The negated test also turns away NaN.
  if (grid_.empty() || !(row >= 0 && row < kRows && column >= 0 && column <= kColumns)) return 0;
  const int index = static_cast<int>(row) * kColumns + static_cast<int>(column) % kColumns;
  // Where char is signed, a byte above 127 would come out negative without the cast.
  return static_cast<unsigned char>(grid_[index]) - kBias;
}

}  // namespace orvane
