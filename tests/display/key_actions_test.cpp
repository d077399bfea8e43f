/*
 * Presses keys on the info boxes' actions and checks what becomes of the flight data, the settings
 * and the vario. The fixture builds one action object on its own parts; a test sets flight data
 * under a lock, lets the lock go, presses keys and reads the result back. Presses build on one
 * another, so the expected values hold only for the order given.
 */
#include "display/infoboxes/key_actions.h"

#include <gtest/gtest.h>

#include <future>

#include "display/infoboxes/info_box_hooks.h"
#include "support/test_instruments.h"

namespace orvane {
namespace {

using enum InfoKey;

struct KeyActions : testing::Test, TestInstruments {
  KeyActions() : TestInstruments("CAI 302") { Units.Choose(kMetricUnits); }

  InfoBoxKeyActions ActionsIn(const RunState& state) {
    return {Settings,
            Units,
            state,
            Flight,
            Conditions,
            Messages,
            Glide.Task,
            Glide.Wind,
            Glide.Temperature,
            Instruments.Devices,
            Hooks};
  }

  InfoBoxHooks Hooks;
  const RunState InFlight{Edition::Flight};
  // Members are initialised in the order of their declaration, so Hooks and InFlight must stay
  // above this line, which uses both.
  InfoBoxKeyActions Actions = ActionsIn(InFlight);
};

TEST_F(KeyActions, MacCreadyStaysWithinItsLimitsAndReachesTheVario) {
  UnitA.IgnoreTheRest();
  Conditions.MacCready = 4.95;
  for (int press = 0; press < 2; ++press) Actions.AdjustMacCready(Up);
  EXPECT_EQ(Conditions.MacCready, 5);
  EXPECT_NE(UnitA.TakeHeard().find("!g,m97"), std::string::npos);

  // Fifty presses get from 5 to 0 only if a press takes off at least a tenth; the one after them
  // shows that the value stops there.
  for (int press = 0; press < 50; ++press) Actions.AdjustMacCready(Down);
  EXPECT_EQ(Conditions.MacCready, 0);
  Actions.AdjustMacCready(Down);
  EXPECT_EQ(Conditions.MacCready, 0);

  for (const auto& [key, automatic] :
       {std::pair{Enter, true}, {Right, true}, {Enter, false}, {Left, false}, {Right, true}, {Left, false}}) {
    Actions.AdjustMacCready(key);
    EXPECT_EQ(Derived().AutoMacCready, automatic);
  }
}

TEST_F(KeyActions, WindStepsInThePilotsUnitAndTurnsThroughNorthAndIsSaved) {
  {
    auto flight = Flight.Lock();
    flight.Derived().WindBearing = 357;
  }
  Actions.AdjustWind(Down);
  // A press adds 1 km/h, so 18 make 5 m/s; the Down before them leaves the calm at 0. Right then
  // turns 357 by 5 degrees, through north, to 2.
  for (int press = 0; press < 18; ++press) Actions.AdjustWind(Up);
  Actions.AdjustWind(Right);
  EXPECT_NEAR(Derived().WindSpeed, 5, 1e-9);
  EXPECT_EQ(Derived().WindBearing, 2);

  Actions.StepWindDirection(Down);
  Actions.StepWindDirection(Left);
  Actions.AdjustWind(Left);
  Actions.AdjustWind(Enter);
  EXPECT_EQ(Settings.WindSpeed.StoredNumber(), 5);
  EXPECT_EQ(Settings.WindBearing.StoredNumber(), 352);
}

TEST_F(KeyActions, OnlyTheRightKeyGoesFromTheFinishToTheStart) {
  SetTask({AddWaypoint("A", {45, 6}), AddWaypoint("B", {45, 7}), AddWaypoint("C", {46, 7})});
  for (const auto& [key, point] : {std::pair{Up, 1}, {Right, 2}, {Up, 2}, {Down, 1}, {Up, 2}, {Right, 0}, {Left, 0}}) {
    Actions.StepActiveWaypoint(key);
    {
      const auto task_data = Glide.Task.Lock();
      EXPECT_EQ(task_data.State().ActiveTaskPoint, point);
    }
  }
}

TEST_F(KeyActions, WaypointDetailsOpenWhileTheCalculationsCanGoOn) {
  std::vector<std::optional<int>> opened;
  Hooks.PopupWaypointDetails = [&] {
    opened.push_back(Glide.Task.SelectedWaypoint);
    // Another thread runs a calculation while the hook waits for it. If the action still held a
    // lock that Fly needs, neither would go on and the test would hang.
    std::async(std::launch::async, [&] { Fly(SensorData{.FixTime = 1}); }).wait();
  };
  Actions.StepActiveWaypoint(Enter);
  EXPECT_TRUE(opened.empty());

  AddWaypoint("A", {45, 6});
  SetTask({AddWaypoint("B", {45, 7})});
  Actions.StepActiveWaypoint(Enter);
  EXPECT_EQ(opened, std::vector<std::optional<int>>{1});
}

TEST_F(KeyActions, AccelerometerIsZeroedToThePresentLoad) {
  {
    auto flight = Flight.Lock();
    flight.Sensor().LoadFactor = 1.058;
  }
  Actions.ZeroAccelerometer(Up);
  Actions.ZeroAccelerometer(Enter);
  EXPECT_NEAR(Settings.AccelerometerZero, 105.8, 1e-9);
  // The setting itself holds 105.8, but its stored form is a whole number, cut off and not rounded
  // to 106.
  EXPECT_EQ(Settings.AccelerometerZero.StoredNumber(), 105);

  {
    auto flight = Flight.Lock();
    flight.Sensor().LoadFactor.reset();
  }
  Actions.ZeroAccelerometer(Enter);
  EXPECT_EQ(Settings.AccelerometerZero, 100);
}

TEST_F(KeyActions, OnlyTheSimulatorsGliderCanBeSteered) {
  const auto steer = [](InfoBoxKeyActions actions) {
    for (const InfoKey key : {Down, Up, Up, Left}) actions.AdjustSimulatedAltitude(key);
    for (const InfoKey key : {Down, Up, Left, Enter}) actions.AdjustSimulatedSpeed(key);
    actions.AdjustSimulatedTrack(Down);
  };
  steer(Actions);
  EXPECT_EQ(Sensor().GpsAltitude + Sensor().GroundSpeed + Sensor().GroundTrack, 0);

  const RunState simulator(Edition::Simulator);
  steer(ActionsIn(simulator));
  // Down at 0 stays at 0, so two Ups give 200 m. One Up of speed is 10 km/h, and the track goes
  // back 15 degrees through north to 345.
  EXPECT_EQ(Sensor().GpsAltitude, 200);
  EXPECT_NEAR(Sensor().GroundSpeed, 10 / 3.6, 1e-9);
  EXPECT_EQ(Sensor().GroundTrack, 345);
}

}  // namespace
}  // namespace orvane
