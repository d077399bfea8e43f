/*
 * A worker thread presents pictures while the main thread runs the desktop, and it goes on to the
 * next frame only when the screen shows the last one in full.
 */
#include "ui/controls/widgets.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/desktop.h"
#include "platform/off_screen.h"
#include "support/manual_clock.h"

namespace orvane {
namespace {

constexpr Colour kGreen{0, 255, 0};

TEST(DesktopThreads, LastPictureOfAWorkerIsAlwaysShown) {
  ManualClock clock;
  OffScreen screen;
  Desktop desktop(screen, clock, {20, 20});
  PictureWindow window(desktop.Root(), {0, 0, 20, 20});
  std::thread worker([&] {
    for (int frame = 0; frame < 200; ++frame) {
      const Colour colour = Colour::FromRgb(frame);
      window.Present(Bitmap({20, 20}, kGreen));
      // Replaces the green picture at once, perhaps while the desktop is drawing it. If this
      // second picture were lost, the wait for all 20 * 20 = 400 pixels would never end.
      window.Present(Bitmap({20, 20}, colour));
      while (screen.Look().Picture.Count(colour) != 400) std::this_thread::yield();
    }
    desktop.RequestTermination();
  });
  desktop.Run();
  worker.join();
  EXPECT_EQ(screen.Look().Picture.At({}), Colour::FromRgb(199));
}

}  // namespace
}  // namespace orvane
