/*
 * Draws the task from the copy in the frame: areas, start, finish and turn sectors, legs, and the
 * line to fly. What is shown depends on the active point, which may be missing; comparisons with a
 * missing one count it as lower than any index. The functions change nothing in the frame and can
 * be called independently of each other.
 */
#include "display/map/task_layer.h"

#include "display/map/airspace_style.h"
#include "display/map/map_frame.h"
#include "glide/airspace/airspace.h"

namespace orvane {
namespace {

constexpr Colour kTaskColour{0, 120, 0};
constexpr Colour kGateColour{255, 0, 0};
constexpr Pen kLegPen{kTaskColour, 3, Stroke::Dashed};
constexpr Pen kAbortPen{kTaskColour, 1, Stroke::Dashed};
constexpr Pen kSectorEdgePen{{127, 127, 127}, 2, Stroke::Dashed};
constexpr double kDaeCylinderRadius = 500;

void DrawEdges(Canvas& canvas, const MapFrame& frame, const TaskPicture::Gate& gate, const Pen& pen) {
  for (const GeoPoint end : {gate.SectorStart, gate.SectorEnd}) {
    canvas.DrawLine(frame.ToScreen(gate.Centre), frame.ToScreen(end), pen);
  }
}

void DrawGate(Canvas& canvas, const MapFrame& frame, const TaskPicture::Gate& gate, GateType type, double radius) {
  // A red core with a green rim: the wide pen goes first and the thin one over it. The pens are
  // the outer loop, so that the green of the second edge cannot cover the red of the first where
  // they meet.
  for (const Pen& pen : {Pen{kTaskColour, frame.Scaled(5)}, Pen{kGateColour, frame.Scaled(1)}}) {
    if (type == GateType::Cylinder) {
      canvas.DrawCircle(frame.ToScreen(gate.Centre), frame.ToPixels(radius), pen);
    } else {
      DrawEdges(canvas, frame, gate, pen);
    }
  }
}

void DrawStartSector(Canvas& canvas, const MapFrame& frame, const TaskPicture::Gate& gate) {
  DrawGate(canvas, frame, gate, frame.Settings.StartLine, frame.Settings.StartRadius);
}

void DrawTurnSector(Canvas& canvas, const MapFrame& frame, const TaskPicture::Gate& turn) {
  DrawEdges(canvas, frame, turn, kSectorEdgePen);
  const SectorType type = frame.Settings.FAISector;
  // An FAI sector is shown by its two edges alone. The other types get a circle as well, with a
  // fixed radius for Dae and the radius from the settings otherwise.
  if (type == SectorType::FaiSector) return;
  const double radius = type == SectorType::Dae ? kDaeCylinderRadius : frame.Settings.Radius;
  canvas.DrawCircle(frame.ToScreen(turn.Centre), frame.ToPixels(radius), Pen{kBlack, frame.Scaled(1)});
}

}  // namespace

void DrawAATAreas(Canvas& canvas, const MapFrame& frame) {
  const TaskPicture& task = frame.Task;
  if (!task.IsAreaTask) return;
  const Brush ahead = AirspaceBrush(frame.Settings.AirspaceClasses[static_cast<int>(AirspaceClass::Aat)]);
  const Pen pen{kBlack, frame.Scaled(1)};
  // Start and finish are left out: of five points, 3, 2 and 1 are drawn. Going backwards puts the
  // earlier areas on top where they overlap.
  for (int i = task.Count() - 2; i >= 1; --i) {
    const TaskPoint& area = task.Points[i].Area;
    const PointF centre = frame.ToScreen(task.Points[i].Centre);
    const double radius = frame.ToPixels(area.AreaRadius());
    // With point 2 active, area 1 is outlined and areas 2 and 3 are hatched. Without an active
    // point none counts as passed. A white ink means no hatching at all.
    const Brush brush = task.Active > i || ahead.Ink == kWhite ? kNoBrush : ahead;
    if (area.AatType == AreaShape::Circle) {
      canvas.DrawCircle(centre, radius, pen, brush);
    } else {
      canvas.DrawSector(centre, radius, frame.ToScreenAngle(area.AatStartRadial),
                        frame.ToScreenAngle(area.AatFinishRadial), pen, brush);
    }
  }
}

void DrawTask(Canvas& canvas, const MapFrame& frame) {
  const TaskPicture& task = frame.Task;
  if (task.Count() < 2) return;

  // From point 2 on the finish is shown, and for points 0 and 1 the start with its alternates.
  // Without an active point neither is drawn.
  if (task.Active > 1) {
    DrawGate(canvas, frame, task.Points.back(), frame.Settings.FinishLine, frame.Settings.FinishRadius);
  } else if (task.Active) {
    // The test above asks whether there is an active point, so index 0 passes it too.
    DrawStartSector(canvas, frame, task.Points.front());
    for (const TaskPicture::Gate& start : task.AlternateStarts) DrawStartSector(canvas, frame, start);
  }
  for (int i = 1; i + 1 < task.Count() && !task.IsAreaTask; ++i) DrawTurnSector(canvas, frame, task.Points[i]);

  for (int i = 0; i + 1 < task.Count(); ++i) {
    // Out and back, both legs get the same dashes and leave the gaps open.
    const TaskPicture::Turn *from = &task.Points[i], *to = &task.Points[i + 1];
    // Legs from 3 to 7 and from 7 back to 3 are both drawn from 3 to 7, so their dashes begin at
    // the same end.
    if (from->Area.Index > to->Area.Index) std::swap(from, to);
    canvas.DrawPolyline(frame.GreatCircle(from->Centre, to->Centre), kLegPen);
  }
}

void DrawAbortedTask(Canvas& canvas, const MapFrame& frame) {
  for (const TaskPicture::Turn& field : frame.Task.Points) {
    canvas.DrawLine(frame.ToScreen(field.Centre), frame.Aircraft(), kAbortPen);
  }
}

void DrawNavigationLines(Canvas& canvas, const MapFrame& frame) {
  const TaskPicture& task = frame.Task;
  if (!task.Active) return;
  GeoPoint from = frame.Sensor.FixPosition;
  // With point 2 of five active, this draws one line to point 2, or in target pan the chain
  // through 2, 3 and 4. TaskPicture has made sure that the active index is within Points.
  const int last = frame.TargetPan ? task.Count() - 1 : *task.Active;
  for (int i = *task.Active; i <= last; ++i) {
    const GeoPoint to = task.Points[i].Destination;
    canvas.DrawPolyline(frame.GreatCircle(from, to), Pen{kBlack, frame.Scaled(2)});
    from = to;
  }
}

}  // namespace orvane
