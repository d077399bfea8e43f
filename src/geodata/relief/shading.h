#pragma once

#include <vector>

#include "geodata/relief/colour_ramp.h"
#include "geodata/relief/height_matrix.h"
#include "platform/bitmap.h"

namespace orvane {

struct Lighting {
  double Azimuth = 45;  ///< Where the light comes from, in degrees anticlockwise from the top of the screen.
  int Brightness = 0;   ///< 0 to 255; raises the light from 10 degrees above the horizon to overhead.
  int Contrast = 0;     ///< 128 is natural.
};

/// Colours a matrix by its values, and terrain by its slopes as well.
class ReliefShader {
 public:
  /// Does nothing when the colours are those in use.
  void BuildColourTable(const LayerColours& colours);

  /// Makes `picture` one pixel for each cell. Level ground keeps the colour of its height whatever the light.
  void Shade(const HeightMatrix& matrix, const Lighting& lighting, Bitmap& picture) const;

 private:
  Bitmap::Pixel PixelOf(int value, int shade) const;
  void ShadeRow(const HeightMatrix& matrix, int row, const Lighting& lighting, Bitmap& picture) const;

  LayerColours colours_;
  std::vector<Bitmap::Pixel> table_;
};

}  // namespace orvane
