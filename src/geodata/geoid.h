#pragma once

#include <string>
#include <string_view>

#include "util/geo_point.h"

namespace orvane {

/// How far sea level lies above the WGS 84 ellipsoid, on a two-degree grid.
/// Any thread may look up; open and close it only while none does.
class Geoid {
 public:
  static constexpr int kRows = 90;      ///< Row r is centred on latitude 90 - 2r.
  static constexpr int kColumns = 180;  ///< Column c is centred on longitude 2c east.
  static constexpr int kBias = 127;     ///< A stored byte is the separation in metres plus this.

  /// Loads the built-in grid.
  void OpenGeoid();
  /// A grid of the wrong size leaves none.
  void OpenGeoid(std::string_view grid);
  void CloseGeoid() { grid_.clear(); }

  /// Metres. 0 without a grid and south of 89 S.
  double LookupGeoidSeparation(GeoPoint position) const;

 private:
  std::string grid_;
};

}  // namespace orvane
