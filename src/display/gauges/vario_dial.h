#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "core/units.h"
#include "display/panel_colours.h"
#include "platform/bitmap.h"
#include "platform/font.h"

namespace orvane {

class Canvas;
struct Fonts;

/// What the vario gauge shows. Rates are in m/s; what is absent is left out.
struct VarioReading {
  struct Row {
    std::string_view Label;
    double Rate = 0;
  };

  double Needle = 0;
  std::optional<double> AverageNeedle{};
  /// From top to bottom.
  std::array<std::optional<Row>, 3> Rows{};
  /// How much faster to fly, in m/s.
  double SpeedCommand = 0;
  bool ColouredSpeedCommand = false;
  bool CirclingIcon = false;
  /// From 0 to 1.
  double Ballast = 0;
  /// 1 is a clean wing.
  double Bugs = 1;
};

/// The look of the vario gauge: half a dial around the middle of its right edge, with rows of text inside.
/// What never changes is drawn once, when it is made.
class VarioDial {
 public:
  VarioDial(Size size, int layout_scale, const Fonts& fonts, Unit unit, bool inverse);

  bool IsMadeFor(Unit unit, bool inverse) const { return unit == unit_ && inverse == inverse_; }
  /// In degrees above the horizontal.
  int NeedleAngle(double rate) const;
  /// Replaces the whole picture.
  void Draw(const VarioReading& reading, Bitmap& picture) const;

 private:
  using NeedleShape = std::array<PointF, 3>;

  /// The point so far in from the dial's rim, and so far clockwise of the line at the angle.
  PointF OnDial(double angle, double inset, double aside = 0) const;
  NeedleShape ComputeNeedleShape(int angle) const;
  const NeedleShape& NeedleFor(double rate) const { return needles_[NeedleAngle(rate) + angle_limit_]; }

  void DrawFace();
  void DrawBand(Canvas& canvas, int from_angle, int to_angle, Colour colour) const;
  void DrawVarioZeroMark(Canvas& canvas) const;
  void DrawVarioNeedle(Canvas& canvas, const VarioReading& reading) const;
  void DrawVarioTextBox(Canvas& canvas, int row, const VarioReading::Row& text) const;
  /// Removes the number of the scale that stands where the speed command and the icon go.
  void ClearCorner(Canvas& canvas, bool lower) const;
  void DrawVarioSpeedToFly(Canvas& canvas, double command, bool coloured) const;
  void DrawVarioCirclingIcon(Canvas& canvas) const;
  void DrawVarioBallast(Canvas& canvas, double ballast) const;
  void DrawVarioBugs(Canvas& canvas, double bugs) const;

  const Size size_;
  const int scale_;
  const Font label_font_;
  const Font value_font_;
  const Unit unit_;
  const bool inverse_;
  const PanelColours colours_;
  const int degrees_per_unit_;
  const int angle_limit_;
  /// One for each whole degree, from the lowest.
  std::vector<NeedleShape> needles_;
  Bitmap face_;
  const Bitmap symbol_;
  const Bitmap circling_icon_;
};

}  // namespace orvane
