/*
 * Tests how threads hand work and results to each other, and how key presses and menu ticks are
 * timed. A calculation works on a copy of the flight data and writes it back later, so whatever
 * the pilot or the reach calculation changed in between has to be merged in.
 */
#include <gtest/gtest.h>

#include "support/test_core.h"

namespace orvane {
namespace {

TEST(Trigger, KeepsWhatIsRaisedWhileTheWorkerIsBusy) {
  Trigger trigger;
  trigger.Raise();
  ASSERT_TRUE(trigger.Wait(0));
  ASSERT_TRUE(trigger.Take());

  // Take has cleared the first request, so one raised after it must be seen by the next Wait.
  trigger.Raise();
  EXPECT_TRUE(trigger.Wait(0));
  EXPECT_TRUE(trigger.Take());

  // Wake ends a wait without leaving work: Wait succeeds once, and Take finds nothing.
  trigger.Wake();
  EXPECT_TRUE(trigger.Wait(0));
  EXPECT_FALSE(trigger.Take());
  EXPECT_FALSE(trigger.Wait(0));
}

TEST(FlightData, WriteBackKeepsWhatThePilotChangedMeanwhileAndOnlyThat) {
  TestCore core;
  core.Flight.EditByPilot([](DerivedData& derived) { derived.WindBearing = 270; });
  DerivedData results = core.Flight.CopyForCalculation().Derived;
  EXPECT_EQ(results.WindBearing, 270);
  results.Vario = 2;
  results.WindSpeed = 3;
  results.WindBearing = 90;
  results.LegStartTime = 100;
  // Made after the copy, so WriteBack applies it over the 3 in the results. The bearing of 270 was
  // set before the copy, so the calculated 90 replaces it.
  core.Flight.EditByPilot([](DerivedData& derived) { derived.WindSpeed = 8; });
  // Even back to what the calculation began with.
  core.Flight.EditByPilot([](DerivedData& derived) { derived.AutoMacCready = false; });
  EXPECT_EQ(core.Flight.CopyDerived().WindSpeed, 8) << "shown at once";

  results.AutoMacCready = true;
  core.Flight.WriteBack(results);
  DerivedData after = core.Flight.CopyDerived();
  EXPECT_EQ(after.Vario, 2);
  EXPECT_EQ(after.LegStartTime, 100);
  EXPECT_EQ(after.WindSpeed, 8);
  EXPECT_EQ(after.WindBearing, 90) << "an edit before the copy is not made again";
  EXPECT_FALSE(after.AutoMacCready);
  EXPECT_EQ(results.WindSpeed, 8) << "the calculation goes on with it";

  results.WindSpeed = 4;
  core.Flight.WriteBack(results);
  EXPECT_EQ(core.Flight.CopyDerived().WindSpeed, 4) << "each edit is made once";
}

TEST(FlightData, WriteBackKeepsTheReachPublishedWhileTheCalculationRan) {
  TestCore core;
  DerivedData results = core.Flight.CopyForCalculation().Derived;
  core.Flight.PublishReach({.Outline = {{0, 900, {1, 2}}}, .From = ReachOrigin{{1, 1}, 1000}, .Fields = {4}});
  // The results come back without a reach, yet the published one must survive, both in the shared
  // data and in the results themselves.
  results.Vario = 2;
  results.ReachOutline.clear();
  results.ReachFrom.reset();
  core.Flight.WriteBack(results);

  for (const DerivedData& derived : {core.Flight.CopyDerived(), results}) {
    EXPECT_EQ(derived.ReachOutline.size(), 1u);
    EXPECT_EQ(derived.ReachFrom->Altitude, 1000);
    EXPECT_EQ(derived.ReachedFields, std::vector{4});
  }
  EXPECT_EQ(core.Flight.CopyDerived().Vario, 2);
}

TEST(UserActivity, DebounceCountsFromTheLastAcceptedKey) {
  TestCore core;
  core.Settings.DebounceTimeout = 200;
  EXPECT_TRUE(core.Activity.DebounceKey());
  core.Time.Advance(200);
  // At exactly 200 ms the key is still refused. The refusal does not restart the time, so 1 ms
  // later a key is accepted.
  EXPECT_FALSE(core.Activity.DebounceKey());
  core.Time.Advance(1);
  EXPECT_TRUE(core.Activity.DebounceKey());
}

TEST(UserActivity, MenuExpiresOnce) {
  TestCore core;
  std::vector<int> expiries;
  for (int tick = 0; tick < 100; ++tick) {
    // The menu has already expired by itself on its 33rd tick, number 32. This makes it expire on
    // the current tick, and no other follows.
    if (tick == 60) core.Activity.ExpireMenu();
    if (core.Activity.CountMenuTick()) expiries.push_back(tick);
  }
  EXPECT_EQ(expiries, (std::vector{32, 60}));
}

}  // namespace
}  // namespace orvane
