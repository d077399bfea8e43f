#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/settings.h"
#include "display/map/hatching.h"
#include "glide/airspace/airspace.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "util/map_projection.h"

namespace orvane {

struct MapFrame;

/// The fills of all airspace that the pilot has chosen to see, and over them the outlines.
///
/// They are kept as a picture larger than the map by a margin, which is moved with the map while the glider flies on.
/// It is drawn again when the scale or the map's turn changes, when another airspace is shown or one is no longer
/// shown, when the airspace or its colours change, or when the map would reach beyond the picture. After a turn it is
/// drawn without the margin, until the map stops turning. For one thread.
class AirspaceLayer {
 public:
  void Draw(Canvas& canvas, const MapFrame& frame, const AirspaceSnapshot& airspaces);

 private:
  struct Style {
    std::array<Brush, Settings::kAirspaceClasses> Brushes;
    bool BlackOutline = false;
    int LayoutScale = 1;
    bool operator==(const Style&) const = default;
  };
  static Style StyleOf(const MapFrame& frame);
  /// The airspaces within the bounds that the pilot sees at the glider's altitude, by their place in the list.
  static void FindShown(const MapFrame& frame, const AirspaceList& airspaces, const ScreenBounds& bounds,
                        std::vector<std::uint32_t>& shown);
  /// How far the picture must be moved to lie under the view, if it can be.
  std::optional<Point> ShiftFor(const MapProjection& view) const;
  /// Returns how far it lies from the view.
  Point Redraw(const MapFrame& frame, const AirspaceList& airspaces, bool with_margin);

  Hatching hatching_;
  Bitmap picture_;
  /// What the picture shows: where, of which list, in which colours, and which of the list.
  MapProjection drawn_with_;
  AirspaceSnapshot airspaces_;
  Style style_;
  std::vector<std::uint32_t> shown_;
  /// The part of the picture that anything covers.
  Rect inked_;
  std::vector<std::uint32_t> scratch_;
};

}  // namespace orvane
