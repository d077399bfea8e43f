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
/// When the map turns, the picture is laid on it turned by as much. While the map keeps turning, as it does with the
/// track while the glider circles, the picture is a square around the glider that covers the map at any angle; else it
/// covers the map turned only a little. A picture of a few airspaces is cheaper to draw again than to turn, and then
/// a turning map has it drawn again for every turn, without a margin. It is drawn again when the scale changes, when
/// another airspace is shown or one is no longer shown, when the airspace or its colours change, when the map would
/// reach beyond the picture or lie too far from where a fresh drawing would put it (far north), and when a picture
/// shown turned is worth drawing crisp because the map has stopped turning. For one thread.
class AirspaceLayer {
 public:
  void Draw(Canvas& canvas, const MapFrame& frame, const AirspaceSnapshot& airspaces);

  /// How many times the picture has been drawn.
  int Drawings() const { return drawings_; }

 private:
  struct Style {
    std::array<Brush, Settings::kAirspaceClasses> Brushes;
    bool BlackOutline = false;
    int LayoutScale = 1;
    bool operator==(const Style&) const = default;
  };
  /// How the picture lies under the map. A pixel of the map at `At` shows the picture's pixel `Pivot`, and the rest
  /// around it turned clockwise by `Turn` degrees; unturned, they are a whole number of pixels apart.
  struct Placement {
    PointF Pivot;
    PointF At;
    double Turn = 0;
    /// Where a pixel of the map finds its colour in the picture, and the other way round.
    PointF InPicture(PointF pixel) const;
    PointF OnMap(PointF pixel) const;
  };
  static Style StyleOf(const MapFrame& frame);
  /// The airspaces within the bounds that the pilot sees at the glider's altitude, by their place in the list.
  static void FindShown(const MapFrame& frame, const AirspaceList& airspaces, const ScreenBounds& bounds,
                        std::vector<std::uint32_t>& shown);
  /// How the picture must be laid to lie under the view, if it can be.
  std::optional<Placement> PlaceFor(const MapProjection& view) const;
  /// Whether the map's angle has stood still for long enough that a turned picture is worth drawing crisp.
  bool NoteAngle(double display_angle);
  /// A square covers the map at any angle, but costs nearly twice as much to draw as one with a margin, which covers it
  /// turned only a little; a bare one covers the map alone.
  enum class Shape { Margin, Square, Bare };
  Placement Redraw(const MapFrame& frame, const AirspaceList& airspaces, Shape shape);
  /// Into the cleared picture, with `drawn_with_`.
  void DrawPicture(const MapFrame& frame, const AirspaceList& airspaces);
  void Paint(Canvas& canvas, const Rect& area, const Placement& placement) const;

  Hatching hatching_;
  Bitmap picture_;
  /// What the picture shows: where, within what, of which list, in which colours, and which of the list. A picture for
  /// a turning map covers only the circle of `circle_` pixels round the glider.
  MapProjection drawn_with_;
  std::optional<double> circle_;
  ScreenBounds shown_within_;
  AirspaceSnapshot airspaces_;
  Style style_;
  std::vector<std::uint32_t> shown_;
  /// The part of the picture that anything covers.
  Rect inked_;
  std::vector<std::uint32_t> scratch_;
  /// The angle of the last frame, whether this frame has turned from it, and for how many frames in a row since the
  /// picture was drawn the angle has stood still.
  std::optional<double> last_angle_;
  bool turning_ = false;
  int still_frames_ = 0;
  int drawings_ = 0;
};

}  // namespace orvane
