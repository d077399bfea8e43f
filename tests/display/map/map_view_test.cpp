/*
 * Checks the moving map by changing sensor, task and settings data directly and reading back
 * scales, projected pixels, messages and hook calls. The fixtures share one map and view. A test
 * sets its data first, then draws a frame, and only then reads the projection, because a gesture
 * or a pixel position depends on the last frame. At takes kilometres east and north of a fixed
 * origin, and at the usual scale of 5 a kilometre takes 12 pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "maps/raster_files.h"
#include "support/test_moving_map.h"
#include "support/test_program.h"

namespace orvane {
namespace {

TEST(MapZoom, KeepsWithinItsLimitsAndStepsAlongTheList) {
  constexpr ScaleLimits kLimits{MapZoom::kLowestScale, 639};
  MapZoom stepless;
  EXPECT_EQ(stepless.LimitMapScale(500, kLimits), 160);
  EXPECT_EQ(stepless.LimitMapScale(0.01, kLimits), 0.05);
  EXPECT_EQ(stepless.LimitMapScale(NAN, kLimits), 5);
  // Without a list the steps are factors on the scale of 5: step 2 halves it to 2.5, and step -4
  // multiplies it by the root of two, 7.07.
  EXPECT_EQ(stepless.Stepped(2, 639), 2.5);
  EXPECT_NEAR(stepless.Stepped(-4, 639), 7.07, 0.001);

  MapZoom zoom(TestCore().Settings.LoadScaleList());
  const auto across_after = [&](int step) {
    zoom.Request(zoom.Stepped(step, 639), kLimits);
    // Turns the scale into the kilometres across 639 pixels, at 30 pixels to the scale.
    return zoom.Requested() * 639 / 30;
  };
  // Each step starts from the result of the one before, so the order matters. From 125, step -2
  // passes 150 and lands on 175; step 3 changes nothing.
  const std::pair<int, double> kSteps[] = {{0, 100}, {-4, 125}, {-2, 175}, {1, 150}, {3, 150}, {4, 125}};
  for (const auto& [step, across] : kSteps) EXPECT_NEAR(across_after(step), across, 1e-9) << step;
  // Thirty steps reach the small end of the list, where one more must stay at 1.
  for (int i = 0; i < 30; ++i) across_after(1);
  EXPECT_NEAR(across_after(1), 1, 1e-9);
}

struct MapViewTest : testing::Test, TestMovingMap {
  void SetDisplayMode(FlightDisplay mode) {
    State.DisplayMode = mode;
    View.SwitchZoomForFlightMode();
  }
  // Draws before reading, because auto zoom and mode changes show in the scale only once a frame
  // has worked them out.
  double NextScale() {
    Draw();
    return View.MapScale();
  }
};

TEST_F(MapViewTest, ThirtyReferencePixelsSpanTheScale) {
  View.SetMapScale(2);
  Draw();
  EXPECT_EQ(PixelOf(At(0, 2)), PixelOf(At(0, 0)) - (Point{0, 60}));
  // A scale of 2 puts 2,000 m on 60 screen pixels, so 640 pixels span about 21,333 m.
  EXPECT_NEAR(View.MapScreenExtent(), 640 * 2000 / 60.0, 0.01);

  // Clears the request left by the first call, so that a raised trigger could only come from
  // setting the same scale again.
  Triggers.MapDirty.Take();
  View.SetMapScale(2);
  EXPECT_FALSE(Triggers.MapDirty.IsRaised());
}

TEST_F(MapViewTest, EachOrientationTurnsAndPlacesTheMap) {
  using enum MapOrientation;
  // Gives the expected display angle for each setting: 70 is the ground track, 200 the waypoint
  // bearing and 0 north up.
  const struct {
    MapOrientation Setting;
    double Cruise, Circling;
  } kCases[] = {
      {TrackUp, 70, 70}, {NorthUp, 0, 0}, {NorthCircling, 70, 0}, {TargetCircling, 70, 200}, {NorthTrack, 0, 70}};
  Sensor.GroundTrack = 70;
  Calculated.WaypointBearing = 200;
  for (const auto& [setting, cruise, circling] : kCases) {
    for (const auto& [mode, angle] : {std::pair{FlightDisplay::Cruise, cruise}, {FlightDisplay::Climb, circling}}) {
      Settings.DisplayUp = setting;
      State.DisplayMode = mode;
      Draw();
      EXPECT_EQ(View.Projection().DisplayAngle(), angle);
      // With the track up the glider sits at 384, four fifths of the 480 pixels down, which leaves
      // more room ahead. At other angles it stays at half height.
      EXPECT_EQ(PixelOf(At(0, 0)), (Point{205, angle == 70 ? 384 : 240}));
    }
  }
}

TEST_F(MapViewTest, CentresOnAThermalWhileTheGliderStaysInView) {
  Settings.ThermalLocator = LiftCentre::Pan;
  Calculated.Circling = true;
  Calculated.ThermalEstimateW = 1;
  View.SetMapScale(0.25);
  // At a scale of 0.25 the first thermal is 120 pixels from the glider and becomes the centre. The
  // second, at 144 pixels, is too far, so the map returns to the glider.
  for (const auto& [thermal, centre] : {std::pair{At(0.5, 0), At(0.5, 0)}, {At(0.6, 0), At(0, 0)}}) {
    Calculated.ThermalEstimatePosition = thermal;
    Draw();
    EXPECT_EQ(View.PanLocation(), centre);
  }
}

TEST_F(MapViewTest, CircleZoomRemembersAScaleForEachMode) {
  Settings.CircleZoom = true;
  SetDisplayMode(FlightDisplay::Climb);
  EXPECT_EQ(NextScale(), 0.25);
  View.SetMapScale(0.4);
  // No frame comes between these, as when the settings dialog is open.
  SetDisplayMode(FlightDisplay::Cruise);
  // The switch itself has to store 0.4 for climbing and bring it back, without help from a frame.
  SetDisplayMode(FlightDisplay::Climb);
  EXPECT_EQ(NextScale(), 0.4);
  SetDisplayMode(FlightDisplay::FinalGlide);
  EXPECT_EQ(NextScale(), 5);
}

TEST_F(MapViewTest, AutoZoomClosesInOnTheWaypointAndStartsAfreshAtTheNext) {
  LayOut({At(0, 20), At(0, 60)});
  View.SetAutoZoom(AutoZoomRequest::On);
  // The scale is four tenths of the distance: 20 km gives 8 and 10 km gives 4. Back at 15 km it
  // would be 6, but it stays at 4, as it only closes in. At 0.1 km it stops at 0.44 instead of
  // 0.04.
  const std::pair<double, double> kApproach[] = {{0, 8}, {10, 4}, {5, 4}, {19.9, 0.44}};
  for (const auto& [north, scale] : kApproach) {
    Sensor.FixPosition = At(0, north);
    EXPECT_NEAR(NextScale(), scale, 0.001) << north;
  }

  View.SetAutoZoom(AutoZoomRequest::Toggle);
  {
    // The braces release the task lock before the next frame is drawn.
    auto task_data = Task.Lock();
    task_data.State().ActiveTaskPoint = 1;
  }
  Draw();
  // With auto zoom toggled off, the new point 40.1 km away does not give 16.04; the scale is 5
  // again.
  EXPECT_EQ(NextScale(), 5);
}

TEST_F(MapViewTest, PanMovesByQuartersAndGivesFullScreenBack) {
  std::vector<std::string> modes;
  std::vector<bool> full_screen;
  Map.Hooks.SetInputMode = [&](std::string_view mode) { modes.emplace_back(mode); };
  Map.Hooks.ApplyFullScreen = [&](bool on) { full_screen.push_back(on); };
  Settings.DisplayUp = MapOrientation::TrackUp;
  Sensor.GroundTrack = 130;

  // Outside pan mode this must do nothing, which the centred glider below proves.
  View.MovePanLocation(1, 0);
  View.SetPanMode(PanRequest::ToggleWithFullScreen);
  Draw();
  EXPECT_EQ(PixelOf(At(0, 0)), (Point{320, 240}));
  View.MovePanLocation(1, -1);
  Draw();
  // One step is a quarter of the screen, 160 by 120 pixels, in screen directions whatever the
  // track.
  EXPECT_EQ(PixelOf(At(0, 0)), (Point{480, 120}));

  // Auto zoom ends pan mode, which also gives back the input mode and the full screen.
  View.SetAutoZoom(AutoZoomRequest::On);
  Draw();
  EXPECT_EQ(View.PanLocation(), At(0, 0));
  EXPECT_EQ(modes, (std::vector<std::string>{"pan", "default"}));
  EXPECT_EQ(full_screen, (std::vector{true, false}));

  // Full screen was on before panning, so leaving pan mode must not take it away.
  View.EnterFullScreen();
  View.SetPanMode(PanRequest::ToggleWithFullScreen);
  View.SetPanMode(PanRequest::ToggleWithFullScreen);
  EXPECT_TRUE(View.IsFullScreen());
}

TEST_F(MapViewTest, TargetPanShowsEachAreaAndThenTheViewFromBefore) {
  LayOut({At(0, 5), At(30, 30), At(60, 0)});
  {
    auto task_data = Task.Lock();
    task_data.State().AatEnabled = true;
    task_data.State().TaskPoints[1].AatCircleRadius = 6000;
  }
  Settings.StartRadius = 500;

  // Point 0 is refused as a target but still shown, its radius of 500 m giving a scale of 0.5.
  EXPECT_FALSE(View.SetTargetPan(true, 0));
  EXPECT_DOUBLE_EQ(NextScale(), 0.5);
  View.SetTargetPan(true, 1);
  // The task has three points, so index 7 is ignored and the view stays on point 1, where 6,000 m
  // give a scale of 3.
  View.SetTargetPan(true, 7);
  EXPECT_DOUBLE_EQ(NextScale(), 3);
  EXPECT_EQ(View.PanLocation(), At(30, 30));

  View.SetTargetPan(false, 0);
  EXPECT_EQ(NextScale(), 5);
  EXPECT_FALSE(View.IsPanMode());
  EXPECT_EQ(View.PanLocation(), At(0, 0));
}

TEST_F(MapViewTest, CyclesThroughTopologyAndTerrain) {
  // Each cycle goes on from the state before, so the order of this list is part of the test.
  for (const std::string_view state : {"ON / OFF", "OFF / ON", "ON / ON", "OFF / OFF"}) {
    View.SetTerrainTopologyDisplay(GroundRequest::Cycle);
    Map.Queries.ShowTerrainTopologyDisplay();
    EXPECT_TRUE(TakeMessages().back().ends_with(state));
  }
}

TEST_F(MapViewTest, TheBackgroundWaitsItsTurnButTheOverlaysDoNot) {
  constexpr Colour kRed{255, 0, 0};
  LayOut({At(0, 50)});
  Draw();
  Sensor.FixPosition = At(1, 0);
  Calculated.TaskAltitudeDifference = -300;

  // At 800 ms the background still shows the old position, while the red overlay already follows
  // the new altitude difference. One millisecond more lets the background move.
  Time.Sleep(800);
  Step();
  EXPECT_EQ(View.Projection().PanLocation(), At(0, 0));
  EXPECT_EQ(User.Screenshot().At({18, 280}), kRed);
  Time.Sleep(1);
  Step();
  EXPECT_EQ(View.Projection().PanLocation(), At(1, 0));

  SetDrawingEnabled(*this, false);
  Sensor.FixPosition = At(2, 0);
  Draw();
  EXPECT_EQ(View.Projection().PanLocation(), At(1, 0));
}

TEST_F(MapViewTest, ATerrainIsDrawnAsSoonAsItsScanHasFoundIt) {
  Settings.DrawTerrain = true;
  Calculated.TerrainValid = true;
  // A plateau of 1,500 m round the glider, of 16 tiles, that came without its overview.
  const RasterData plateau = SampleRaster({19.5, -0.5, 20.5, 0.5}, 1.0 / 256, [](GeoPoint) { return 1500; });
  Geo.Terrain.SetRaster(
      CreateTerrainRaster(WriteData("plateau.jp2", EncodeJp2(plateau, {.TileSide = 64})), {}, {}, true));
  const Bitmap unknown = Draw();
  // Clears earlier requests, so that the one expected below comes from the scan.
  Triggers.MapDirty.Take();
  while (!Geo.Terrain.IsTerrainKnown()) ASSERT_TRUE(Geo.Terrain.ScanStep());
  EXPECT_TRUE(Triggers.MapDirty.Take()) << "a frame is asked for";

  // The next frame, which no change of the view has forced, shows the relief.
  Step();
  const Bitmap found = User.Screenshot();
  EXPECT_TRUE(found != unknown);
  EXPECT_TRUE(found == Draw()) << "as a frame drawn anew";
}

struct MapGestures : MapViewTest {
  MapGestures() {
    // The selection must be set before this hook runs, since its value is read here.
    Map.Hooks.PopupWaypointDetails = [this] { Opened.push_back(*Task.SelectedWaypoint.Get()); };
    Map.Hooks.OpenMenu = [this] { ++Menus; };
  }

  std::vector<int> Opened;
  int Menus = 0;
};

TEST_F(MapGestures, ATapOpensTheNearestWaypointThatIsShown) {
  AddWaypoint("Far", At(-9, 0));
  const int near = AddWaypoint("Near", At(6, 6));
  AddWaypoint({.Zoom = 30, .Position = At(7, 6)});
  Draw();

  // The waypoint exactly here is not shown, so Near, 12 pixels away, opens. The second tap is 36
  // pixels from Near and opens nothing.
  User.Tap(PixelOf(At(7, 6)), 300);
  User.Tap(PixelOf(At(6, 9)), 300);
  EXPECT_EQ(Opened, std::vector{near});
}

TEST_F(MapGestures, ALongPressNamesTheAirspacesThatAreDrawnThere) {
  AddAirspace("Range", AirspaceClass::Danger, AirspaceCircle{At(0, 0), 4000});
  AddAirspace("Hidden", AirspaceClass::Wave, AirspaceCircle{At(0, 0), 4000});
  AddAirspace("Zone", AirspaceClass::Ctr, AirspaceArea{{At(-1, -1), At(9, -1), At(0, 9)}});
  AddAirspace("Elsewhere", AirspaceClass::Ctr, AirspaceCircle{At(-8, 0), 4000});
  Settings.AirspaceClasses[static_cast<int>(AirspaceClass::Wave)].AirspaceMode = 0;
  AddWaypoint("Here", At(1, 1));
  Draw();

  // A press of 1,000 ms asks for airspaces, so the waypoint at the same spot stays closed.
  // Elsewhere is 9 km away with a radius of 4 km, and Hidden has its display mode at 0.
  User.Tap(PixelOf(At(1, 1)), 1000);
  const auto messages = TakeMessages();
  ASSERT_EQ(messages.size(), 2);
  EXPECT_NE(messages[0].find("Range"), std::string::npos);
  EXPECT_NE(messages[1].find("Zone"), std::string::npos);
  EXPECT_TRUE(Opened.empty());
}

TEST_F(MapGestures, InPanModeTheMapFollowsALongDragAndADoubleTapOnlyOpensTheMenu) {
  View.SetPanMode(PanRequest::On);
  Draw();
  // A drag of 145 pixels is too short to move the map; 146 pixels move it by the full length, from
  // 240 to 386.
  User.Drag({100, 100}, {100, 245});
  Draw();
  EXPECT_EQ(PixelOf(At(0, 0)), (Point{205, 240}));
  User.Drag({100, 100}, {100, 246});
  Draw();
  EXPECT_EQ(PixelOf(At(0, 0)), (Point{205, 386}));

  User.DoubleTap({100, 100});
  Draw();
  EXPECT_EQ(Menus, 1);
  EXPECT_EQ(PixelOf(At(0, 0)), (Point{205, 386}));
}

TEST_F(MapGestures, ATapOnlyTakesTheFocusFromAnInfoBox) {
  AddWaypoint("Here", At(0, 0));
  State.InfoBoxHasFocus = true;
  Map.Hooks.DefocusInfoBox = [this] { State.InfoBoxHasFocus = false; };
  // The tap is spent on the focus, although a waypoint lies right under it.
  User.Tap(PixelOf(At(0, 0)));
  EXPECT_FALSE(State.InfoBoxHasFocus);
  EXPECT_TRUE(Opened.empty());
}

TEST_F(MapViewTest, DrawsOnItsOwnThreadWhileTheViewAndTheTaskChange) {
  Settings.CircleZoom = true;
  LayOut({At(0, 5), At(8, 8), At(9, 0)});
  {
    // Draws on a second thread until the closing brace, so the final Draw no longer competes with
    // it.
    const Worker drawing(
        Triggers.MapDirty, [this] { Map.Drawing.Step(); }, Worker::Mode::OwnThread);
    for (int i = 0; i < 40; ++i) {
      User.Run([&] {
        View.StepZoom(i % 2 ? 1 : -1);
        View.SetPanMode(PanRequest::ToggleWithFullScreen);
        // The last round, i = 39, turns target pan off, since 39 % 4 is 3. With an even number of
        // toggles the view must end at the glider without full screen.
        View.SetTargetPan(i % 4 == 1, 1);
        const auto task_data = Task.Lock();
        Task.ReplaceActiveTaskWaypoint(AddWaypoint("New", At(i, 1), 0, kAirportFlag));
      });
      SetDisplayMode(i % 2 ? FlightDisplay::Cruise : FlightDisplay::Climb);
      User.Screenshot();
    }
  }
  Draw();
  EXPECT_EQ(View.Projection().MapArea(), Layout.MapRect);
  EXPECT_EQ(View.PanLocation(), At(0, 0));
}

TEST(SimulatorMap, ADragSetsTheTrackAndTheSpeed) {
  TestProgram program(Edition::Simulator, {"-small"});
  program.WriteProfile("DisplayUp=1");
  program.Start();
  const struct {
    // Three pixels make one unit of speed: 150 give 50 and 90 give 30, while 309 stop at 100. The
    // third drag, 30 pixels down, is too short and leaves track and speed as they were.
    Point To;
    double Track, Speed;
  } kDrags[] = {{{160, 200}, 90, 50}, {{10, 110}, 0, 30}, {{10, 230}, 0, 30}, {{319, 200}, 90, 100}};
  for (const auto& [to, track, speed] : kDrags) {
    program.User().Drag({10, 200}, to);
    const SensorData sensor = program->Core.Flight.CopySensor();
    // Wrapping lets a track of 359.8 count as 0.2 away from 0.
    EXPECT_NEAR(WrapAngle180(sensor.GroundTrack - track), 0, 0.5);
    EXPECT_EQ(sensor.GroundSpeed, speed);
  }
}

}  // namespace
}  // namespace orvane
