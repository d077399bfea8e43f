#include <gtest/gtest.h>

#include "support/test_core.h"

namespace orvane {
namespace {

TEST(Trigger, KeepsWhatIsRaisedWhileTheWorkerIsBusy) {
  Trigger trigger;
  trigger.Raise();
  ASSERT_TRUE(trigger.Wait(0));
  ASSERT_TRUE(trigger.Take());

  trigger.Raise();
  EXPECT_TRUE(trigger.Wait(0));
  EXPECT_TRUE(trigger.Take());

  trigger.Wake();
  EXPECT_TRUE(trigger.Wait(0));
  EXPECT_FALSE(trigger.Take());
  EXPECT_FALSE(trigger.Wait(0));
}

TEST(FlightData, WriteBackKeepsWhatThePilotChangedMeanwhile) {
  TestCore core;
  const DerivedData before = core.Flight.CopyDerived();
  DerivedData results = before;
  results.Vario = 2;
  results.WindSpeed = 3;
  results.WindBearing = 90;
  results.LegStartTime = 100;
  {
    const auto shared = core.Flight.Lock();
    shared.Derived.WindSpeed = 8;
    shared.Derived.AutoMacCready = true;
    shared.Derived.TaskStartTime = 50;
  }

  core.Flight.WriteBack(before, results);

  const DerivedData after = core.Flight.CopyDerived();
  EXPECT_EQ(after.Vario, 2);
  EXPECT_EQ(after.LegStartTime, 100);
  EXPECT_EQ(after.WindSpeed, 8);
  EXPECT_EQ(after.WindBearing, 0);
  EXPECT_TRUE(after.AutoMacCready);
  EXPECT_EQ(after.TaskStartTime, 50);
}

TEST(UserActivity, DebounceCountsFromTheLastAcceptedKey) {
  TestCore core;
  core.Settings.DebounceTimeout = 200;
  EXPECT_TRUE(core.Activity.DebounceKey());
  core.Time.Advance(200);
  EXPECT_FALSE(core.Activity.DebounceKey());
  core.Time.Advance(1);
  EXPECT_TRUE(core.Activity.DebounceKey());
}

TEST(UserActivity, MenuExpiresOnce) {
  TestCore core;
  std::vector<int> expiries;
  for (int tick = 0; tick < 100; ++tick) {
    if (tick == 60) core.Activity.ExpireMenu();
    if (core.Activity.CountMenuTick()) expiries.push_back(tick);
  }
  EXPECT_EQ(expiries, (std::vector{32, 60}));
}

}  // namespace
}  // namespace orvane
