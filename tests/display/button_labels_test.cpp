/*
 * Checks where the buttons on the screen stand for several screen sizes, and how the text of a
 * label shows, hides or greys its button. The fixture builds a ButtonLabels on a test screen of
 * the size it is given, so that each layout case starts afresh.
 */
#include "display/button_labels.h"

#include <gtest/gtest.h>

#include "support/test_ui.h"

namespace orvane {
namespace {

struct Buttons : TestUi {
  explicit Buttons(Size screen) : TestUi(screen) {}

  ButtonLabels Labels{User.Root(), Ui.Layout,       Ui.Fonts.MapWindowBoldFont, Ui.Input, Ui.Animation, Core.Settings,
                      Core.State,  Core.Translation};
};

TEST(ScreenButtons, StandWhereTheirLayoutPutsThem) {
  // Button 0 is 104 wide and starts at -104, so its right edge is at 0 and nothing of it is on the
  // screen.
  const struct {
    Size Screen;
    int Button;
    Rect Expected;
  } cases[] = {
      // Nine infoboxes, twice the reference size: the menus go down the left edge, their entries along the bottom.
      {kLandscapeScreen, 0, Rect::At({-104, 0}, {104, 40})},
      {kLandscapeScreen, 1, Rect::At({3, 61}, {104, 70})},
      {kLandscapeScreen, 5, Rect::At({0, 410}, {120, 70})},
      {kLandscapeScreen, 9, Rect::At({512, 410}, {120, 70})},
      // Otherwise the menus go along the bottom and the entries down the right edge.
      {kPortraitScreen, 0, Rect::At({-104, 566}, {104, 74})},
      {kPortraitScreen, 2, Rect::At({123, 560}, {104, 80})},
      {kPortraitScreen, 5, Rect::At({320, 46}, {160, 80})},
      {kPortraitScreen, 8, Rect::At({320, 320}, {160, 80})},
      {kSmallLandscapeScreen, 4, Rect::At({3, 175}, {52, 35})},
  };
  for (const auto& test : cases) {
    Buttons buttons(test.Screen);
    EXPECT_EQ(buttons.Labels.Button(test.Button).Bounds(), test.Expected)
        << test.Screen.Width << " x " << test.Screen.Height << ", button " << test.Button;
  }
}

TEST(ScreenButtons, ABlankOrEmptyLabelHidesTheButtonAndAFailedCheckGreysIt) {
  Buttons buttons(kLandscapeScreen);
  ButtonLabels& labels = buttons.Labels;
  // Sets the label of button 7 and tells whether that made it visible. The calls build on one
  // another, as the button keeps its last label.
  const auto shown = [&](std::string_view text) {
    labels.SetButtonLabelText(7, text);
    return labels.IsButtonShown(7);
  };

  EXPECT_TRUE(shown("Task\nCalc"));
  EXPECT_FALSE(labels.IsButtonUnavailable(7));
  // A leading space is enough to hide the button, even with a word after it.
  EXPECT_FALSE(shown(" Task"));
  EXPECT_FALSE(shown(""));
  EXPECT_FALSE(shown("$(CheckTask)")) << "nothing is left of it";

  // The check is taken out of the text before it is shown; its failure changes only the ink.
  EXPECT_TRUE(shown("$(CheckTask)Task\nCalc"));
  EXPECT_TRUE(labels.IsButtonUnavailable(7)) << "there is no task";
  EXPECT_EQ(labels.Button(7).Text(), "Task\nCalc");
  EXPECT_NE(labels.Button(7).Style().Ink, kBlack);

  // A number past the last button is ignored, and asking for it answers that it is not shown.
  labels.SetButtonLabelText(16, "Beyond the last");
  EXPECT_FALSE(labels.IsButtonShown(16));
}

}  // namespace
}  // namespace orvane
