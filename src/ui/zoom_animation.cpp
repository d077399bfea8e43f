/*
 * Flashes a series of outlines that move in equal steps from the stored source towards a
 * destination.
 */
#include "ui/zoom_animation.h"

#include <array>

#include "platform/clock.h"
#include "platform/desktop.h"

namespace orvane {
namespace {

constexpr int kSteps = 10;
constexpr int kLeadInMs = 10;

Rect Between(Rect from, Rect to, int step) {
  // Multiplying before dividing keeps small distances moving: from 0 to 5, step 3 gives 15 / 10 =
  // 1 instead of 0.
  const auto side = [&](int Rect::*edge) { return from.*edge + (to.*edge - from.*edge) * step / kSteps; };
  return {side(&Rect::Left), side(&Rect::Top), side(&Rect::Right), side(&Rect::Bottom)};
}

/// Two pixels wide, astride the rectangle's edges.
std::array<Rect, 4> Outline(Rect r) {
  return {Rect{r.Left, r.Top, r.Right, r.Top}.Grown(1), Rect{r.Left, r.Bottom, r.Right, r.Bottom}.Grown(1),
          Rect{r.Left, r.Top, r.Left, r.Bottom}.Grown(1), Rect{r.Right, r.Top, r.Right, r.Bottom}.Grown(1)};
}

}  // namespace

Rect ZoomAnimation::AnimateZoomRectangle(Rect destination, int pause_ms) {
  if (!enabled_()) return source_;
  desktop_.GetClock().Sleep(kLeadInMs);
  // Step 0 is the source itself and the last outline is 9/10 of the way, so the destination is
  // never outlined.
  for (int step = 0; step < kSteps; ++step) desktop_.Flash(Outline(Between(source_, destination, step)), pause_ms);
  return source_;
}

}  // namespace orvane
