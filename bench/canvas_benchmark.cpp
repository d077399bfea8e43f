#include <benchmark/benchmark.h>

#include <atomic>
#include <barrier>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/desktop.h"
#include "platform/icon.h"
#include "platform/off_screen.h"
#include "support/manual_clock.h"
#include "ui/controls/widgets.h"
#include "ui/fonts.h"
#include "ui/screen_layout.h"

namespace orvane {
namespace {

constexpr Size kScreen{640, 480};
constexpr Colour kRed{255, 0, 0};

Point Scattered(int i) { return {i * 197 % kScreen.Width, i * 89 % kScreen.Height}; }

/// Times `count` calls of `draw` on one canvas.
template <typename Draw>
void TimeDrawing(benchmark::State& state, int count, Draw draw) {
  Bitmap bitmap(kScreen);
  Canvas canvas(bitmap);
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) draw(canvas, Scattered(i));
  }
}

void Canvas100HatchedCircles(benchmark::State& state) {
  const Brush hatching{kRed, {6, {1, 2, 4, 8, 16, 32}}};
  TimeDrawing(state, 100, [&](Canvas& canvas, Point at) { canvas.DrawCircle(at, 100, kNoPen, hatching); });
}

void Canvas100CircleOutlines(benchmark::State& state) {
  TimeDrawing(state, 100, [](Canvas& canvas, Point at) { canvas.DrawCircle(at, 100, {kRed, 4}); });
}

void Canvas1000TrailSegments(benchmark::State& state) {
  TimeDrawing(state, 1000, [](Canvas& canvas, Point at) { canvas.DrawLine(at, at + Point{9, 5}, {kRed, 4}); });
}

void Canvas100RoadsOf100Points(benchmark::State& state) {
  std::vector<PointF> road(100);
  TimeDrawing(state, 100, [&](Canvas& canvas, PointF at) {
    for (int i = 0; i < 100; ++i) road[i] = at + PointF(3 * i - 150, 20 * std::sin(i / 5.0));
    canvas.DrawPolyline(road, {kRed, static_cast<int>(state.range(0))});
  });
}

void Canvas100Labels(benchmark::State& state) {
  const Font font = InitialiseFonts(InitInfoBoxGeometry(kScreen)).MapWindowFont;
  TimeDrawing(state, 100, [&](Canvas& canvas, Point at) { canvas.DrawText(at, "Lasham:1250m", font); });
}

void Canvas100OutlinedLabels(benchmark::State& state) {
  const Font font = InitialiseFonts(InitInfoBoxGeometry(kScreen)).MapWindowFont;
  TimeDrawing(state, 100,
              [&](Canvas& canvas, Point at) { canvas.DrawOutlinedText(at, "Lasham:1250m", font, kBlack, kWhite); });
}

void Canvas1000Symbols(benchmark::State& state) {
  const Bitmap symbol = Icon("orvane").Render({20, 20});
  TimeDrawing(state, 1000, [&](Canvas& canvas, Point at) { canvas.DrawBitmap(at, symbol); });
}

void CanvasStretchToScreen(benchmark::State& state) {
  const Bitmap relief({160, 120});
  const auto scaling = static_cast<Canvas::Scaling>(state.range(0));
  TimeDrawing(state, 1, [&](Canvas& canvas, Point) {
    canvas.StretchBitmap(canvas.VisibleArea(), relief, relief.Area(), scaling);
  });
}

/// A see-through picture as large as a map turned to the track needs, hatched all over, laid on the screen: by whole
/// pixels; turned by 10 degrees.
void CanvasTurnPicture(benchmark::State& state) {
  Bitmap picture = Bitmap::SeeThrough({1160, 1160});
  Canvas(picture).Fill(picture.Area(), kRed);
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = y % 2; x < picture.Width(); x += 2) picture.Row(y)[x] = 0;
  }
  const double turn = state.range(0);
  TimeDrawing(state, 1, [&](Canvas& canvas, Point) {
    if (turn == 0) return canvas.DrawBitmap({-260, -340}, picture, picture.Area());
    canvas.DrawTurnedBitmap(canvas.VisibleArea(), picture, {580, 580}, {320, 240}, turn);
  });
}

/// What the map, the vario gauge and a dialog draw, each thread into a bitmap of its own: outlines, fills, labels and
/// symbols. The argument is the number of threads, so the items per second of three threads against those of one tell
/// how much they get done side by side. Like the program's drawing threads, each lives on with a bitmap of its own and
/// writes in a size of its own. An iteration is ten pictures for each thread, which each takes as it is ready for one,
/// so that none waits long for a slower one.
void ThreadsDrawIntoTheirOwnBitmaps(benchmark::State& state) {
  const Font map_font = InitialiseFonts(InitInfoBoxGeometry(kScreen)).MapWindowFont;
  const Bitmap symbol = Icon("orvane").Render({20, 20});
  const Brush hatching{kRed, {6, {1, 2, 4, 8, 16, 32}}};
  const int count = static_cast<int>(state.range(0));
  const int pictures = 10 * count;
  std::barrier start(count + 1), finish(count + 1);
  std::atomic<int> taken = 0;
  bool stop = false;
  std::vector<std::thread> threads;
  for (int i = 0; i < count; ++i) {
    threads.emplace_back([&, font = map_font.WithHeight(map_font.Height() + i)] {
      Bitmap bitmap(kScreen);
      for (start.arrive_and_wait(); !stop; start.arrive_and_wait()) {
        Canvas canvas(bitmap);
        while (taken.fetch_add(1, std::memory_order_relaxed) < pictures) {
          for (int j = 0; j < 20; ++j) {
            const Point at = Scattered(j);
            canvas.DrawCircle(at, 40, {kRed, 2}, hatching);
            canvas.DrawLine(at, at + Point{90, 50}, {kRed, 3});
            canvas.DrawOutlinedText(at, "Lasham:1250m", font, kBlack, kWhite);
            canvas.DrawBitmap(at, symbol);
          }
        }
        finish.arrive_and_wait();
      }
    });
  }
  for (auto _ : state) {
    taken = 0;
    start.arrive_and_wait();
    finish.arrive_and_wait();
  }
  stop = true;
  start.arrive_and_wait();
  for (std::thread& thread : threads) thread.join();
  state.SetItemsProcessed(state.iterations() * pictures);
}

void DesktopPresentsAFrame(benchmark::State& state) {
  ManualClock clock;
  OffScreen screen;
  Desktop desktop(screen, clock, kScreen);
  PictureWindow map(desktop.Root(), desktop.Root().ClientRect());
  const Bitmap frame(kScreen);
  for (auto _ : state) {
    map.Present(frame);
    desktop.ServePending();
  }
}

BENCHMARK(Canvas100HatchedCircles)->Unit(benchmark::kMillisecond);
BENCHMARK(Canvas100CircleOutlines)->Unit(benchmark::kMillisecond);
BENCHMARK(Canvas1000TrailSegments)->Unit(benchmark::kMillisecond);
BENCHMARK(Canvas100RoadsOf100Points)->ArgName("width")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(Canvas100Labels)->Unit(benchmark::kMillisecond);
BENCHMARK(Canvas100OutlinedLabels)->Unit(benchmark::kMillisecond);
BENCHMARK(Canvas1000Symbols)->Unit(benchmark::kMillisecond);
BENCHMARK(CanvasStretchToScreen)->ArgName("smooth")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CanvasTurnPicture)->ArgName("degrees")->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(ThreadsDrawIntoTheirOwnBitmaps)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DesktopPresentsAFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane
