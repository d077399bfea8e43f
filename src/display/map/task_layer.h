#pragma once

namespace orvane {

class Canvas;
struct MapFrame;

/// Those that are still ahead are hatched.
void DrawAATAreas(Canvas& canvas, const MapFrame& frame);

/// The legs, and the lines and sectors that matter at this stage of the task.
void DrawTask(Canvas& canvas, const MapFrame& frame);

/// A line to each of the landing places that stand in for the task.
void DrawAbortedTask(Canvas& canvas, const MapFrame& frame);

/// From the aircraft to where it is heading; in target pan, on to the finish.
void DrawNavigationLines(Canvas& canvas, const MapFrame& frame);

}  // namespace orvane
