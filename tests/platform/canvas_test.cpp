/*
 * Draws small scenes into 100 x 100 bitmaps and checks the pixels, by exact count where edges fall
 * on whole pixels and by summed ink with a tolerance where they are blended. Most tests hand a
 * lambda to Drawn and measure the bitmap that comes back. Lettering is compared bit for bit with a
 * second picture that DrawnByCairo lays from the same glyph set. Icons are parsed from short SVG
 * texts through IconOf. The race test does its work only in a build with the thread sanitizer.
 */
#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <string_view>
#include <thread>

#include "platform/cairo_handles.h"
#include "platform/glyph_set.h"
#include "platform/icon.h"
#include "platform/resources.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

constexpr Colour kRed{255, 0, 0};
constexpr Colour kBlue{0, 0, 255};

/// Around everything that is not white.
Rect InkedArea(const Bitmap& bitmap) {
  // Areas are half-open, so one inked pixel at (3, 4) gives {3, 4, 4, 5}. The start is an empty
  // rectangle, which Union has to ignore, or each result would reach back to the origin.
  Rect inked;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      if (bitmap.At({x, y}) != kWhite) inked = inked.Union(Rect::At({x, y}, {1, 1}));
    }
  }
  return inked;
}

/// In pixels' worth of black, counting the partly covered ones.
double InkAmount(const Bitmap& bitmap) {
  double ink = 0;
  for (int y = 0; y < bitmap.Height(); ++y) {
    // Green alone measures the darkness: black, pure red and pure blue all have none and count as
    // a whole pixel, white counts as nothing, and a green of 127 adds about 0.5.
    for (int x = 0; x < bitmap.Width(); ++x) ink += 1 - bitmap.At({x, y}).Green / 255.0;
  }
  return ink;
}

// Each call has a bitmap and a canvas of its own, so several threads may call this at once if what
// they capture allows it. The tests rely on the new bitmap being white.
template <typename Draw>
Bitmap Drawn(Draw draw) {
  Bitmap bitmap({100, 100});
  Canvas canvas(bitmap);
  draw(canvas);
  return bitmap;
}

TEST(Canvas, RulesAndFramesAreCrispAtEveryWidth) {
  for (const int width : {1, 2, 3, 4}) {
    const Bitmap line = Drawn([&](Canvas& c) { c.DrawLine({10, 50}, {29, 50}, {kBlack, width}); });
    // Both end points are drawn, and the pen reaches width / 2 to the left and up, so an even
    // width leans that way. Width 3 gives columns 9 to 30 and rows 49 to 51, which is 22 x 3 = 66
    // pixels.
    EXPECT_EQ(InkedArea(line), Rect::At({10 - width / 2, 50 - width / 2}, {19 + width, width}));
    EXPECT_EQ(line.Count(kBlack), (19 + width) * width);

    const Rect area{10, 20, 50, 50};
    const Bitmap frame = Drawn([&](Canvas& c) { c.DrawRectangle(area, {kBlack, width}, {kRed}); });
    // The outline lies wholly inside the rectangle. For width 3 this leaves 34 x 24 = 816 red
    // pixels, and the other 384 of the 1200 are black.
    const int inside = (40 - 2 * width) * (30 - 2 * width);
    EXPECT_EQ(InkedArea(frame), area);
    EXPECT_EQ(frame.Count(kRed, area.Grown(-width)), inside);
    EXPECT_EQ(frame.Count(kBlack), 40 * 30 - inside);

    const Bitmap rounded = Drawn([&](Canvas& c) { c.DrawRoundedRectangle(area, 8, {kBlack, width}, {kRed}); });
    EXPECT_EQ(InkedArea(rounded), area);
    // A single column away from the corners crosses just the top and the bottom side, each as
    // thick as the pen.
    EXPECT_EQ(rounded.Count(kBlack, {30, 20, 31, 50}), 2 * width);
    EXPECT_EQ(rounded.At({10, 20}), kWhite);
  }
}

TEST(Canvas, ShapesFromFarAwayCrossTheScreenWhereTheyShould) {
  // At 1e10 the points no longer fit a 32-bit integer or Cairo's fixed-point coordinates, so
  // shapes must be cut down to the surroundings of the screen before they are converted, without
  // changing their slope.
  for (const double far : {1e3, 1e6, 1e10}) {
    const Bitmap line = Drawn([&](Canvas& c) { c.DrawLine({-far, 20 - far / 2}, {far, 20 + far / 2}, {kBlack, 3}); });
    for (const int x : {0, 50, 98}) EXPECT_EQ(line.At({x, 20 + x / 2}), kBlack) << far;
    // The line enters at (0, 20) and leaves at (100, 70), so about 111.8 pixels of its length are
    // visible, times a width of 3.
    EXPECT_NEAR(InkAmount(line), 3 * std::hypot(100, 50), 3) << far;

    const Bitmap half = Drawn([&](Canvas& c) {
      c.DrawPolygon({{-far, -far}, {far, far}, {-far, far}}, kNoPen, {kBlack});
    });
    EXPECT_NEAR(InkAmount(half), 5000, 10) << far;
    EXPECT_EQ(half.At({10, 90}), kBlack);

    // The disc's leftmost point stays at x = 60 whatever its radius. Even for the smallest, 1000,
    // the rim has moved right by only 50 * 50 / 2000 = 1.25 pixels at the top and bottom of the
    // screen, so from column 65 on all is filling: 35 x 100 pixels.
    const Bitmap disc = Drawn([&](Canvas& c) { c.DrawCircle({60 + far, 50}, far, {kRed, 3}, {kBlue}); });
    EXPECT_EQ(disc.At({57, 50}), kWhite) << far;
    EXPECT_EQ(disc.At({60, 50}), kRed) << far;
    EXPECT_EQ(disc.Count(kBlue, {65, 0, 100, 100}), 3500) << "the cut edges get no outline, at " << far;
  }
}

TEST(Canvas, NonsenseIsSkippedAndLeavesTheCanvasUsable) {
  const Font font({.Height = 20});
  const Bitmap bitmap = Drawn([&](Canvas& c) {
    // The last value is finite and passes a test for NaN and infinity, but its square overflows a
    // double.
    for (const double bad : {std::nan(""), std::numeric_limits<double>::infinity(), -1e300}) {
      c.DrawPolygon({{0, 0}, {bad, 50}, {50, 50}}, {}, {kBlack});
      c.DrawCircle({50, 50}, bad, {}, {kBlack});
      c.DrawSector({bad, 50}, 20, 0, 90, {}, {kBlack});
    }
    c.DrawPolyline(Canvas::Points(), {});
    c.DrawArc({50, 50}, 20, std::nan(""), 90, {});
    c.DrawText({-2'000'000'000, 10}, "far", font);
    c.DrawBitmap({}, Bitmap());
    // The target has no width, so a scale computed from it would be zero or infinite.
    c.StretchBitmap({5, 5, 5, 9}, Bitmap({2, 2}, kBlack), {0, 0, 2, 2});
    // Broken UTF-8 of several kinds: a byte that never occurs, a lead byte without its
    // continuation, an encoded surrogate and a sequence cut off by the end. White on white leaves
    // no ink, whatever is drawn in their place.
    c.DrawText({0, 0}, "\xFF\xC3(\xED\xA0\x80\xF4", font, kWhite);
    // A Cairo context that has once failed ignores all later drawing, so this square appears only
    // if none of the calls above put it into an error state.
    c.Fill({1, 1, 3, 3}, kRed);
  });
  EXPECT_EQ(InkedArea(bitmap), (Rect{1, 1, 3, 3}));
}

TEST(Canvas, SectorRunsClockwiseAcrossNorth) {
  // Angles are degrees clockwise from north. The start is greater than the end, so the sweep runs
  // through 0 and covers 90 degrees, not the other 270.
  const Bitmap sector = Drawn([](Canvas& c) { c.DrawSector({50, 50}, 40, 315, 45, kNoPen, {kBlack}); });
  EXPECT_NEAR(InkAmount(sector), std::numbers::pi * 40 * 40 / 4, 8);
  EXPECT_EQ(sector.At({50, 15}), kBlack);
  const Bitmap arc = Drawn([](Canvas& c) { c.DrawArc({50, 50}, 40, 90, 180, {}); });
  // A union that equals the box means that the ink lies inside it. From 90 to 180 degrees the arc
  // runs from east to south, so it must stay in the lower right quarter, give or take the pen.
  EXPECT_EQ(InkedArea(arc).Union({49, 49, 92, 92}), (Rect{49, 49, 92, 92}));
  EXPECT_NEAR(InkAmount(arc), std::numbers::pi * 40 / 2, 3);
}

TEST(Canvas, ClippingDoesNotShiftDashesOrHatching) {
  // Each of the six rows sets one bit, one place further than the row before, so one pixel in six
  // is inked.
  constexpr Pattern kDiagonal{6, {1, 2, 4, 8, 16, 32}};
  constexpr Rect kPart{37, 5, 90, 95};
  // The shapes are moved back by as much as the origin is moved on, so both pictures have them at
  // the same pixels. Hatching tied to the origin would still differ, because a shift of {7, 3}
  // does not map this diagonal onto itself.
  const auto draw = [&](Canvas& c, Point shift) {
    c.DrawLine(Point{-500, 10} - shift, Point{500, 10} - shift, {kBlack, 1, Stroke::Dashed});
    c.DrawCircle(Point{50, 60} - shift, 35, kNoPen, {kRed, kDiagonal});
  };
  const Bitmap whole = Drawn([&](Canvas& c) { draw(c, {}); });
  const Bitmap part = Drawn([&](Canvas& c) {
    // The clip is set while the origin is still at the corner, so kPart means the same pixels here
    // as in the comparison below.
    auto clip = c.Clip(kPart);
    auto origin = c.MoveOrigin({7, 3});
    draw(c, {7, 3});
  });
  EXPECT_TRUE(part.Cropped(kPart) == whole.Cropped(kPart));
  EXPECT_EQ(InkedArea(part).Union(kPart), kPart);

  EXPECT_NEAR(whole.Count(kBlack), 64, 6);
  // These 12 x 12 pixels lie inside the circle, and a sixth of 144 is 24.
  EXPECT_EQ(whole.Count(kRed, {40, 50, 52, 62}), 24);
  EXPECT_EQ(whole.Count(kRed) + whole.Count(kBlack) + whole.Count(kWhite), 100 * 100) << "nothing is blurred";
}

TEST(Canvas, CopiesAndStretchesPartsOfBitmaps) {
  Bitmap source({4, 2}, kRed);
  source.Row(1)[3] = Bitmap::ToPixel(kBlue);
  Bitmap spot = Bitmap::SeeThrough({4, 4});
  Canvas(spot).Fill({0, 0, 1, 1}, kBlack);

  const Bitmap bitmap = Drawn([&](Canvas& c) {
    // The part asked for sticks out of the source, and only columns 2 and 3 of rows 0 and 1 exist.
    // The part's own corner (2, -1) lands on (10, 10), so row 0 lands on row 11 and the blue pixel
    // (3, 1) on (11, 12).
    c.DrawBitmap({10, 10}, source, {2, -1, 9, 9});
    // Two by two pixels become blocks of 10 x 10 with hard edges. One block is blue, and the spot
    // drawn next takes one pixel from the three red ones, which leaves 299.
    c.StretchBitmap({50, 50, 70, 70}, source, {2, 0, 4, 2});
    c.DrawBitmap({52, 52}, spot);
  });
  EXPECT_EQ(InkedArea(bitmap.Cropped({0, 0, 40, 40})), (Rect{10, 11, 12, 13}));
  EXPECT_EQ(bitmap.At({11, 12}), kBlue);
  EXPECT_EQ(bitmap.Count(kBlue, {60, 60, 70, 70}), 100);
  EXPECT_EQ(bitmap.Count(kRed, {50, 50, 70, 70}), 299);

  TempFolder folder;
  EXPECT_TRUE(bitmap.SavePng(folder.Path("a.png")));
  EXPECT_TRUE(folder.Read("a.png").starts_with("\x89PNG"));
  EXPECT_FALSE(bitmap.SavePng(folder.Path("missing/a.png")));
}

TEST(Canvas, TurnsABitmapClockwiseAboutItsPivotWhetherTheClipIsOneRectangleOrTwo) {
  // A red square of 5 x 5 pixels, 7 to the right of the pivot, on a see-through picture.
  Bitmap source = Bitmap::SeeThrough({21, 21});
  Canvas(source).Fill({15, 8, 20, 13}, kRed);
  // Both lists cover the whole bitmap, so the result may not depend on which is used. After a turn
  // by 90 or -90 degrees the square spans columns 48 to 52 and straddles the seam at x = 50, where
  // a pixel drawn twice or left out would show.
  const Rect kWhole[] = {{0, 0, 100, 100}}, kHalves[] = {{0, 0, 50, 100}, {50, 0, 100, 100}};
  struct Case {
    double Degrees;
    PointF Centre;
  };
  // Positive degrees turn clockwise on the screen: what was 7 to the right of the pivot comes to
  // lie 7 below it after 90 degrees. After 30 degrees it is 7 * cos 30 to the right and 7 * sin 30
  // = 3.5 below.
  for (const auto [degrees, centre] :
       {Case{90, {50, 57}}, Case{-90, {50, 43}}, Case{180, {43, 50}}, Case{30, {50 + 7 * std::sqrt(3) / 2, 53.5}}}) {
    for (const std::span<const Rect> clip : {std::span<const Rect>(kWhole), std::span<const Rect>(kHalves)}) {
      SCOPED_TRACE(testing::Message() << degrees << " degrees, clipped to " << clip.size());
      const Bitmap bitmap = Drawn([&](Canvas& c) {
        auto clipped = c.Clip(clip);
        c.DrawTurnedBitmap({0, 0, 100, 100}, source, {10, 10}, {50, 50}, degrees);
      });
      const Point middle{static_cast<int>(std::round(centre.X)), static_cast<int>(std::round(centre.Y))};
      EXPECT_EQ(bitmap.At(middle), kRed);
      // At 30 degrees the edges are blended, so the pixels cannot be counted, but their summed
      // coverage must still be that of 5 x 5 pixels.
      EXPECT_NEAR(InkAmount(bitmap), 25, 0.5) << "nothing is lost or added";
      if (std::fmod(degrees, 90) == 0) {
        EXPECT_EQ(bitmap.Count(kRed, Rect::At(middle, {1, 1}).Grown(2)), 25);
        EXPECT_EQ(bitmap.Count(kWhite), 100 * 100 - 25) << "a quarter turn blurs nothing";
      }
    }
  }
}

TEST(Font, HeightIsThatOfTheCellAndLettersStandOnTheBaseline) {
  // The second name makes the font fall back to another face, for which the same rules must hold.
  for (const char* face : {"DejaVu Sans Condensed", "No Such Face"}) {
    const Font font({.Face = face, .Height = 40});
    const Rect all = InkedArea(Drawn([&](Canvas& c) { c.DrawText({10, 10}, "Ägj", font); }));
    EXPECT_EQ(all.Union(Rect::At({10, 10}, font.Measure("Ägj"))), Rect::At({10, 10}, font.Measure("Ägj"))) << face;
    // From the dots of the capital to the tail of the j the ink nearly fills the cell. A font
    // scaled so that only its letters without accents filled the height would fail the check above
    // instead.
    EXPECT_GE(all.Height(), 36) << face;
    const Rect capital = InkedArea(Drawn([&](Canvas& c) { c.DrawText({10, 10}, "H", font); }));
    // A capital H has nothing below the baseline, so the lower edge of its ink is the baseline
    // itself.
    EXPECT_EQ(capital.Bottom, 10 + font.Heights().AscentHeight) << face;
  }
}

TEST(Font, WrapsAtLineEndsThenBetweenWordsThenAnywhere) {
  const Font font({.Height = 20, .FixedPitch = true});
  using Lines = std::vector<std::string_view>;
  // With a fixed pitch the limit is seven characters, counted as letters and not as bytes. A CR LF
  // pair is one line end, and a line end at the close of the text adds an empty line. Spaces at a
  // break are dropped, but those at the end of the text stay. Leading spaces are no place to
  // break, so the indented word is cut after 2 + 5 characters.
  const std::pair<const char*, Lines> cases[] = {
      {"", {""}},
      {"a\r\nb\n\nc\rd\n", {"a", "b", "", "c", "d", ""}},
      {"one two three", {"one two", "three"}},
      {"one   three  ", {"one", "three  "}},
      {"  indentation", {"  inden", "tation"}},
      {"äöüäöüäöü", {"äöüäöüä", "öü"}},
  };
  for (const auto& [text, lines] : cases) EXPECT_EQ(font.Wrap(text, font.Width("1234567")), lines);
  // Even without any room each line takes one letter, or wrapping would never get to the end.
  EXPECT_EQ(font.Wrap("ab", -5), (Lines{"a", "b"}));
}

TEST(Canvas, AlignsTextInARectangle) {
  const Font font({.Height = 20});
  const Bitmap aligned = Drawn([&](Canvas& c) {
    // The result is the height of the text, two lines of 20. In a rectangle 80 high the first line
    // therefore starts at 10 + (80 - 40) / 2 = 30.
    EXPECT_EQ(c.DrawTextIn({10, 10, 90, 90}, "Final glide path", font, kBlack, {Align::Right, VerticalAlign::Middle}),
              40);
  });
  EXPECT_TRUE(aligned == Drawn([&](Canvas& c) {
                c.DrawText({90 - font.Width("Final glide"), 30}, "Final glide", font);
                c.DrawText({90 - font.Width("path"), 50}, "path", font);
              }));
}

/// Lays the letters through Cairo's own drawing of them, the rim as eight copies one pixel around.
Bitmap DrawnByCairo(const FontDescription& description, std::string_view text, Point corner, Colour ink,
                    const Colour* rim, std::span<const Rect> clip) {
  Bitmap bitmap({100, 100});
  // The glyphs and their places come from the same set that a font of this description uses, so
  // the comparison tests how letters are laid and not how they are chosen or spaced.
  const std::shared_ptr<const GlyphSet> letters = GlyphSetOf(FindTypeface(description), description.Height);
  // The context holds its own reference to the surface, so the temporary handle may go at the end
  // of this statement.
  const CairoHandle<cairo_t> context(cairo_create(SurfaceOver(bitmap, bitmap.Area()).get()));
  for (const Rect& area : clip) cairo_rectangle(context.get(), area.Left, area.Top, area.Width(), area.Height());
  // Clipping to an empty path would hide everything, whereas an empty list here stands for no
  // clip.
  if (!clip.empty()) cairo_clip(context.get());
  cairo_set_scaled_font(context.get(), letters->ScaledFont());
  const auto show = [&](Colour colour, std::span<const Point> offsets) {
    std::vector<cairo_glyph_t> glyphs;
    GlyphSet::Line line;
    letters->Set(text, line);
    for (const GlyphSet::Letter& letter : line.Letters) {
      for (const Point offset : offsets) {
        // Cairo places a glyph by its origin on the baseline, while the corner is the top left of
        // the cell, so the ascent is added.
        glyphs.push_back({letter.Index, static_cast<double>(corner.X + letter.X + offset.X),
                          static_cast<double>(corner.Y + letters->Heights().AscentHeight + offset.Y)});
      }
    }
    SetSourceColour(context.get(), colour);
    cairo_show_glyphs(context.get(), glyphs.data(), static_cast<int>(glyphs.size()));
  };
  constexpr Point kAround[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  constexpr Point kInPlace[] = {{0, 0}};
  // The rim goes first, since its copies also cover the inside of the letters.
  if (rim) show(*rim, kAround);
  show(ink, kInPlace);
  // Cairo may hold drawing back, and the pixels are read directly from the bitmap afterwards.
  cairo_surface_flush(cairo_get_target(context.get()));
  return bitmap;
}

// Letters are laid from coverage of our own, which must be what Cairo itself would have drawn, to the bit.
TEST(Canvas, LaysLettersAsCairoDoes) {
  const Colour grey{90, 120, 150};
  const Rect two_areas[] = {{0, 0, 40, 60}, {55, 10, 100, 30}};
  const Rect one_area[] = {{12, 8, 70, 27}};
  // The cases vary one thing after another: rim, weight, slant, smoothing, a start beyond the top
  // left edge, one or two clip areas, and a missing face with a broken byte and a tab in the text.
  const struct {
    FontDescription Description;
    std::string_view Text;
    Point Corner;
    const Colour* Rim;
    std::span<const Rect> Clip;
  } cases[] = {
      {{.Height = 18}, "Lasham:1250m", {4, 10}, nullptr, {}},
      {{.Height = 18}, "Lasham:1250m", {4, 10}, &kWhite, {}},
      {{.Height = 11, .Weight = 700}, "AAVV ffi Wg", {-3, -2}, &grey, {}},
      {{.Height = 29, .Italic = true}, "fjord ÄÖ", {30, 30}, &kWhite, two_areas},
      {{.Height = 14, .AntiAliased = false}, "1:25 +3.2", {8, 12}, &grey, one_area},
      {{.Face = "No Such Face", .Height = 22}, "\xFF\t\u00e9t\u00e9", {60, 40}, &kRed, {}},
  };
  for (const auto& each : cases) {
    const Font font(each.Description);
    const auto draw = [&](Canvas& c) {
      if (each.Rim) return c.DrawOutlinedText(each.Corner, each.Text, font, kBlue, *each.Rim);
      c.DrawText(each.Corner, each.Text, font, kBlue);
    };
    const Bitmap ours = Drawn([&](Canvas& c) {
      if (each.Clip.empty()) return draw(c);
      auto clip = c.Clip(each.Clip);
      draw(c);
    });
    EXPECT_TRUE(ours == DrawnByCairo(each.Description, each.Text, each.Corner, kBlue, each.Rim, each.Clip))
        << each.Text;
  }
}

TEST(Canvas, ThreadsShareFontsAndIconsAndDrawTheSamePicture) {
  const Font font({.Height = 18});
  const Icon icon("orvane");
  const auto draw = [&](Canvas& c) {
    for (char letter = ' '; letter < 'z'; ++letter) {
      c.DrawIcon({0, 0, 30, 30}, icon);
      c.DrawCircle({50, 50}, letter / 3.0, {kRed, 2}, {kBlue, {2, {1, 2}}});
      // Every eighth character asks for another height, from 8 for the space to 30 for 'x', so
      // threads look up and create sizes while others draw with them.
      c.DrawText({letter - ' ', 70}, std::string(3, letter), letter % 8 ? font : font.WithHeight(letter / 4));
    }
  };
  std::vector<Bitmap> pictures(4);
  std::vector<std::thread> threads;
  // Each thread writes to its own element, and the vector keeps its size until all are joined.
  for (Bitmap& picture : pictures) threads.emplace_back([&] { picture = Drawn(draw); });
  for (std::thread& thread : threads) thread.join();
  const Bitmap expected = Drawn(draw);
  for (const Bitmap& picture : pictures) EXPECT_TRUE(picture == expected);
}

/// One thread after the other, but nothing that the race checker counts as an order: a relaxed flag is no hand-over.
template <typename Draw>
void OneThreadAfterTheOther(const Draw& draw) {
  std::atomic<bool> first_done = false;
  std::thread second([&] {
    while (!first_done.load(std::memory_order_relaxed)) std::this_thread::yield();
    draw();
  });
  std::thread first([&] {
    draw();
    first_done.store(true, std::memory_order_relaxed);
  });
  // Joining orders each thread before the caller but not the two among themselves, so their
  // accesses stay unordered.
  first.join();
  second.join();
}

// Cairo's own frames are suppressed for the race checker. Threads that draw into bitmaps of their own must pass it (the
// test above), and two that share a bitmap or a canvas must still be reported.
TEST(CanvasDeathTest, ThreadsSharingABitmapOrACanvasAreReportedAsARace) {
#ifndef __SANITIZE_THREAD__
  GTEST_SKIP() << "only a build with the race checker can tell";
#else
  const char* options = std::getenv("TSAN_OPTIONS");
  // Without the suppressions a report from inside Cairo could end the child with the same message,
  // and the test would pass without proving anything.
  ASSERT_TRUE(options && std::string_view(options).find("races.supp") != std::string_view::npos)
      << "runs only with the suppressions in force";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto circle = [](Canvas& canvas) { canvas.DrawCircle({20, 20}, 10, {kRed, 2}, Brush{kBlue}); };
  Bitmap shared({40, 40});
  // Here each thread has its own canvas and only the pixels are shared; below, the canvas itself
  // is shared.
  EXPECT_DEATH(OneThreadAfterTheOther([&] {
                 Canvas canvas(shared);
                 circle(canvas);
               }),
               "ThreadSanitizer: data race");
  EXPECT_DEATH(
      {
        Canvas canvas(shared);
        OneThreadAfterTheOther([&] { circle(canvas); });
      },
      "ThreadSanitizer: data race");
#endif
}

// The view box is 10 units wide, so at 100 x 100 pixels a unit is ten pixels and an area of one
// square unit is 100 pixels.
Icon IconOf(const std::string& shapes) { return Icon::FromSvg("<svg viewBox=\"0 0 10 10\">" + shapes + "</svg>"); }

TEST(Icon, ShapesHaveTheirPlaceAndArea) {
  constexpr double kPi = std::numbers::pi;
  // The areas follow from geometry in pixels. The rounded square is 40 x 40 less four corners of
  // (1 - pi / 4) * 100 each, which is 1200 + 100 pi. The curve's control point is 60 deep, so its
  // peak is at 30 and it encloses 2/3 * 60 * 30 = 1200. In the compact path, "v.5.5" is two steps
  // of half a unit. The group's rectangle is rotated first and then moved.
  const struct {
    const char* Svg;
    Rect Place;
    double Area;
  } cases[] = {
      {R"(<rect x="1" y="2" width="4" height="3"/>)", {10, 20, 50, 50}, 1200},
      {R"(<rect width="4" height="4" rx="1"/>)", {0, 0, 40, 40}, 1200 + kPi * 100},
      {R"(<ellipse cx="5" cy="5" rx="4" ry="2"/>)", {10, 30, 90, 70}, kPi * 800},
      {R"(<polygon points="1,1 5,1 1,5"/>)", {10, 10, 50, 50}, 800},
      {R"(<path d="m1 1 4 0v.5.5h-4z"/>)", {10, 10, 50, 20}, 400},
      {R"(<path d="M5 5V1A4 4 0 0 1 9 5Z"/>)", {50, 10, 90, 50}, kPi * 400},
      {R"(<path d="M5 5V1A4 4 0 1 0 9 5Z"/>)", {10, 10, 90, 90}, kPi * 1200},
      {R"(<path d="M0 0Q3 6 6 0Z"/>)", {0, 0, 60, 30}, 1200},
      {R"(<line x1="1" y1="5" x2="9" y2="5" stroke="#000" stroke-width="2"/>)", {10, 40, 90, 60}, 1600},
      {R"x(<g transform="translate(5 1) rotate(90)"><!-- > --><rect width="3" height="1"/></g>)x",
       {40, 10, 50, 40},
       300},
  };
  for (const auto& test : cases) {
    const Bitmap bitmap = Drawn([&](Canvas& c) { c.DrawIcon({0, 0, 100, 100}, IconOf(test.Svg)); });
    EXPECT_EQ(InkedArea(bitmap), test.Place) << test.Svg;
    EXPECT_NEAR(InkAmount(bitmap), test.Area, test.Area / 100) << test.Svg;
  }
}

TEST(Icon, IsTintedCentredAndSeeThrough) {
  const Icon icon =
      IconOf(R"(<rect width="5" height="10" fill="currentColor"/><rect x="8" width="2" height="1" fill="#00f"/>)");
  // The square view box fits 40 x 20 at two pixels a unit and is centred, so it starts at x = 10.
  // The tint replaces only currentColor: 10 x 20 pixels turn red, and the other shape keeps its
  // blue on 4 x 2.
  const Bitmap bitmap = Drawn([&](Canvas& c) { c.DrawBitmap({}, icon.Render({40, 20}, kRed)); });
  EXPECT_EQ(bitmap.Count(kRed, {10, 0, 20, 20}), 200);
  EXPECT_EQ(bitmap.Count(kBlue), 8);
  EXPECT_EQ(bitmap.Count(kWhite), 100 * 100 - 208);
}

TEST(Icon, WhatIsOutsideTheSubsetIsRefusedAndNoBuiltInIconIs) {
  // In turn: an unknown element, a style attribute, a colour by name, a move with one coordinate,
  // a percentage and a group that is never closed.
  for (const char* shapes : {"<text/>", R"(<rect style="fill:red"/>)", R"(<rect fill="red"/>)", R"(<path d="M1"/>)",
                             R"(<rect width="50%"/>)", "<g>"}) {
    EXPECT_THROW(IconOf(shapes), std::invalid_argument) << shapes;
  }
  EXPECT_THROW(Icon("no_such_icon"), std::invalid_argument);
  for (const Resource& resource : AllResources()) {
    if (!resource.Name.ends_with(".svg")) continue;
    EXPECT_NO_THROW(Icon::FromSvg(resource.Bytes)) << resource.Name;
  }
}

}  // namespace
}  // namespace orvane
