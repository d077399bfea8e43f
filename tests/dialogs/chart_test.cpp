/*
 * Checks how a chart turns values into pixels, on a black bitmap of 200 by 100 that makes the
 * expected positions easy to work out. Each test first widens the scales with points or a fit,
 * then asks for pixels, draws grids and reads their labels, or counts the white pixels of bars.
 */
#include "dialogs/analysis/chart.h"

#include <gtest/gtest.h>

#include <cmath>

#include "util/line_fit.h"

namespace orvane {
namespace {

using Texts = std::vector<std::string>;

class ChartTest : public testing::Test {
 protected:
  Texts Labels() {
    chart.Finish();
    Texts texts;
    for (const Chart::Label& label : chart.Labels()) texts.push_back(label.Text);
    return texts;
  }

  // The order of these members matters: they are built from top to bottom, and the canvas needs
  // the picture, the chart the canvas and the font.
  Bitmap picture{{200, 100}, kBlack};
  Canvas canvas{picture};
  Font font{{.Height = 8}};
  Chart chart{canvas, picture.Area(), {font, font}};
};

TEST_F(ChartTest, FitsItsAxesToTheFiniteValuesAndToTheEndsOfATrend) {
  LineFit fit;
  for (const double y : {0, 600, 600}) fit.UpdateY(y);  // The line runs from 100 to 700.
  chart.ChartScaleXFromFit(fit);
  chart.ChartScaleYFromFit(fit);
  // Values that are not finite must leave the scales as they were.
  chart.ChartScaleFromPoint({INFINITY, NAN});

  // The top is 700, the end of the trend, and not 600, the highest value.
  EXPECT_EQ(chart.ToPixel({1, 700}), PointF(0, 0));
  EXPECT_DOUBLE_EQ(chart.ToPixel({3, 0}).X, 200);
  EXPECT_DOUBLE_EQ(chart.ToPixel({3, 0}).Y, 100);
}

TEST_F(ChartTest, SquareScalesLeaveAMarginAlsoForALineOrAPoint) {
  const struct {
    ChartPoint End;
    PointF Pixel;
  } cases[] = {
      {{10, 10}, {100 + 50 / 1.1, 50 - 50 / 1.1}},
      {{10, 0}, {100 + 100 / 1.1, 50}},
      {{0, 10}, {100, 50 - 50 / 1.1}},
      {{0, 0}, {100, 50}},
  };
  for (const auto& [end, pixel] : cases) {
    chart.ChartResetScales();
    chart.ChartScaleFromPoint({0, 0});
    chart.ChartScaleFromPoint(end);
    chart.ChartScaleMakeSquare();
    EXPECT_NEAR(chart.ToPixel(end).X, pixel.X, 1e-9) << end.X << ", " << end.Y;
    EXPECT_NEAR(chart.ToPixel(end).Y, pixel.Y, 1e-9) << end.X << ", " << end.Y;
  }
}

TEST_F(ChartTest, NumbersItsGridsInThePilotsUnits) {
  chart.ChartScaleFromPoint({0, -400});
  chart.ChartScaleFromPoint({1.5, 700});
  chart.ChartDrawXGrid({.Step = 0.5, .UnitStep = 0.5});
  // Values in metres, marks in feet: -400 to 700 m is about -1312 to 2297 feet, which holds the
  // marks from -1000 to 2000.
  chart.ChartDrawYGrid(ChartTicks::Every(1000, 1 / 0.3048));
  EXPECT_EQ(Labels(), (Texts{"0.0", "0.5", "1.0", "-1000", "0", "1000", "2000"}));
}

TEST_F(ChartTest, AGridEndsOnAnyRange) {
  // X and Y are the two ends of a range here. At 1e18 neighbouring doubles are 128 apart, so
  // adding a step of 1 changes nothing, and the width of the last range overflows to infinity.
  for (const ChartPoint range : {ChartPoint{5, 5}, {0, 1e-300}, {-1e300, 1e300}, {1e18, 1e18 + 256}, {-1e308, 1e308}}) {
    chart.ChartResetScales();
    chart.ChartScaleFromPoint({range.X, range.X});
    chart.ChartScaleFromPoint({range.Y, range.Y});
    for (const double step : {0.0, 1.0}) {
      chart.ChartDrawXGrid({step, 0, 1});
      chart.ChartDrawYGrid({step, 0, 1});
    }
  }
  // An "n" would come from "nan" or "inf".
  for (const Chart::Label& label : chart.Labels()) EXPECT_EQ(label.Text.find('n'), label.Text.npos) << label.Text;
}

TEST_F(ChartTest, BarsAreCountedFromTheLeftEdge) {
  LineFit fit;
  for (const double y : {1, 2}) fit.UpdateY(y);
  chart.ChartScaleFromPoint({-1, 0});
  chart.ChartScaleFromPoint({3, 2});
  chart.ChartDrawBarChart(fit);

  // One unit is 50 pixels on both axes. The bars stand 60 and 110 pixels from the left edge,
  // although the axis begins at -1, and are 50 and 100 pixels high.
  EXPECT_NEAR(picture.Count(kWhite, {60, 50, 90, 100}), 30 * 50, 50);
  EXPECT_NEAR(picture.Count(kWhite, {110, 0, 140, 100}), 30 * 100, 100);
  EXPECT_EQ(picture.Count(kWhite), 30 * 150);
}

}  // namespace
}  // namespace orvane
