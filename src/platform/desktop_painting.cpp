/*
 * Paints what is invalid into one shared frame and gives the changed area to the screen.
 * PresentNow works in passes: a pass first walks the window tree from front to back and divides
 * the frame among the windows, then calls their paint handlers in the opposite order. Requests
 * wait in needs_painting_, in the windows' own invalid flags and in exposed_. All three are
 * cleared before handlers run, so what a handler asks for is kept for the next pass.
 */
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/screen.h"

namespace orvane {
namespace {

/// Painting may move or invalidate windows, which takes another pass. One that never settles must not hang the program.
constexpr int kMaxPaintPasses = 4;

/// Rectangles that do not overlap.
using Region = std::vector<Rect>;

// Replaces each rectangle that the hole touches by up to four pieces: a band above, left and right
// of the hole, and a band below. Taking {2,2,4,4} from {0,0,10,10} leaves {0,0,10,2}, {0,2,2,4},
// {4,2,10,4} and {0,4,10,10}. The pieces do not overlap, so the region stays one.
void Subtract(Region& region, Rect hole) {
  Region rest;
  for (const Rect& r : region) {
    const Rect cut = r.Intersection(hole);
    if (cut.IsEmpty()) {
      rest.push_back(r);
      continue;
    }
    for (const Rect& piece :
         {Rect{r.Left, r.Top, r.Right, cut.Top}, Rect{r.Left, cut.Top, cut.Left, cut.Bottom},
          Rect{cut.Right, cut.Top, r.Right, cut.Bottom}, Rect{r.Left, cut.Bottom, r.Right, r.Bottom}}) {
      if (!piece.IsEmpty()) rest.push_back(piece);
    }
  }
  region = std::move(rest);
}

// The result is free of overlaps provided that both inputs are.
Region Intersection(const Region& region, std::span<const Rect> other) {
  Region common;
  for (const Rect& a : region) {
    for (const Rect& b : other) {
      if (const Rect both = a.Intersection(b); !both.IsEmpty()) common.push_back(both);
    }
  }
  return common;
}

}  // namespace

struct Desktop::PaintJob {
  WindowRef Target;
  Point Origin;
  Region Area;
};

void Desktop::Expose(const Window& window) {
  if (!window.IsShown()) return;
  const Rect area = window.ScreenRect();
  // Cutting the area out first keeps exposed_ free of overlaps, which PlanPainting needs when it
  // intersects with it.
  Subtract(exposed_, area);
  exposed_.push_back(area);
  NoteInvalidWindow();
}

void Desktop::NoteInvalidWindow() {
  const bool from_paint_handler = painting_thread_ == std::this_thread::get_id();
  needs_painting_ = true;
  // A paint handler needs no wake-up, since the loop in PresentNow looks at the flag again after
  // the pass.
  if (!from_paint_handler) screen_.Wake();
}

void Desktop::PresentNow() {
  // A call from within a paint handler ends here, so painting does not nest.
  if (painting_thread_ != std::thread::id()) return;
  painting_thread_ = std::this_thread::get_id();
  Rect changed;
  // The pass limit is tested first, so a request left after the fourth pass stays in the flag.
  for (int pass = 0; pass < kMaxPaintPasses && needs_painting_.exchange(false); ++pass) {
    changed = changed.Union(PaintInvalidWindows());
  }
  painting_thread_ = std::thread::id();
  if (!changed.IsEmpty()) screen_.Present(frame_, changed);
}

/// From front to back, each window takes what is still uncovered. So no pixel is painted twice, and a new map frame
/// costs nothing for the dialog in front of it.
void Desktop::PlanPainting(Window& window, Rect limit, bool invalid, Region& uncovered, std::vector<PaintJob>& jobs) {
  if (!window.visible_) return;
  const Rect place = window.ScreenRect();
  limit = limit.Intersection(place);
  // Passed down to the children, so an invalid window has its whole visible subtree repainted.
  invalid |= window.invalid_.exchange(false);
  for (auto child = window.children_.rbegin(); child != window.children_.rend(); ++child) {
    PlanPainting(**child, limit, invalid, uncovered, jobs);
  }

  Region area = Intersection(uncovered, {&limit, 1});
  if (area.empty()) return;
  // Taken even when this window needs no painting, or windows behind it would paint over it.
  Subtract(uncovered, limit);
  if (!invalid) area = Intersection(area, exposed_);
  if (!area.empty()) jobs.push_back({&window, place.TopLeft(), std::move(area)});
}

Rect Desktop::PaintInvalidWindows() {
  Region uncovered{frame_.Area()};
  std::vector<PaintJob> jobs;
  PlanPainting(root_, frame_.Area(), false, uncovered, jobs);
  exposed_.clear();

  Rect changed;
  Canvas canvas(frame_);
  // Parents go first, since their painting may prepare their children's.
  for (auto job = jobs.rbegin(); job != jobs.rend(); ++job) {
    if (!job->Target) continue;
    auto clip = canvas.Clip(job->Area);
    // Read before the origin moves, while the canvas still counts in frame coordinates.
    changed = changed.Union(canvas.VisibleArea());
    auto origin = canvas.MoveOrigin(job->Origin);
    job->Target->OnPaint(canvas);
  }
  return changed;
}

void Desktop::Flash(std::span<const Rect> areas, int duration_ms) {
  const auto invert = [&] {
    Canvas canvas(frame_);
    auto clip = canvas.Clip(areas);
    const Rect changed = canvas.VisibleArea();
    canvas.Invert(changed);
    if (!changed.IsEmpty()) screen_.Present(frame_, changed);
  };
  // Brings the frame up to date first. The second inversion then restores exactly what the first
  // one changed.
  PresentNow();
  invert();
  clock_.Sleep(duration_ms);
  invert();
}

}  // namespace orvane
