/*
 * Checks two windows that draw while the caller is busy: a progress dialog and the outline that
 * flies between two rectangles when zooming. Both tests run on an off-screen picture and a manual
 * clock, so they can compare pixels and elapsed time exactly.
 */
#include <gtest/gtest.h>

#include "core/translation.h"
#include "platform/desktop.h"
#include "platform/off_screen.h"
#include "support/manual_clock.h"
#include "ui/fonts.h"
#include "ui/progress_window.h"
#include "ui/screen_layout.h"
#include "ui/zoom_animation.h"

namespace orvane {
namespace {

TEST(ProgressWindow, ShowsEachChangeWhileNoLoopRuns) {
  for (const Size size : {Size{320, 240}, Size{240, 320}}) {
    ManualClock clock;
    OffScreen screen;
    Desktop desktop(screen, clock, size);
    const ScreenLayout layout = InitInfoBoxGeometry(size);
    const Fonts fonts = InitialiseFonts(layout);
    Translation translation;
    translation.LoadLanguageText("Initialising=Initialisierung\n");
    ProgressWindow progress(desktop, layout, fonts, translation);

    // A step before the dialog has been created must do no harm.
    progress.StepProgressDialog();
    progress.CreateProgressDialog("Initialising");
    const Bitmap opened = screen.Look().Picture;
    EXPECT_EQ(progress.Message(), "Initialisierung");
    EXPECT_LT(opened.Count(kWhite), 320 * 240 / 2);

    // A size of 100 is not used as given: the next step moves the bar by 10.
    progress.SetProgressStepSize(100);
    progress.StepProgressDialog();
    EXPECT_EQ(progress.Percent(), 10);
    EXPECT_FALSE(screen.Look().Picture == opened);
    progress.SetProgressStepSize(50);
    // From 10, two steps of 50 give 60 and then 110, which wraps round to 10.
    progress.StepProgressDialog();
    progress.StepProgressDialog();
    EXPECT_EQ(progress.Percent(), 10) << "a full bar starts again";

    // This window opens above the dialog. Creating the dialog again must bring it back on top with
    // an empty bar, or the picture would differ from the first one.
    const Window later(desktop.Root(), {0, 0, 100, 100});
    progress.CreateProgressDialog("Initialising");
    EXPECT_TRUE(screen.Look().Picture == opened);

    progress.CloseProgressDialog();
    desktop.ServePending();
    EXPECT_EQ(screen.Look().Picture.Count(kWhite), 320 * 240);
  }
}

TEST(ZoomAnimation, FliesTenOutlinesAndLeavesNoTrace) {
  struct FilmedScreen : OffScreen {
    void Present(const Bitmap& frame, Rect changed) override {
      OffScreen::Present(frame, changed);
      // Keeps just the frames with black in them, so frames without an outline are not counted.
      if (frame.Count(kBlack) > 0) Frames.push_back(Look().Picture);
    }
    std::vector<Bitmap> Frames;
  } screen;
  ManualClock clock;
  Desktop desktop(screen, clock, {200, 200});
  bool enabled = false;
  ZoomAnimation animation(desktop, [&] { return enabled; });
  constexpr Rect kSource{100, 100, 110, 110}, kDestination{5, 5, 195, 195};
  animation.SetZoomAnimationSource(kSource);
  const std::int64_t start = clock.Milliseconds();

  // While disabled, the call takes no time and draws no outline; the 60 ms and ten frames below
  // all come from the second call.
  EXPECT_EQ(animation.AnimateZoomRectangle(kDestination, 5), kSource);
  enabled = true;
  EXPECT_EQ(animation.AnimateZoomRectangle(kDestination, 5), kSource);

  EXPECT_EQ(clock.Milliseconds() - start, 60);
  ASSERT_EQ(screen.Frames.size(), 10u);
  constexpr Rect kLast{15, 15, 186, 186};
  // The outline is two pixels wide, one on each side of the edge of kLast: a square of 173 less
  // one of 169 leaves 1368 black pixels.
  EXPECT_EQ(screen.Frames.back().Count(kBlack, kLast.Grown(1)), 173 * 173 - 169 * 169);
  EXPECT_EQ(screen.Frames.back().Count(kBlack, kLast.Grown(-1)), 0);
  EXPECT_EQ(screen.Look().Picture.Count(kWhite), 200 * 200);
}

}  // namespace
}  // namespace orvane
