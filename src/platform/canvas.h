#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/font.h"
#include "platform/pixels.h"

namespace orvane {

class Icon;

enum class Stroke { Solid, Dashed, Dotted };

/// `Pen{kBlack, 2}`. The gaps of a broken line are left as they were.
struct Pen {
  Colour Ink = kBlack;
  int Width = 1;
  Stroke Style = Stroke::Solid;

  bool operator==(const Pen&) const = default;
};

/// A square tile of 1 to 8 pixels a side, repeated from the bitmap's corner. Bit x of row y is the pixel (x, y); where
/// it is clear, what lies beneath stays.
struct Pattern {
  int Side = 1;
  std::array<std::uint8_t, 8> Rows{1};

  bool operator==(const Pattern&) const = default;
};

inline constexpr Pattern kSolidPattern{};
inline constexpr Pattern kEmptyPattern{1, {0}};

/// `Brush{kWhite}`, or `Brush{colour, pattern}` for hatching.
struct Brush {
  Colour Ink = kWhite;
  Pattern Tile = kSolidPattern;

  bool operator==(const Brush&) const = default;
};

inline constexpr Pen kNoPen{kBlack, 0};
inline constexpr Brush kNoBrush{kWhite, kEmptyPattern};

enum class Align { Left, Centre, Right };
enum class VerticalAlign { Top, Middle, Bottom };

/// How a text lies in a rectangle. Line ends always start a new line.
struct TextLayout {
  Align Horizontal = Align::Left;
  VerticalAlign Vertical = VerticalAlign::Top;
  bool Wrap = true;
};

/// Draws into a bitmap, which must outlive it and keep its size. Each call names its pen, brush or font, so no call
/// affects the next. One canvas belongs to one thread; canvases on different bitmaps may work at the same time.
///
/// Points may lie any distance outside: geometry is clipped here, and a shape with a point that is not finite is
/// skipped. Level and upright lines between whole pixels are crisp and include both ends; the rest is anti-aliased.
class Canvas {
 public:
  using Points = std::span<const PointF>;

  /// Undoes a clip or a shift when it ends.
  class [[nodiscard]] Scope {
   public:
    Scope(const Scope&) = delete;
    ~Scope();

   private:
    friend class Canvas;
    explicit Scope(Canvas& canvas) : canvas_(canvas) {}
    Canvas& canvas_;
  };

  explicit Canvas(Bitmap& target);
  ~Canvas();

  /// `auto clip = canvas.Clip(area);` narrows the drawing to the area, or to the union of several.
  Scope Clip(Rect area) { return Clip({&area, 1}); }
  Scope Clip(std::span<const Rect> areas);
  /// Makes the given point (0, 0).
  Scope MoveOrigin(Point origin);
  /// Encloses everything that can be drawn now.
  Rect VisibleArea() const;

  void Clear(Colour colour) { Fill(VisibleArea(), colour); }
  void Fill(Rect area, Colour colour);
  /// Inverting twice restores the picture.
  void Invert(Rect area);

  void DrawLine(PointF from, PointF to, const Pen& pen) { DrawPolyline({from, to}, pen); }
  void DrawPolyline(Points points, const Pen& pen);
  void DrawPolyline(std::initializer_list<PointF> points, const Pen& pen) { DrawPolyline(Points(points), pen); }
  /// Closes the outline itself. Where it crosses itself, the even-odd rule says what is inside.
  void DrawPolygon(Points points, const Pen& pen, const Brush& brush = kNoBrush);
  void DrawPolygon(std::initializer_list<PointF> points, const Pen& pen, const Brush& brush = kNoBrush) {
    DrawPolygon(Points(points), pen, brush);
  }

  /// The outline of a rectangle lies inside it.
  void DrawRectangle(Rect area, const Pen& pen, const Brush& brush = kNoBrush);
  void DrawRoundedRectangle(Rect area, double corner_radius, const Pen& pen, const Brush& brush = kNoBrush);

  void DrawCircle(PointF centre, double radius, const Pen& pen, const Brush& brush = kNoBrush);
  /// Clockwise from one bearing to the other; 0 degrees is straight up. Equal bearings give no arc, and a difference
  /// of 360 the whole circle.
  void DrawArc(PointF centre, double radius, double from_bearing, double to_bearing, const Pen& pen);
  /// The arc with its two radii.
  void DrawSector(PointF centre, double radius, double from_bearing, double to_bearing, const Pen& pen,
                  const Brush& brush = kNoBrush);

  /// One line, with the top left corner of its cell at the point.
  void DrawText(Point corner, std::string_view text, const Font& font, Colour ink = kBlack);
  /// The same on a filled cell.
  void DrawOpaqueText(Point corner, std::string_view text, const Font& font, Colour ink, Colour background);
  /// The same with a rim around the letters, so that they can be read on any background.
  void DrawOutlinedText(Point corner, std::string_view text, const Font& font, Colour ink, Colour rim);
  /// Lays the text out in the area, without clipping it. Returns the height of its lines.
  int DrawTextIn(Rect area, std::string_view text, const Font& font, Colour ink = kBlack, TextLayout layout = {});

  void DrawBitmap(Point corner, const Bitmap& source) { DrawBitmap(corner, source, source.Area()); }
  void DrawBitmap(Point corner, const Bitmap& source, Rect part);

  enum class Scaling { Blocky, Smooth };
  void StretchBitmap(Rect area, const Bitmap& source, Rect part, Scaling scaling = Scaling::Blocky);

  /// Over the area, the source turned clockwise by `degrees` about its point `pivot`, which lands on `at`, smoothly.
  /// Beyond the source's edges nothing is drawn.
  void DrawTurnedBitmap(Rect area, const Bitmap& source, PointF pivot, PointF at, double degrees);

  /// As large as fits the area, in its middle. `tint` is the icon's "currentColor".
  void DrawIcon(Rect area, const Icon& icon, Colour tint = kBlack);

 private:
  class Painter;
  std::unique_ptr<Painter> painter_;
};

}  // namespace orvane
