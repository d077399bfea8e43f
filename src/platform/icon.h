#pragma once

#include <memory>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/pixels.h"

namespace orvane {

/// A drawing that stays sharp at any size. Cheap to copy, and usable from several threads at once.
///
/// Icons are the files resources/icons/NAME.svg, in this subset of SVG:
///   elements    svg (with viewBox), g, path, rect (with rx), circle, ellipse, line, polyline, polygon, and
///               linearGradient (x1, y1, x2, y2 in user space) with its stops, ahead of its use
///   path data   M L H V C S Q A Z, absolute and relative
///   attributes  fill, stroke, stroke-width, stroke-linecap, stroke-linejoin, fill-rule, opacity, and transform with
///               translate, scale and rotate; a group hands them to its members
///   paints      none, currentColor, black, white, #rgb, #rrggbb, url(#gradient)
/// A test loads every icon, so a file outside the subset fails the build.
class Icon {
 public:
  /// Draws nothing.
  Icon() = default;
  /// Reads resources/icons/NAME.svg, so keep the result. Throws std::invalid_argument when there is no such icon.
  explicit Icon(std::string_view name);
  /// Throws std::invalid_argument for what is outside the subset.
  static Icon FromSvg(std::string_view svg);

  /// Of the view box.
  Size Extent() const;

  /// A see-through picture. Drawing that is many times quicker than Canvas::DrawIcon, for symbols that fill a map.
  Bitmap Render(Size size, Colour tint = kBlack) const;

 private:
  friend class Canvas;

  std::shared_ptr<const struct Drawing> drawing_;
};

}  // namespace orvane
