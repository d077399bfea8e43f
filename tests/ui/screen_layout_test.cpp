/*
 * Checks how a screen size and a stored geometry number are turned into a map area and info boxes,
 * and how fonts are then sized to match. InitInfoBoxGeometry may put another geometry in force
 * than the stored one, and its layout is what InitialiseFonts works from.
 */
#include "ui/screen_layout.h"

#include <gtest/gtest.h>

#include "ui/fonts.h"

namespace orvane {
namespace {

TEST(ScreenLayout, SharesTheScreenBetweenMapAndBoxes) {
  // Stored is the number asked for and InForce the one used: 5 holds on 640 by 480 but becomes 0
  // on 480 by 640. In the first row the map takes 410 pixels and two columns of 115 fill the rest,
  // 410 + 230 = 640.
  const struct {
    Size Screen;
    int Stored, InForce, Scale, Boxes;
    Rect First, Last, Map;
  } cases[] = {
      {{640, 480}, 0, 6, 2, 9, {410, 0, 525, 80}, {525, 400, 640, 480}, {0, 0, 410, 480}},
      {{640, 480}, 4, 4, 2, 8, {0, 0, 112, 120}, {112, 360, 224, 480}, {224, 0, 640, 480}},
      {{640, 480}, 5, 5, 2, 8, {416, 0, 528, 120}, {528, 360, 640, 480}, {0, 0, 416, 480}},
      {{480, 640}, 5, 0, 2, 8, {0, 0, 120, 86}, {360, 554, 480, 640}, {0, 86, 480, 554}},
      {{480, 640}, 1, 1, 2, 8, {0, 468, 120, 554}, {360, 554, 480, 640}, {0, 0, 480, 468}},
      {{480, 640}, 2, 2, 2, 8, {0, 0, 120, 86}, {360, 86, 480, 172}, {0, 172, 480, 640}},
      {{480, 480}, 0, 7, 2, 5, {384, 0, 480, 96}, {384, 384, 480, 480}, {0, 0, 384, 480}},
      {{320, 240}, 3, 6, 1, 9, {206, 0, 263, 40}, {263, 200, 320, 240}, {0, 0, 206, 240}},
  };
  for (const auto& test : cases) {
    // Traces the row number. The loop variable must stay a reference, since the address of a copy
    // would give no index.
    SCOPED_TRACE(&test - cases);
    const ScreenLayout layout = InitInfoBoxGeometry(test.Screen, test.Stored);
    EXPECT_EQ(static_cast<int>(layout.InfoBoxGeometry), test.InForce);
    EXPECT_EQ(layout.LayoutScale, test.Scale);
    EXPECT_EQ(layout.InfoBoxCount, test.Boxes);
    EXPECT_EQ(layout.InfoBoxRect(0), test.First);
    EXPECT_EQ(layout.InfoBoxRect(test.Boxes - 1), test.Last);
    EXPECT_EQ(layout.MapRect, test.Map);
  }
}

TEST(ScreenLayout, NoStoredGeometryHidesABox) {
  for (const Size screen : {Size{640, 480}, Size{480, 640}, Size{240, 240}}) {
    // Runs one past each end of 0 to 7, so numbers out of range must also give a usable layout.
    for (int stored = -1; stored <= 8; ++stored) {
      const ScreenLayout layout = InitInfoBoxGeometry(screen, stored);
      // Starting with the map means that each box is checked against it as well as against the
      // boxes before it.
      std::vector<Rect> taken{layout.MapRect};
      for (int box = 0; box < layout.InfoBoxCount; ++box) {
        const Rect place = layout.InfoBoxRect(box);
        // The intersection equals the box only if the box lies wholly on the screen.
        EXPECT_EQ(place.Intersection(layout.ClientRect), place) << stored;
        for (const Rect& other : taken) EXPECT_TRUE(place.Intersection(other).IsEmpty()) << stored;
        taken.push_back(place);
      }
    }
  }
}

TEST(Fonts, AreSizedForTheScreenAndItsBoxes) {
  const ScreenLayout layout = InitInfoBoxGeometry({640, 480});
  const Fonts fonts = InitialiseFonts(layout);
  // The outer parentheses keep the macro from splitting the braced lists at their commas.
  EXPECT_EQ(
      (std::vector{fonts.TitleWindowFont.Height(), fonts.CDIWindowFont.Height(), fonts.MapLabelFont.Height(),
                   fonts.StatisticsFont.Height(), fonts.MapWindowFont.Height(), fonts.MapWindowBoldFont.Height()}),
      (std::vector{17, 31, 20, 36, 26, 26}));
  EXPECT_GT(fonts.MapWindowBoldFont.Width("Final glide"), fonts.MapWindowFont.Width("Final glide"));
  // Narrow and wide characters take the same room, so this font has a fixed pitch.
  EXPECT_EQ(fonts.CDIWindowFont.Width("i-"), fonts.CDIWindowFont.Width("WM"));

  const Font& values = fonts.InfoWindowFont;
  // The chosen height is one above a height at which "00:00" fits the box.
  EXPECT_GT(values.Width("00:00"), layout.InfoBoxWidth);
  EXPECT_LE(values.WithHeight(values.Height() - 1).Width("00:00"), layout.InfoBoxWidth);
  EXPECT_EQ(InitialiseFonts(ScreenLayout{.ClientRect = layout.ClientRect}).InfoWindowFont.Height(), 2)
      << "the search ends even when nothing fits";
}

}  // namespace
}  // namespace orvane
