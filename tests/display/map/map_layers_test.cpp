/*
 * Draws the moving map for made-up flights and reads pixels back to check airspace, waypoints,
 * task, trail, overlays and the glider's symbol. Tests place things in kilometres east and north,
 * change settings, sensor or calculated data, and draw; positions then become pixels through the
 * projection. Counts look at a square round a position, so 81, 25 and 9 mean that 9 by 9, 5 by 5
 * or 3 by 3 pixels have the colour throughout. Changes last from one draw to the next within a
 * test, so their order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

#include "display/button_labels.h"
#include "display/map/airspace_layer.h"
#include "display/map/horizon.h"
#include "display/map/map_labels.h"
#include "display/map/scale_overlays.h"
#include "display/map/waypoint_layer.h"
#include "display/map/waypoint_reach.h"
#include "maps/shape_files.h"
#include "support/geodesics.h"
#include "support/test_moving_map.h"

namespace orvane {
namespace {

// Pixels are compared for equality, so these must be the very colours that the map paints; a shade
// off is not counted.
constexpr Colour kRed{255, 0, 0};
constexpr Colour kGreen{0, 255, 0};
constexpr Colour kBlue{0, 0, 255};
constexpr Colour kTaskGreen{0, 120, 0};
constexpr Colour kMagenta{255, 0, 255};
constexpr Colour kRingGreen{0, 238, 0};

/// One kilometre is 12 pixels, until the test zooms.
struct MapLayers : testing::Test, TestMovingMap {
  // In these tests colour 0 is red, 1 green and 2 blue; pattern 1 fills solid, 3 in chequers, and
  // 5 leaves only the border.
  void Style(AirspaceClass kind, int colour, int pattern) {
    AirspaceClassSettings& chosen = Settings.AirspaceClasses[static_cast<int>(kind)];
    chosen.Colour = colour;
    chosen.Brush = pattern;
  }

  std::vector<std::string> Labels() {
    const MapFrame frame = Frame();
    auto marks = CollectWaypointMarks(frame, Task);
    // The arrival heights have to be worked out before the labels are chosen, as the height is
    // part of a field's text and decides which field comes first.
    CalculateWaypointReachable(marks, WaypointReach(Settings, *Glide.Polar.Get(), frame));
    std::vector<std::string> texts;
    for (const WaypointLabel& label : ChooseWaypointLabels(frame, marks)) texts.push_back(label.Text);
    return texts;
  }

  /// Where the waypoint pass puts its labels, by the name before the arrival height.
  std::map<std::string, Rect> PlacedLabels() {
    const MapFrame frame = Frame();
    auto marks = CollectWaypointMarks(frame, Task);
    CalculateWaypointReachable(marks, WaypointReach(Settings, *Glide.Polar.Get(), frame));
    LabelStore store;
    std::map<std::string, Rect> boxes;
    for (const PlacedLabel& label : PlaceWaypointLabels(frame, store, marks)) {
      // For "F0:1070m" the key is "F0". A text without a colon is taken whole, since find then
      // gives npos. Of two labels with the same name only the later box remains.
      boxes[label.Text.substr(0, label.Text.find(':'))] = label.Box;
    }
    return boxes;
  }

  GeoPoint AtPixel(Point pixel) { return View.Projection().ScreenToGeo(pixel); }

  /// The layer alone on a white map, with the frame as it would be now.
  Bitmap DrawAirspace(AirspaceLayer& layer) {
    Bitmap map(Layout.ClientRect.Extent());
    Canvas canvas(map);
    // The caller owns the layer, so the picture it keeps lasts from one call to the next, while a
    // new layer has to draw from nothing.
    layer.Draw(canvas, Frame(), Glide.Airspaces.Snapshot());
    return map;
  }
};

/// Where the red and the blue of the area lie, on the average.
PointF InkCentre(const Bitmap& picture, const Rect& area) {
  double x = 0, y = 0, ink = 0;
  for (int row = area.Top; row < area.Bottom; ++row) {
    for (int column = area.Left; column < area.Right; ++column) {
      // Red and blue have no green in them and weigh 1, white weighs 0, and a blurred edge pixel
      // something between: a green of 102 gives 0.6. A pure green border weighs nothing and so
      // does not pull the centre.
      const double share = 1 - picture.At({column, row}).Green / 255.0;
      x += share * column, y += share * row, ink += share;
    }
  }
  // Without ink there is nothing to divide by. The point (-1, -1) makes a shape that only one
  // picture has stand out, as the centres then lie far apart.
  return ink > 0 ? PointF(x / ink, y / ink) : PointF(-1, -1);
}

/// The most that a channel of the mean colour of a block of 4 x 4 pixels differs between the two pictures.
int LargestBlockDifference(const Bitmap& one, const Bitmap& other, const Rect& area) {
  constexpr int kBlock = 4;
  int largest = 0;
  // A strip at the right or the bottom that is narrower than a block is not compared.
  for (int top = area.Top; top + kBlock <= area.Bottom; top += kBlock) {
    for (int left = area.Left; left + kBlock <= area.Right; left += kBlock) {
      std::array<int, 3> sums{};
      for (int y = top; y < top + kBlock; ++y) {
        for (int x = left; x < left + kBlock; ++x) {
          const Colour a = one.At({x, y}), b = other.At({x, y});
          // The differences keep their sign until the block is summed, so ink that has moved by a
          // pixel within its block cancels out, and only ink gained or lost counts.
          sums[0] += a.Red - b.Red, sums[1] += a.Green - b.Green, sums[2] += a.Blue - b.Blue;
        }
      }
      for (const int sum : sums) largest = std::max(largest, std::abs(sum) / (kBlock * kBlock));
    }
  }
  return largest;
}

using Texts = std::vector<std::string>;

TEST(MapLabels, StayOnTheMapAndOffEachOther) {
  constexpr Rect kArea{0, 0, 200, 100};
  // The second of each pair is the shift. A box from 170 to 210 sticks out by 10, so it goes 10
  // left and also 4 down. At the bottom corner the same box goes 18 up, although 7 would bring its
  // lower edge from 107 to 100; one that sticks out by only 4 goes just those 7 up.
  const std::pair<Rect, Point> kCases[] = {
      {{50, 50, 90, 62}, {0, 0}},      {{170, 50, 210, 62}, {-10, 4}}, {{162, 50, 202, 62}, {-2, 2}},
      {{-3, -5, 37, 7}, {3, 5}},       {{50, 95, 90, 107}, {0, -7}},   {{170, 95, 210, 107}, {-10, -18}},
      {{164, 95, 204, 107}, {-4, -7}},
  };
  for (const auto& [box, shift] : kCases) EXPECT_EQ(ClampLabelToMap(box, kArea), shift) << box.Left << "," << box.Top;

  LabelStore store;
  // Boxes that share an edge do not overlap, so a hundred in a row are granted. The hundredth is
  // granted but not kept: 985 lies in the box from 980 to 990 and is refused, while 995 lies in
  // the last one, from 990 to 1000, and is still free.
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(store.ClaimLabelArea({10 * i, 0, 10 * i + 10, 10}));
  EXPECT_FALSE(store.ClaimLabelArea({985, 5, 986, 6}));
  EXPECT_TRUE(store.ClaimLabelArea({995, 5, 996, 6}));
}

TEST_F(MapLayers, TheGliderPointsAlongItsHeadingAndGoesWithTheGps) {
  // Heading east, the glider has its wings up and down the screen and its tail to the left. So
  // there is black 24 pixels below the centre and 17 to the left of it, and white at the mirrored
  // place ahead.
  Calculated.Heading = 90;
  Draw();
  const Point at = PixelOf(At(0, 0));
  EXPECT_EQ(Picture.At(at + Point{-1, 24}), kBlack) << "a wing";
  EXPECT_EQ(Picture.At(at + Point{-17, 6}), kBlack) << "the tailplane";
  EXPECT_EQ(Picture.At(at + Point{17, 6}), kWhite);

  const Rect notice{0, 400, 300, 440};
  // The notice has to be absent first, or the count after the loss of the GPS would prove nothing.
  EXPECT_EQ(Picture.Count(kBlack, notice), 0);
  State.GpsConnected = false;
  Draw();
  EXPECT_EQ(CountNear(At(0, 0), kBlack, 30), 0);
  EXPECT_GT(Picture.Count(kBlack, notice), 100);
}

TEST_F(MapLayers, AirspaceIsHatchedInItsColourAndTheUpperFillReplacesTheLower) {
  Style(AirspaceClass::Danger, 0, 1);
  Style(AirspaceClass::Ctr, 2, 3);
  Style(AirspaceClass::D, 1, 5);
  AddAirspace("Solid", AirspaceClass::Danger, AirspaceCircle{At(-5, 10), 5000});
  AddAirspace("Chequered", AirspaceClass::Ctr, AirspaceArea{{At(-5, 7), At(9, 7), At(9, 13), At(-5, 13)}});
  AddAirspace("Open", AirspaceClass::D, AirspaceArea{{At(-8, -5), At(8, -5), At(0, -15)}});
  Draw();
  // The rectangle begins 5 km west, so 7 km west there is only the circle. At (-2, 11) both lie,
  // and the chequers paint half of the square blue, 40 or 41 pixels of 81, with no red showing
  // through the gaps.
  EXPECT_EQ(CountNear(At(-7, 10), kRed), 81);
  EXPECT_NEAR(CountNear(At(-2, 11), kBlue), 40.5, 0.5);
  EXPECT_EQ(CountNear(At(-2, 11), kRed), 0);
  EXPECT_EQ(CountNear(At(0, -9), kWhite), 81);
  EXPECT_GT(CountNear(At(0, -5), kGreen), 20);

  Settings.AirspaceBlackOutline = true;
  // Mode 0 takes this class off the map, while the open triangle stays and only changes its border
  // from green to black.
  Settings.AirspaceClasses[static_cast<int>(AirspaceClass::Danger)].AirspaceMode = 0;
  Draw();
  EXPECT_GT(CountNear(At(0, -5), kBlack), 5);
  EXPECT_EQ(CountNear(At(-7, 10), kRed), 0);
}

TEST_F(MapLayers, FarOutEveryAirspaceStillShowsWhereItIsAndASmallOneKeepsItsBorder) {
  Style(AirspaceClass::Danger, 2, 5);  // blue, and not filled
  View.SetMapScale(40);
  const GeoPoint tiny = At(-100, 80), small = At(80, -100), large = At(-60, -150);
  AddAirspace("Tiny", AirspaceClass::Danger, AirspaceCircle{tiny, 300});
  AddAirspace("Small", AirspaceClass::Danger, AirspaceArea{MakeRing(small, 10000, 24)});
  AddAirspace("Large", AirspaceClass::Danger, AirspaceCircle{large, 40'000});
  Draw();
  EXPECT_GE(CountNear(tiny, kBlue, 2), 4);
  // The wider square finds no more blue than the narrow one, so the mark stays within 2 pixels of
  // its centre.
  EXPECT_EQ(CountNear(tiny, kBlue, 5), CountNear(tiny, kBlue, 2));
  for (const auto& [centre, radius] : {std::pair{small, 10000.0}, std::pair{large, 40'000.0}}) {
    // The radius in pixels is measured on the map itself, from the centre to a point due east on
    // the border, so the limits below follow the scale.
    const int pixels = PixelOf(ProjectPositionOnSphere(centre, 90, radius)).X - PixelOf(centre).X;
    SCOPED_TRACE(testing::Message() << pixels << " pixels");
    // A ring of radius r is about 6.3 r pixels round, so more than 4 r means that no large part of
    // the border is missing. The inner square reaches 0.71 r at its corners and so stays off the
    // ring.
    EXPECT_GT(CountNear(centre, kBlue, pixels + 3), 4 * pixels);
    EXPECT_EQ(CountNear(centre, kBlue, pixels / 2), 0) << "the square within the ring";
  }
}

TEST_F(MapLayers, AirspaceStaysOnItsBorderWhileTheGliderFliesOnFarNorth) {
  // Up here the meridians close in across a wide map, so that a picture of the airspace cannot be moved east or west
  // for long.
  const GeoPoint start{70, 10}, centre = GeodesicDestination(start, 0, 80'000);
  constexpr double kRadius = 25'000;
  Style(AirspaceClass::Danger, 0, 1);
  AddAirspace("Round", AirspaceClass::Danger, AirspaceCircle{centre, kRadius});
  View.SetMapScale(30);
  // Beyond the half of the border's width by two pixels, within which the picture may be off by one.
  const int clear = Layout.LayoutScale + 3;
  for (int fix = 0; fix < 30; ++fix) {
    // Thirty fixes of 2.5 km, each measured from the start, end 72.5 km west of it.
    Sensor.FixPosition = GeodesicDestination(start, 270, fix * 2500.0);
    Draw();
    // The projection moves with the glider, so the metres per pixel are asked for again after each
    // draw.
    const double metres_per_pixel = 1 / View.Projection().PixelsPerMetre();
    for (const double bearing : {10.0, 80.0, 135.0, 200.0, 260.0, 320.0}) {
      SCOPED_TRACE(testing::Message() << "fix " << fix << ", at " << bearing);
      const auto at = [&](double pixels) {
        return GeodesicDestination(centre, bearing, kRadius + pixels * metres_per_pixel);
      };
      // Negative pixels lie within the border and positive ones beyond it, so the border is held
      // from both sides.
      EXPECT_EQ(CountNear(at(-clear), kRed, 1), 9);
      EXPECT_EQ(CountNear(at(clear), kWhite, 1), 9);
    }
  }
}

TEST_F(MapLayers, AirspaceTurnsWithAMapTurnedToTheTrack) {
  Settings.DisplayUp = MapOrientation::TrackUp;
  Style(AirspaceClass::Danger, 0, 1);
  const GeoPoint centre = At(4, 0);
  AddAirspace("East", AirspaceClass::Danger, AirspaceCircle{centre, 1500});
  // Each frame turns the map; the glider stays, then flies on.
  for (const double track : {0.0, 20.0, 20.0, 110.0, 200.0}) {
    SCOPED_TRACE(testing::Message() << "track " << track);
    Sensor.GroundTrack = track;
    if (track == 200) Sensor.FixPosition = At(1, 0);
    Draw();
    EXPECT_EQ(CountNear(centre, kRed), 81);
    // Positions go through the turned projection, so the same two squares are expected at any
    // track. This one lies 2.5 km north of the centre, which is 1 km or 12 pixels beyond the
    // border.
    EXPECT_EQ(CountNear(ProjectPositionOnSphere(centre, 0, 2500), kWhite), 81);
  }
}

TEST_F(MapLayers, WhileTheMapTurnsTheAirspaceIsLaidTurnedWhereAFreshDrawingWouldPutIt) {
  Settings.DisplayUp = MapOrientation::TrackUp;
  Style(AirspaceClass::Danger, 0, 1);  // red, solid
  Style(AirspaceClass::Ctr, 2, 3);     // blue chequers
  Style(AirspaceClass::D, 1, 5);       // a green border alone
  const GeoPoint solid = At(6, 4);
  AddAirspace("Solid", AirspaceClass::Danger, AirspaceCircle{solid, 2500});
  AddAirspace("Chequered", AirspaceClass::Ctr, AirspaceArea{{At(-12, 2), At(-3, 9), At(-6, -4)}});
  AddAirspace("Open", AirspaceClass::D, AirspaceCircle{At(0, 0), 15'000});
  // Small ones out to the corners of the map, whichever way it turns, clear of the others, and so many that a turned
  // picture costs less than one drawn again.
  AirspaceList airspaces = *Glide.Airspaces.Snapshot();
  std::vector<GeoPoint> dots;
  for (int east = -45; east <= 45; east += 3) {
    for (int north = -45; north <= 45; north += 3) {
      // The open circle reaches 15 km out and the dots begin at 18. They stand 3 km or 36 pixels
      // apart, so the square searched round one of them later does not touch the next.
      if (std::hypot(east, north) < 18) continue;
      dots.push_back(At(east, north));
      airspaces.emplace_back(Airspace{.Name = "Dot", .Class = AirspaceClass::Danger, .Top = {3000}})
          .SetShape(AirspaceCircle{dots.back(), 400});
    }
  }
  // The whole list is replaced at once by the copy to which the dots were added, so the three
  // areas above are still in it.
  Glide.Airspaces.SetAirspaces(std::move(airspaces), Conditions.Qnh);
  AirspaceLayer kept;
  // The map starts to turn, and its picture is drawn to cover it at any angle.
  for (const double track : {10.0, 100.0}) {
    Sensor.GroundTrack = track;
    DrawAirspace(kept);
  }
  // Circling: the map turns a good deal from one frame to the next, and the glider drifts on.
  for (const double track : {130.0, 185.0, 320.0, 61.5}) {
    SCOPED_TRACE(testing::Message() << "track " << track);
    Sensor.GroundTrack = track;
    Sensor.FixPosition = ProjectPositionOnSphere(Sensor.FixPosition, 60, 300);
    const Bitmap turned = DrawAirspace(kept);
    // A layer without a picture must draw at the present angle, and so gives the picture that the
    // turned one is compared with.
    AirspaceLayer fresh;
    const Bitmap drawn = DrawAirspace(fresh);
    const Rect area = Frame().Area();
    // The filter blurs edges, and a small shape is cut into pixels differently at another angle.
    EXPECT_LE(LargestBlockDifference(turned, drawn, area), 96);
    for (const GeoPoint dot : dots) {
      const Rect around = Rect::At(PixelOf(dot), {1, 1}).Grown(9);
      // A dot cut by the edge of the map is left out, since the cut would shift the centre of its
      // ink.
      if (around.Intersection(area) != around) continue;
      const PointF one = InkCentre(turned, around), other = InkCentre(drawn, around);
      EXPECT_NEAR(one.X, other.X, 0.5);
      EXPECT_NEAR(one.Y, other.Y, 0.5);
    }
    const Point middle = PixelOf(solid);
    EXPECT_EQ(turned.Count(kRed, Rect::At(middle, {1, 1}).Grown(4)), 81);
    // A third of the way from the glider, 1.5 km clear of the border.
    const GeoPoint here = Sensor.FixPosition;
    const Point outside = PixelOf(
        {std::lerp(here.Latitude, solid.Latitude, 1 / 3.0), std::lerp(here.Longitude, solid.Longitude, 1 / 3.0)});
    EXPECT_EQ(turned.Count(kWhite, Rect::At(outside, {1, 1}).Grown(4)), 81);
  }
  // The two frames before the loop made both drawings, and the four turned frames added none.
  EXPECT_EQ(kept.Drawings(), 2) << "a turn alone does not draw the picture again";
}

TEST_F(MapLayers, ThePictureOfTheAirspaceIsDrawnAgainOnlyWhenItMustOrWhenTheMapHasStoppedTurning) {
  Settings.DisplayUp = MapOrientation::TrackUp;
  Settings.AltitudeMode = AirspaceAltitudeMode::Auto;
  Style(AirspaceClass::Danger, 0, 1);
  // So many that a turned picture costs less than one drawn again, whatever the scale.
  AirspaceList crowd;
  // This makes 61 by 61 circles of 1 km radius, 2 km apart, centred on odd kilometres.
  for (int east = -60; east <= 60; east += 2) {
    for (int north = -60; north <= 60; north += 2) {
      Airspace& added =
          crowd.emplace_back(Airspace{.Name = "Below 3000 m", .Class = AirspaceClass::Danger, .Top = {3000}});
      added.SetShape(AirspaceCircle{At(east + 1, north + 1), 1000});
    }
  }
  Glide.Airspaces.SetAirspaces(std::move(crowd), Conditions.Qnh);
  AirspaceLayer layer;
  // The track is only added to and may run past 360 degrees, so the layer has to compare angles
  // round the circle.
  const auto turn = [&](double degrees) { Sensor.GroundTrack = Sensor.GroundTrack + degrees; };
  struct Case {
    const char* What;
    std::function<void()> Change;
    bool Drawn;
  };
  // The rows are one flight and each starts from what the row before left behind, so none can be
  // moved or taken out alone. A first large turn costs a drawing, but further turns reuse it. A
  // turn of 0.3 degrees still counts as standing still, so the third quiet frame is the one that
  // draws, and the next has nothing left to improve. Later rows change what is shown or where,
  // which a kept picture cannot follow.
  const Case kCases[] = {
      {"the first frame", [&] { turn(30); }, true},
      {"starting to circle, and drawn to cover the map at any angle", [&] { turn(90); }, true},
      {"circling", [&] { turn(15); }, false},
      {"circling", [&] { turn(15); }, false},
      {"flying on", [&] { Sensor.FixPosition = ProjectPositionOnSphere(Sensor.FixPosition, 0, 300); }, false},
      {"the track settling a little further round", [&] { turn(5); }, false},
      {"still", [] {}, false},
      {"nearly still", [&] { turn(0.3); }, false},
      {"still for a third frame, so that a crisp picture is worth drawing", [] {}, true},
      {"still, and crisp", [] {}, false},
      {"another colour", [&] { Style(AirspaceClass::Danger, 2, 1); }, true},
      {"another scale", [&] { View.SetMapScale(4); }, true},
      {"another list",
       [&] {
         AddAirspace("More", AirspaceClass::Danger, AirspaceCircle{At(-3, 3), 1000});
       },
       true},
      {"climbing above them", [&] { Sensor.GpsAltitude = 3200; }, true},
      {"coming down again", [&] { Sensor.GpsAltitude = 1500; }, true},
      {"flying far", [&] { Sensor.FixPosition = At(0, 15); }, true},
      {"turning there", [&] { turn(-90); }, true},
      {"circling there", [&] { turn(-18); }, false},
  };
  for (const auto& [what, change, drawn] : kCases) {
    SCOPED_TRACE(what);
    change();
    const int before = layer.Drawings();
    DrawAirspace(layer);
    // The number of drawings is compared with a bool, so a row that draws must do so exactly once.
    EXPECT_EQ(layer.Drawings() - before, drawn);
  }
  // Round and round, the picture is only ever laid turned.
  const int before = layer.Drawings();
  // Forty-eight turns of 15 degrees are two full circles, so the kept picture has to serve in
  // every direction.
  for (int frame = 0; frame < 48; ++frame) {
    turn(15);
    DrawAirspace(layer);
  }
  EXPECT_EQ(layer.Drawings(), before);
}

TEST_F(MapLayers, InACrowdOfLargeAirspacesAHugeBorderIsStillDrawnWhereItLies) {
  // The crowd has its borders drawn crisp, each edge cut to what the screen can show.
  Style(AirspaceClass::Danger, 0, 1);
  Style(AirspaceClass::D, 1, 5);
  // The 120 circles lie on top of one another, far from the huge border, so they make a crowd
  // without covering the places that are checked.
  for (int i = 0; i < 120; ++i) AddAirspace("Crowd", AirspaceClass::D, AirspaceCircle{At(-14, -10), 1500});
  const GeoPoint here = Sensor.FixPosition;
  constexpr double kRadius = 300'000;
  // The centre is 305 km to the northeast, so the border passes 5 km or 60 pixels from the glider,
  // clear of its symbol.
  const GeoPoint centre = GeodesicDestination(here, 45, kRadius + 5000);
  AddAirspace("Huge", AirspaceClass::Danger, AirspaceCircle{centre, kRadius});
  Draw();
  EXPECT_GT(CountNear(ProjectPositionOnSphere(At(-14, -10), 0, 1500), kGreen, 2), 3);
  const double metres_per_pixel = 1 / View.Projection().PixelsPerMetre();
  const int clear = Layout.LayoutScale + 3;
  // Seen from the centre the glider is near 225 degrees. A degree at 300 km is 5.2 km, about 63
  // pixels, so these bearings follow the border over some 250 pixels.
  for (const double bearing : {223.0, 224.0, 225.0, 226.0, 227.0}) {
    SCOPED_TRACE(testing::Message() << "at " << bearing);
    const auto at = [&](double pixels) {
      return GeodesicDestination(centre, bearing, kRadius + pixels * metres_per_pixel);
    };
    EXPECT_EQ(CountNear(at(-clear), kRed, 1), 9);
    EXPECT_EQ(CountNear(at(clear), kWhite, 1), 9);
    // The border itself must show red too, so that a missing edge between a correct inside and
    // outside is noticed.
    EXPECT_GT(CountNear(at(0), kRed, 1), 3);
  }
}

TEST_F(MapLayers, AirspaceGoesAndComesBackWithTheAltitudeAndTakesANewColourAtOnce) {
  Settings.AltitudeMode = AirspaceAltitudeMode::Auto;
  Style(AirspaceClass::Danger, 0, 1);
  const GeoPoint centre = At(3, 3);
  AddAirspace("Below 3000 m", AirspaceClass::Danger, AirspaceCircle{centre, 1000});
  struct Case {
    double Altitude;
    int ColourIndex;
    Colour Expected;
  };
  // From 1500 to 1600 m nothing changes; at 3200 m the area is gone, and at 2000 m it is back. In
  // the last row only the colour changes, which a picture kept from the row before would not show.
  for (const auto [altitude, colour, expected] :
       {Case{1500, 0, kRed}, Case{1600, 0, kRed}, Case{3200, 0, kWhite}, Case{2000, 0, kRed}, Case{2000, 2, kBlue}}) {
    SCOPED_TRACE(testing::Message() << altitude << " m, colour " << colour);
    Sensor.GpsAltitude = altitude;
    Style(AirspaceClass::Danger, colour, 1);
    Draw();
    EXPECT_EQ(CountNear(centre, expected), 81);
  }
}

TEST_F(MapLayers, AtTheClosestZoomHugeBordersLieWhereTheWarningsHaveThem) {
  const GeoPoint here{60, 10};
  const GeoPoint centre = GeodesicDestination(here, 45, 300'000);
  Sensor.FixPosition = here;
  Style(AirspaceClass::Danger, 0, 1);
  View.SetMapScale(0.05);
  // Both borders run through the glider at (60, 10). The circle's radius is the distance of its
  // centre. The area's first edge, taken straight in latitude and longitude, has gone 0.625 of its
  // way at longitude 10, and 61 - 0.625 * 1.6 is 60; a great circle between the same corners would
  // pass elsewhere.
  const std::variant<AirspaceCircle, AirspaceArea> kShapes[] = {AirspaceCircle{centre, 300'000},
                                                                AirspaceArea{{{61, 8}, {59.4, 11.2}, {62, 14}}}};

  for (const auto& shape : kShapes) {
    // The shape of the last turn has to go first, or its red would be counted with the new one.
    Glide.Airspaces.CloseAirspaceData();
    AddAirspace("Huge", AirspaceClass::Danger, shape);
    Draw();
    EXPECT_EQ(CountNear(ProjectPositionOnSphere(here, 45, 60), kRed), 81);
    EXPECT_EQ(CountNear(ProjectPositionOnSphere(here, 225, 60), kWhite), 81);
    // The lower left of the screen is on the outer side of the border, so fill that spills over a
    // clipped edge would show here.
    EXPECT_EQ(Picture.Count(kRed, {0, 330, 200, 450}), 0);
  }
}

TEST_F(MapLayers, HugeAndSmallCirclesAreDrawnWithinTenMetresOfTheirGeodesicBorderAllRound) {
  const GeoPoint centre{60, 10};
  Style(AirspaceClass::Danger, 0, 1);
  View.SetMapScale(0.05);
  // The small one fills half the screen, and is drawn as an ellipse.
  for (const double radius : {300'000.0, 500.0}) {
    Glide.Airspaces.CloseAirspaceData();
    AddAirspace("Round", AirspaceClass::Danger, AirspaceCircle{centre, radius});
    for (const double bearing : {0.3, 47.1, 93.9, 181.6, 262.2, 333.3}) {
      SCOPED_TRACE(testing::Message() << radius << " m at " << bearing);
      const auto at = [&](double range) { return GeodesicDestination(centre, bearing, range); };
      Sensor.FixPosition = at(radius + 80);  // clear of the glider's own mark
      Draw();
      // Red 14 m inside and white 6 m outside leave the drawn border a band of 20 m. The glider
      // moves round with the bearing, which keeps the checked stretch of border on the closely
      // zoomed screen.
      EXPECT_EQ(CountNear(at(radius - 14), kRed, 2), 25);
      EXPECT_EQ(CountNear(at(radius + 6), kWhite, 2), 25);
    }
  }
}

TEST_F(MapLayers, TheTaskShowsItsStartFirstAndItsFinishLater) {
  Settings.StartLine = GateType::Cylinder;
  Settings.FinishLine = GateType::Cylinder;
  Settings.StartRadius = 3000;
  Settings.FinishRadius = 3000;
  LayOut({At(-10, -8), At(-10, 12), At(10, 12), At(10, -8)});
  for (const int active : {1, 2}) {
    {
      auto task_data = Task.Lock();
      // The lock ends with its block, before the draw that needs the task.
      task_data.State().ActiveTaskPoint = active;
    }
    Draw();
    // The places 3 km south of the start and of the finish lie on their cylinders. While point 1
    // is active only the start's is drawn, and with point 2 only the finish's.
    EXPECT_EQ(CountNear(At(-10, -11), kTaskGreen) > 0, active == 1);
    EXPECT_EQ(CountNear(At(10, -11), kTaskGreen) > 0, active == 2);
    EXPECT_GT(CountNear(At(10, 0), kTaskGreen, 8), 0) << "the last leg";
    // The place (5, 6) is half way from the glider to point 2 at (10, 12); the line to point 1
    // goes off to the west and misses it.
    EXPECT_EQ(CountNear(At(5, 6), kBlack) > 0, active == 2) << "the line to the active point";
  }
}

TEST_F(MapLayers, AreasAreFilledUntilTheyAreLeftBehind) {
  Style(AirspaceClass::Aat, 2, 1);
  LayOut({At(-12, -15), At(-8, 10), At(8, 10), At(12, -15)});
  {
    auto task_data = Task.Lock();
    task_data.State().AatEnabled = true;
    // One assignment sets two different radii, that of the circle at point 1 and that of the
    // sector at point 2.
    task_data.State().TaskPoints[1].AatCircleRadius = task_data.State().TaskPoints[2].AatSectorRadius = 6000;
    task_data.State().TaskPoints[2].AatType = AreaShape::Sector;
    task_data.State().TaskPoints[2].AatStartRadial = 330;
    task_data.State().TaskPoints[2].AatFinishRadial = 30;
    task_data.State().ActiveTaskPoint = 2;
  }
  // The areas were written straight into the task's state, so the task is worked out again before
  // it is drawn.
  Task.RecalculateTask();
  Draw();
  // Point 1 lies behind the active point 2. The place 4 km north of it is well within its 6 km and
  // yet not filled, while the border at 6 km is still drawn.
  EXPECT_EQ(CountNear(At(-8, 14), kBlue), 0);
  EXPECT_GT(CountNear(At(-8, 16), kBlack), 0);
  // The place 4.5 km due north is in the sector from 330 to 30 degrees. (12, 12) is about as far
  // from the point, but at 63 degrees, and so outside.
  EXPECT_EQ(CountNear(At(8, 14.5), kBlue), 81);
  EXPECT_EQ(CountNear(At(12, 12), kBlue), 0);
}

TEST_F(MapLayers, TheTrailShowsLiftAndSinkAndDriftsWhileCircling) {
  constexpr Colour kSink{255, 80, 80};
  // Forty points, a second and 400 m apart, lead up from the south: sink from 16 to 8.4 km away,
  // and lift from 8 km on. So 12 km south is amid the sink and 5 km south amid the lift.
  for (int i = 0; i < 40; ++i) Glide.Trail.AddSnailPoint({At(0, (i - 40) * 0.4), i - 40.0, i < 20 ? -5.0 : 5.0});
  Draw();
  EXPECT_GT(CountNear(At(0, -12), kSink), 20);
  const Colour lift = Picture.At(PixelOf(At(0, -5)));
  EXPECT_GT(lift.Green, lift.Red + 100);

  Settings.TrailDrift = true;
  State.DisplayMode = FlightDisplay::Climb;
  Calculated.WindSpeed = 100;
  Calculated.WindBearing = 270;
  Draw();
  EXPECT_EQ(CountNear(At(0, -12), kSink), 0);
  // The point 12 km south is 30 s old, and a wind of 100 m/s from the west carries it 3 km east in
  // that time.
  EXPECT_GT(CountNear(At(3, -12), kSink), 20);
}

TEST_F(MapLayers, ThermalsLeanDownwindAndTheFootprintMarksTheObstacle) {
  constexpr Colour kThermalYellow{255, 221, 0};
  Calculated.WindSpeed = 6;
  Calculated.WindBearing = 270;
  Calculated.ThermalSources[3] = ThermalSource{At(2, 6), 500, 2};
  View.SetMapScale(4);
  Draw();
  // The climb from 500 m to the glider's 1500 m at 2 m/s takes 500 s, in which a west wind of 6
  // m/s drifts 3 km: from 2 km east to 5.
  EXPECT_GT(CountNear(At(5, 6), kThermalYellow, 8), 20);

  LayOut({At(0, -50)});
  Settings.FinalGlideTerrain = Calculated.TerrainValid = Calculated.Flying = true;
  Calculated.TerrainWarningPosition = At(-5, -9);
  // Bearings 0 and 360 are the same place, so the outline ends where it began.
  for (int bearing = 0; bearing <= 360; ++bearing) {
    Calculated.ReachOutline.push_back({bearing, 10'000, ProjectPositionOnSphere(At(0, 0), bearing, 10'000)});
  }
  // The outline is drawn only if its origin agrees with the present position, height and
  // MacCready, so this has to be set before the draw.
  Calculated.ReachFrom = ReachAt(At(0, 0), Calculated.NavAltitude);
  Draw();
  EXPECT_GT(CountNear(At(-5, -9), {238, 0, 0}), 20);
  EXPECT_GT(CountNear(At(10, 0), {48, 48, 48}, 12), 0);

  // Worked out for where the glider was a moment ago, for another height, or at another MacCready, it may be beyond
  // the glide.
  for (const ReachOrigin& from : {ReachAt(At(0, 0.1), 1500), ReachAt(At(0, 0), 1501)}) {
    // The first origin is 100 m off at the right height, the second 1 m off at the right place;
    // either is enough to hide the outline.
    Calculated.ReachFrom = from;
    Draw();
    EXPECT_EQ(CountNear(At(10, 0), {48, 48, 48}, 12), 0);
  }
  // The pilot sets another MacCready, and the map draws before the calculations have run again.
  Calculated.ReachFrom = ReachAt(At(0, 0), 1500);
  // The origin and the wanted inputs agree with each other here, so only a look at the MacCready
  // now set can tell that the outline is out of date.
  Calculated.ReachWanted = Calculated.ReachFrom->Inputs;
  Conditions.MacCready = Conditions.MacCready + 0.5;
  Draw();
  EXPECT_EQ(CountNear(At(10, 0), {48, 48, 48}, 12), 0);
}

TEST_F(MapLayers, OnlyFieldsWithinAGlideClearOfTheTerrainGetARing) {
  const int low = AddWaypoint("Low", At(-8, 8), 100, kAirportFlag);
  const int high = AddWaypoint("High", At(-8, -8), 1100, kLandpointFlag);
  const int hidden = AddWaypoint("Hidden", At(8, 8), 100, kAirportFlag);
  Calculated.ReachFrom = ReachAt(At(0, 0), Calculated.NavAltitude);
  Calculated.ReachedFields = {low, high};  // a ridge stands between the glider and Hidden
  Draw();
  // Low and Hidden have the same height and distance, and only the list of reached fields tells
  // them apart. High is in that list, but lies 1000 m higher and would be reached below its safety
  // height, so being listed is not enough for a ring.
  EXPECT_GT(CountNear(At(-8, 8), kRingGreen, 20), 100);
  EXPECT_EQ(CountNear(At(-8, -8), kRingGreen, 20), 0) << "its arrival is negative";
  EXPECT_GT(CountNear(At(-8, -8), kMagenta), 40);
  EXPECT_EQ(CountNear(At(8, 8), kRingGreen, 20), 0);
  // What the map answers when asked must agree with the rings it draws.
  EXPECT_TRUE(Map.Queries.IsWaypointReachable(low));
  EXPECT_FALSE(Map.Queries.IsWaypointReachable(high));
  EXPECT_FALSE(Map.Queries.IsWaypointReachable(hidden));

  // Checked at another MacCready than the pilot has now set.
  const double mac_cready = Conditions.MacCready;
  Conditions.MacCready = mac_cready + 0.5;
  EXPECT_FALSE(Map.Queries.IsWaypointReachable(low));
  Conditions.MacCready = mac_cready;

  // Not yet checked from where the glider is now.
  Sensor.FixPosition = At(0, 0.5);
  // The glider has moved 500 m since the list was made, so the ring goes until the fields are
  // checked again.
  Draw();
  EXPECT_EQ(CountNear(At(-8, 8), kRingGreen, 20), 0);
  EXPECT_FALSE(Map.Queries.IsWaypointReachable(low));
}

TEST_F(MapLayers, LabelsFollowTheSettingAndTheScale) {
  using enum WaypointLabels;
  // Straight below, so that the arrival is the height above the safety height.
  AddWaypoint({7, kAirportFlag, 0, 0, At(0, 0), 969.5, "Zürich Nord"});
  AddWaypoint({8, kTurnpointFlag, 0, 0, At(2, 2), 0, "Church"});
  AddWaypoint({9, kTurnpointFlag, 0, 30, At(3, 3), 0, "Mast"});
  // The field's arrival is 1500 m less 969.5 and a safety height of 300, which is 230.5 and shown
  // as 230. Zooming out drops the Mast first, between 3 and 3.5, then the Church, and at 25 the
  // field as well. The field keeps its height even when no names are wanted.
  const struct {
    WaypointLabels Style;
    double Scale;
    Texts Expected;
  } kCases[] = {
      {Names, 3, {"Zürich Nord:230m", "Church", "Mast"}},
      {Names, 3.5, {"Zürich Nord:230m", "Church"}},
      {Numbers, 5, {"7:230m", "8"}},
      {FirstFive, 5, {"Züric:230m", "Churc"}},
      {FirstThree, 5, {"Zür:230m", "Chu"}},
      {None, 5, {"230m"}},
      {NamesInTask, 5, {"Zürich Nord:230m"}},
      {Names, 15, {"Zürich Nord:230m"}},
      {Names, 25, {}},
  };
  for (const auto& [style, scale, expected] : kCases) {
    Settings.DisplayText = style;
    View.SetMapScale(scale);
    // Shortening counts letters and not bytes: "Zür" is three letters, although the ü takes two
    // bytes in UTF-8.
    EXPECT_EQ(Labels(), expected);
  }

  // The scale is still 25 from the last row, where nothing had a label. A task point is shown even
  // so, but without its arrival height.
  SetTask({0});
  EXPECT_EQ(Labels(), Texts{"Zürich Nord"});
  SetTask({1});
  View.SetMapScale(5);
  // Turning the labels off silences the field and the Mast, but not the task point.
  State.MapLabelsOff = true;
  EXPECT_EQ(Labels(), Texts{"Church"});
}

TEST_F(MapLayers, ACrowdOfTurnpointsDoesNotTakeTheLabelsOfTheTaskAndTheFields) {
  Settings.DisplayText = WaypointLabels::Names;
  // The crowd is added first, so labels given out in the order of the list would be used up before
  // the task and the fields came.
  for (int i = 0; i < 80; ++i) AddWaypoint("Crowd", At(i * 0.1, 3));
  AddWaypoint("Best", At(0, 0), 99.5, kAirportFlag);
  AddWaypoint("Second", At(0, 0), 199.5, kAirportFlag);
  SetTask({AddWaypoint("Turn", At(-5, -5))});
  const Texts labels = Labels();
  // Only 49 of the 83 waypoints get a label. The task comes first, then the fields by falling
  // arrival, 1500 - 99.5 - 300 before 1500 - 199.5 - 300, and the turnpoints take what is left.
  ASSERT_EQ(labels.size(), 49);
  EXPECT_EQ(Texts(labels.begin(), labels.begin() + 4), (Texts{"Turn", "Best:1100m", "Second:1000m", "Crowd"}));
}

TEST_F(MapLayers, LabelsOfReachableFieldsKeepOutOfEachOtherHighestArrivalFirst) {
  // Thirty fields within a kilometre of the glider, each 30 m higher than the last, and two task points on top of one
  // another.
  Settings.DisplayText = WaypointLabels::Names;
  View.SetMapScale(0.3);
  // A draw brings the projection to the new scale, which the pixel positions below depend on.
  Draw();
  const Point glider = PixelOf(At(0, 0));
  // The fields stand in five rows of six, 30 pixels apart across and 20 down, which is too close
  // for their labels to fit side by side. F0 is the lowest and so has the highest arrival.
  for (int i = 0; i < 30; ++i) {
    AddWaypoint("F" + std::to_string(i), AtPixel(glider + Point{(i % 6) * 30 - 80, (i / 6) * 20 - 50}), 100 + 30 * i,
                kLandpointFlag);
  }
  SetTask({AddWaypoint("T1", AtPixel(glider + Point{0, 40})), AddWaypoint("T2", AtPixel(glider + Point{2, 41}))});
  const std::map<std::string, Rect> boxes = PlacedLabels();

  ASSERT_TRUE(boxes.contains("F0")) << "the highest arrival";
  EXPECT_TRUE(boxes.contains("T1") && boxes.contains("T2"));
  // Labels of task points are placed even where they cover each other; these two points are only 2
  // pixels apart.
  EXPECT_TRUE(RectanglesOverlap(boxes.at("T1"), boxes.at("T2")));
  EXPECT_GT(boxes.size(), 4);
  // Some of the 32 labels have to be dropped, or the check for overlaps would say little.
  EXPECT_LT(boxes.size(), 20);
  for (const auto& [name, box] : boxes) {
    for (const auto& [other, other_box] : boxes) {
      // Taking only name < other visits each pair once and leaves out a box against itself.
      if (name < other && !(name[0] == 'T' && other[0] == 'T')) {
        EXPECT_FALSE(RectanglesOverlap(box, other_box)) << name << " and " << other;
      }
    }
  }
}

TEST_F(MapLayers, ALabelThatWouldSlidePastItsFieldGoesToTheOtherSide) {
  Settings.DisplayText = WaypointLabels::Names;
  const Rect area = View.Projection().MapArea();
  // The field is 3 pixels from the right edge. A label pushed back onto the map from there would
  // cover the field, so it has to change sides.
  const Point field{area.Right - 3, area.Centre().Y};
  AddWaypoint("East Edge Airfield", AtPixel(field), 100, kLandpointFlag);
  AddWaypoint("Middle", AtPixel(area.Centre() + Point{0, 60}), 100, kLandpointFlag);
  const std::map<std::string, Rect> boxes = PlacedLabels();

  ASSERT_TRUE(boxes.contains("East Edge Airfield"));
  const Rect moved = boxes.at("East Edge Airfield");
  EXPECT_LT(moved.Right, field.X - 5) << "clear of the field and its ring";
  // The label must also stay close: between 5 and 30 pixels to the left of the field.
  EXPECT_GT(moved.Right, field.X - 30);
  EXPECT_GT(boxes.at("Middle").Left, area.Centre().X) << "a label that fits stays on the right";
}

TEST_F(MapLayers, ANameWithoutABoxAtTheEdgeGoesToTheOtherSideRatherThanBeCut) {
  Settings.DisplayText = WaypointLabels::Names;
  const Rect area = View.Projection().MapArea();
  const Point turnpoint{area.Right - 20, area.Centre().Y};
  AddWaypoint("Eagle Head", AtPixel(turnpoint), 100, kTurnpointFlag);
  const std::map<std::string, Rect> boxes = PlacedLabels();

  ASSERT_TRUE(boxes.contains("Eagle Head"));
  // The label ends at the turnpoint or before it, and so was moved to the left and not just cut at
  // the edge, which is 20 pixels further right.
  EXPECT_LE(boxes.at("Eagle Head").Right, turnpoint.X);
  EXPECT_GE(boxes.at("Eagle Head").Left, area.Left);
}

TEST_F(MapLayers, LabelsKeepClearOfTheCornersThatTheOverlaysTake) {
  // What the overlays alone draw at the bottom left, and beside the glide bar at the middle of the left edge.
  LayOut({At(0, 80)});
  Calculated.TaskAltitudeDifference = Calculated.TaskAltitudeDifference0 = 200;
  const Rect area = View.Projection().MapArea();
  // This picture is kept as a separate copy, so the second draw below cannot change it.
  const Bitmap before = Draw();
  // The box starts inside out, with its left at the right edge and the reverse, so the first pixel
  // that is not white sets its sides and the later ones widen it. If there is none, Top stays at
  // the bottom edge and the assertion after the loop stops the test.
  Rect scale{area.Right, area.Bottom, area.Left, area.Bottom};
  for (int y = area.Bottom - 60; y < area.Bottom; ++y) {
    for (int x = area.Left; x < area.Left + 150; ++x) {
      if (before.At({x, y}) != kWhite)
        scale = {std::min(scale.Left, x), std::min(scale.Top, y), std::max(scale.Right, x + 1), scale.Bottom};
    }
  }
  ASSERT_LT(scale.Top, area.Bottom - 5);

  // Reachable fields whose labels would lie partly under the scale and under the bar's figure.
  const std::vector<Point> fields{{scale.Right - 20, scale.Top - 4}, {area.Left + 4, area.Centre().Y + 8}};
  for (const Point field : fields) AddWaypoint("Shore", AtPixel(field), 100, kLandpointFlag);
  const Bitmap& after = Draw();
  // This counts the pixels of a box that the fields have changed. Squares of 45 pixels round the
  // fields are left out, as the icons and rings may well change those.
  const auto changed_outside_icons = [&](Rect box) {
    int changed = 0;
    for (int y = box.Top; y < box.Bottom; ++y) {
      for (int x = box.Left; x < box.Right; ++x) {
        const bool icon = std::ranges::any_of(
            fields, [&](Point field) { return std::abs(x - field.X) <= 22 && std::abs(y - field.Y) <= 22; });
        changed += !icon && area.Contains(Point{x, y}) && before.At({x, y}) != after.At({x, y});
      }
    }
    return changed;
  };
  // A strip of 2 pixels above and to the right of the scale must stay as it was, since a label
  // running under the scale would come out there.
  const Rect border{scale.Left, scale.Top - 2, scale.Right + 2, scale.Bottom};
  EXPECT_EQ(changed_outside_icons({border.Left, border.Top, border.Right, scale.Top}), 0) << "above the scale";
  EXPECT_EQ(changed_outside_icons({scale.Right, border.Top, border.Right, border.Bottom}), 0) << "right of the scale";
  EXPECT_EQ(changed_outside_icons({area.Left, area.Centre().Y, area.Left + 60, area.Centre().Y + 30}), 0)
      << "at the glide bar's figure";
}

TEST_F(MapLayers, LabelsKeepClearOfTheGliderTheWindArrowAndTheScreenButtons) {
  Calculated.Heading = 30;
  Calculated.WindSpeed = 8;
  Calculated.WindBearing = 200;
  constexpr int kButton = 6;  // a menu entry along the bottom of the map
  State.ShownScreenButtons = 1u << kButton;
  const Rect button = ScreenButtonArea(Layout, kButton);
  const Point aircraft = PixelOf(At(0, 0));
  // The search stays near the glider, because losing the GPS also writes a notice further down,
  // which is not one of the symbols.
  const Rect near_aircraft = Rect::At(aircraft - Point{100, 100}, {200, 200});

  // What the glider and the wind arrow with its figure take, from the pictures with them and without.
  State.GpsConnected = false;
  Calculated.WindSpeed = 0;
  const Bitmap without = Draw();
  State.GpsConnected = true;
  Calculated.WindSpeed = 8;
  const Bitmap with = Draw();
  std::vector<Point> symbols;
  for (int y = near_aircraft.Top; y < near_aircraft.Bottom; ++y) {
    for (int x = near_aircraft.Left; x < near_aircraft.Right; ++x) {
      // The glider, the wind arrow and its figure are found as whatever differs between the two
      // pictures, so the test needs no knowledge of their shapes.
      if (with.At({x, y}) != without.At({x, y})) symbols.push_back({x, y});
    }
  }
  // Without symbols the loop over them would pass with nothing checked.
  ASSERT_GT(symbols.size(), 200u);

  // Fields all round, whose names would lie over each of them somewhere.
  std::vector<Point> fields;
  for (int dy = -60; dy <= 60; dy += 12) {
    // The names are written to the right of their fields, so the grid reaches 100 pixels to the
    // left but only 20 to the right.
    for (int dx = -100; dx <= 20; dx += 30) fields.push_back(aircraft + Point{dx, dy});
  }
  Settings.DisplayText = WaypointLabels::Names;
  for (const Point field : fields) AddWaypoint("Shorefield", AtPixel(field));
  // A field, whose height is always shown, just beside the button.
  const Point beside_button{button.Left - 4, button.Top + button.Height() / 3};
  AddWaypoint("Shorefield", AtPixel(beside_button), 100, kLandpointFlag);
  const Bitmap& after = Draw();

  // The icons may touch the symbols, so 6 pixels to each side of a field are not counted.
  const auto is_icon = [&](Point pixel) {
    return std::ranges::any_of(
        fields, [&](Point field) { return std::abs(pixel.X - field.X) <= 6 && std::abs(pixel.Y - field.Y) <= 6; });
  };
  int beside_symbols = 0;
  for (const Point pixel : symbols) {
    // The symbol's own pixels may look the same with a name beneath them, so the pixels 2 steps
    // away are compared. A name that passes under the symbol changes some of these.
    for (const Point step : {Point{-2, 0}, Point{2, 0}, Point{0, -2}, Point{0, 2}}) {
      const Point next = pixel + step;
      beside_symbols += !is_icon(next) && after.At(next) != with.At(next);
    }
  }
  EXPECT_EQ(beside_symbols, 0) << "a name runs under a symbol";
  int under_button = 0;
  for (int y = button.Top; y < button.Bottom; ++y) {
    for (int x = button.Left; x < button.Right; ++x) {
      // The field's ring may reach over the button, so 24 pixels to each side of the field are
      // left out.
      const bool ring = std::abs(x - beside_button.X) <= 24 && std::abs(y - beside_button.Y) <= 24;
      under_button += !ring && after.At({x, y}) != with.At({x, y});
    }
  }
  EXPECT_EQ(under_button, 0);
  // A map that dropped every name would pass the two checks above, so a good deal of new black is
  // asked for.
  EXPECT_GT(Picture.Count(kBlack), with.Count(kBlack) + 1000) << "names are shown";
}

TEST_F(MapLayers, ALabelThatMustBeShownTakesTheSideThatNoOverlayCovers) {
  const MapFrame frame = Frame();
  const PointF field = frame.Area().Centre();
  // The two overlays lie 10 to 70 pixels to either side of the field and 20 above and below it,
  // where the label would go.
  const Rect right = Rect::At(NearestPixel(field) + Point{10, -20}, {60, 40});
  const Rect left = Rect::At(NearestPixel(field) - Point{70, 20}, {60, 40});
  const struct {
    const char* Name;
    std::vector<Rect> Overlays;
    bool OnTheRight;
  } cases[] = {
      {"nothing in the way", {}, true},
      {"an overlay on the right", {right}, false},
      {"overlays on both sides", {right, left}, true},
  };
  for (const auto& test : cases) {
    LabelStore store;
    for (const Rect& overlay : test.Overlays) store.KeepClear(overlay);
    // With overlap allowed there is a label in each case. The right side comes first, the left is
    // taken if only the right is covered, and with both covered it is the right again.
    const auto label = PlaceLabelBeside(frame, store, "Larkfield:1070m", field, 4, kArrivalLabel, Overlap::Allow);
    ASSERT_TRUE(label) << test.Name;
    EXPECT_EQ(label->Box.Left > field.X, test.OnTheRight) << test.Name;
  }
}

TEST_F(MapLayers, TheGlideBarShowsSignLengthAndWhetherAFieldIsInReach) {
  constexpr Colour kOrange{255, 180, 0};
  // The bar is measured along a single column of pixels, so the count is its length.
  const auto length = [&](Colour colour, int top) { return Picture.Count(colour, {3, top, 4, top + 200}); };
  const auto show = [&](double difference) {
    Calculated.TaskAltitudeDifference = Calculated.TaskAltitudeDifference0 = difference;
    Draw();
  };
  show(200);
  // The difference alone does not bring up the bar; without a task there is nothing to glide to.
  EXPECT_EQ(Picture.Count(kGreen), 0) << "no task";

  LayOut({At(0, 80)});
  show(200);
  // A pixel stands for 4 m, so 200 m make 50 pixels up from the middle. 6000 m would make 1500,
  // but the bar ends at 120. A shortfall of 160 m hangs 40 pixels down.
  EXPECT_NEAR(length(kGreen, 40), 50, 3);
  show(6000);
  EXPECT_NEAR(length(kGreen, 40), 120, 3);
  show(-160);
  EXPECT_NEAR(length(kRed, 240), 40, 3);
  EXPECT_EQ(Picture.Count(kGreen), 0);

  Calculated.NavAltitude = 5000;
  // From 5000 m the field 120 km away can be reached. It still leaves the bar red until it is made
  // part of the task, which turns the bar orange.
  const int far = AddWaypoint("Far", At(-120, 0), 0, kLandpointFlag);
  show(-160);
  EXPECT_NEAR(length(kRed, 240), 40, 3) << "a glide of 120 km, off the map and out of the task";
  SetTask({Points()[0], far});
  show(-160);
  EXPECT_NEAR(length(kOrange, 240), 40, 3) << "the same field in the task";
  LayOut({At(0, 80)});
  // The height goes back to its usual value, so the next field is judged from 1500 m.
  Calculated.NavAltitude = 1500;

  View.SetMapScale(0.1);
  // At this scale 25 km lies beyond the screen, yet the field counts: what decides is not whether
  // it is drawn.
  AddWaypoint("Off the screen", At(-25, 0), 0, kLandpointFlag);
  show(-160);
  EXPECT_NEAR(length(kOrange, 240), 40, 3);

  Calculated.TaskAltitudeDifference0 = 160;
  Draw();
  // The shortfall of 160 m remains at the MacCready set, but at MacCready 0 there are 160 m to
  // spare, which show as a pale bar upwards.
  EXPECT_GT(length({160, 255, 160}, 40), 0) << "at MacCready 0 the finish is in reach";
}

TEST_F(MapLayers, TheThermalBandNeedsTwoBandsAndGivesWayToASafeFinalGlide) {
  constexpr Colour kBand{128, 128, 255};
  Calculated.MaxThermalHeight = 1000;
  // Both bands have the same count, but only the first has climb so far, so nothing is drawn until
  // the other gets some too.
  Calculated.ThermalBandCount[2] = Calculated.ThermalBandCount[6] = 20;
  Calculated.ThermalBand[2] = 20;
  EXPECT_EQ(Draw().Count(kBand), 0);

  Calculated.ThermalBand[6] = 60;
  Draw();
  // With equal counts 60 against 20 makes the upper band the wider, so it reaches column 40 and
  // the lower one does not.
  EXPECT_EQ(Picture.At({40, 90}), kBand) << "the stronger band is the higher";
  EXPECT_EQ(Picture.At({40, 145}), kWhite);

  State.DisplayMode = FlightDisplay::FinalGlide;
  // On final glide with 51 m to spare the band gives way, although its data are unchanged.
  Calculated.TaskAltitudeDifference = 51;
  EXPECT_EQ(Draw().Count(kBand), 0);
}

TEST_F(MapLayers, TheWindArrowComesFromUpwind) {
  constexpr Colour kGrey{128, 128, 128};
  const Rect east{245, 220, 300, 260}, west{110, 220, 165, 260};
  // A bearing of 90 is a wind from the east, so the arrow stands to the right of the glider, and
  // nothing may appear to the left. At 0.9 m/s there is no arrow yet.
  Calculated.WindBearing = 90;
  Calculated.WindSpeed = 0.9;
  EXPECT_EQ(Draw().Count(kGrey, east), 0);
  Calculated.WindSpeed = 5;
  EXPECT_GT(Draw().Count(kGrey, east), 50);
  EXPECT_EQ(Picture.Count(kGrey, west), 0);
}

TEST_F(MapLayers, ScaledTrafficSpreadsOutOnlyOnAWideMap) {
  Sensor.HasFlarm = true;
  Sensor.Traffic[4] = {.TargetId = 1, .TargetPosition = At(0, -1)};
  // The traffic is 1 km west. On the wide map of 12 the scaled setting shows it at twice the
  // distance; at 4 it stays in its true place, and with the fixed setting it does so even at 12.
  const struct {
    FlarmDisplay Setting;
    double Extent, ShownAt;
  } kCases[] = {{FlarmDisplay::Fixed, 12, -1}, {FlarmDisplay::Scaled, 12, -2}, {FlarmDisplay::Scaled, 4, -1}};
  for (const auto& [setting, extent, shown_at] : kCases) {
    Settings.EnableFLARMDisplay = setting;
    View.SetMapScale(extent * 60 / 640);
    Draw();
    EXPECT_GT(CountNear(At(0, shown_at), {255, 255, 0}, 10), 10) << extent;
  }
}

TEST_F(MapLayers, TheScaleIsRedUntilTheMapHasCaughtUp) {
  const Rect box{0, 455, 100, 480};
  Settings.CircleZoom = true;
  State.DisplayMode = FlightDisplay::Climb;
  View.SwitchZoomForFlightMode();
  // A single step leaves the map on its way to the new zoom, so the scale is still red; the full
  // draw after it lets the map catch up.
  Step();
  EXPECT_GT(User.Screenshot().Count(kRed, box), 20);
  EXPECT_EQ(Draw().Count(kRed, box), 0);

  State.IsReplayRunning = true;
  View.SetAutoZoom(AutoZoomRequest::On);
  View.SetPanMode(PanRequest::On);
  // The modes stand in a fixed order, and the text handed in follows them unchanged.
  EXPECT_EQ(MapModeLine(Frame(), "W*"), "AUTO PAN REPLAY W*");
}

TEST_F(MapLayers, TheLoggerLampBlinksWithTheFixes) {
  State.LoggerActive = true;
  std::vector<bool> lit;
  for (int fix = 1; fix <= 3; ++fix) {
    // The lamp follows the fix time and not the number of draws: it is dark at 1 and 3 and lit at
    // 2.
    Sensor.FixTime = fix;
    lit.push_back(Draw().At({401, 473}) == Colour{238, 0, 0});
  }
  EXPECT_EQ(lit, (std::vector{false, true, false}));
}

TEST_F(MapLayers, TheLoggerLampIsCrossedOutForAsLongAsTheFlightIsNotLogged) {
  const Rect area = FlightModeIndicatorArea(Frame());
  const Rect lamp{area.Right - 8, area.Bottom - 7, area.Right, area.Bottom};
  State.LoggerActive = true;
  State.LoggerCannotWrite = true;
  std::vector<int> red;
  for (int fix = 1; fix <= 4; ++fix) {
    Sensor.FixTime = fix;
    red.push_back(Draw().Count(Colour{238, 0, 0}, lamp));
  }
  EXPECT_GT(red[0], 0);
  // The same count at four fixes in a row means that the crossed-out lamp does not blink.
  EXPECT_EQ(red, std::vector(4, red[0]));

  State.LoggerCannotWrite = false;
  std::vector<int> blinking;
  for (int fix = 5; fix <= 6; ++fix) {
    Sensor.FixTime = fix;
    blinking.push_back(Draw().Count(Colour{238, 0, 0}, lamp));
  }
  // Sorting puts the dark fix first, whichever of the two it is.
  std::ranges::sort(blinking);
  EXPECT_EQ(blinking[0], 0);
  // The cross covers part of the lamp, so a lamp without it shows more red.
  EXPECT_GT(blinking[1], red[0]);
}

TEST_F(MapLayers, TheHorizonTiltsAgainstTheBank) {
  Calculated.BankAngle = 60;
  Canvas canvas(Picture);
  DrawHorizon(canvas, Frame());
  // At 60 degrees of bank the horizon has risen 38 pixels on the right at 22 from the centre. So 8
  // above the middle there is ground, and the opposite point on the left is sky, the reverse of
  // level flight.
  EXPECT_EQ(Picture.At({372 + 22, 110 - 8}), (Colour{157, 101, 60}));
  EXPECT_EQ(Picture.At({372 - 22, 110 + 8}), (Colour{160, 160, 255}));
}

}  // namespace
}  // namespace orvane
