/*
 * Checks what the message window shows, where it lies and when it goes, on a simulated desktop of
 * 640 by 480. Messages are queued in the core, and Tick moves the clock before rendering, so their
 * life is counted in ticks of 500 ms.
 */
#include "display/message_window.h"

#include <gtest/gtest.h>

#include "support/test_core.h"
#include "support/ui_driver.h"
#include "ui/fonts.h"
#include "ui/screen_layout.h"

namespace orvane {
namespace {

class MessageWindowTest : public testing::Test {
 protected:
  bool Tick() {
    ui.Advance(500);
    return window.RenderMessages();
  }

  // The order matters: each member is built from those above it.
  TestCore core;
  TestDesktop ui{core.Time};
  ScreenLayout layout = InitInfoBoxGeometry({640, 480});
  Fonts fonts = InitialiseFonts(layout);
  MessageWindow window{ui.Root(), layout, fonts, core.Messages, core.Settings};
};

TEST_F(MessageWindowTest, ShowsMessagesInFrontUntilTheyEndOrAreTapped) {
  const Window map(ui.Root(), layout.ClientRect);
  core.Messages.QueueScreenMessage(1000, "Simulation\r\nNothing is real!");
  core.Messages.QueueScreenMessage(60000, "Status");
  EXPECT_TRUE(Tick());
  EXPECT_EQ(window.Text(), "Simulation\r\nNothing is real!\r\nStatus");
  // The height is 26 for each line and 26 more: three lines give 104, centred on 240.
  EXPECT_EQ(window.Bounds(), (Rect{32, 188, 608, 292}));
  EXPECT_GT(ui.Screenshot().Count(kBlack, window.Bounds().Grown(-2)), 500);

  // False means that nothing changed; the first message ends only with the third tick.
  EXPECT_FALSE(Tick());
  EXPECT_TRUE(Tick());
  EXPECT_EQ(window.Text(), "Status");
  EXPECT_EQ(window.Bounds(), (Rect{32, 214, 608, 266}));

  ui.Tap(window);
  EXPECT_TRUE(Tick());
  EXPECT_EQ(ui.Screenshot().Count(kWhite), 640 * 480);
}

TEST_F(MessageWindowTest, GrowsForWrappedLinesUpToALimit) {
  core.Settings.AppStatusMessageAlignment = 1;
  core.Messages.QueueScreenMessage(5000, "A message that is too long for one line of the window");
  Tick();
  EXPECT_EQ(window.Bounds(), (Rect{0, 0, 412, 3 * 26}));
  for (int i = 0; i < 19; ++i) core.Messages.QueueScreenMessage(5000, "More");
  Tick();
  // Two wrapped lines and 19 more would need 572, so the height stops at 384.
  EXPECT_EQ(window.Bounds(), (Rect{0, 0, 412, 384}));
}

}  // namespace
}  // namespace orvane
