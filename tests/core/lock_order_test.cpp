#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/locks.h"

namespace orvane {
namespace {

#ifdef ORVANE_CHECK_LOCK_ORDER
constexpr bool kChecked = true;
#else
constexpr bool kChecked = false;
#endif

class LockOrder : public testing::Test {
 protected:
  void SetUp() override {
    if (!kChecked) GTEST_SKIP() << "the release build does not check the lock order";
  }

  Locks locks;
  SharedLock terrain{LockRank::Terrain, SharedLock::Reentry::Plain};
};

TEST_F(LockOrder, ALockTakenAgainstTheOrderOrAPlainOneTakenTwiceAbortsNamingBoth) {
  struct Case {
    const char* Name;
    std::function<void(Locks&, SharedLock&)> Take;
    std::string Message;
  };
  const Case cases[] = {
      {"earlier after later",
       [](Locks& l, SharedLock&) {
         const Guard task = l.AcquireTaskData();
         const Guard flight = l.AcquireFlightData();
       },
       "the flight data lock is taken while this thread holds the task data lock"},
      {"plain twice",
       [](Locks& l, SharedLock&) {
         const Guard frame = l.AcquireMapDrawing();
         const Guard again = l.AcquireMapDrawing();
       },
       "the map drawing lock is taken while this thread holds the map drawing lock"},
      {"shared after a private lock",
       [](Locks& l, SharedLock& terrain) {
         const std::lock_guard reader(terrain);
         const Guard ports = l.AcquireCommLock();
       },
       "the serial ports lock is taken while this thread holds the terrain lock"},
      {"re-entrant again, then an earlier one",
       [](Locks& l, SharedLock&) {
         const Guard task = l.AcquireTaskData();
         const Guard again = l.AcquireTaskData();
         const Guard flight = l.AcquireFlightData();
       },
       "the flight data lock is taken while this thread holds the task data lock"},
      {"again after its guard let go out of order",
       [](Locks& l, SharedLock&) {
         Guard flight = l.AcquireFlightData();
         const Guard task = l.AcquireTaskData();
         flight.unlock();
         flight.lock();
       },
       "the flight data lock is taken while this thread holds the task data lock"},
  };
  for (const Case& c : cases) {
    EXPECT_DEATH(c.Take(locks, terrain), c.Message) << c.Name;
  }
}

TEST_F(LockOrder, LocksTakenInOrderOrReleasedOutOfOrderPass) {
  {
    Guard flight = locks.AcquireFlightData();
    const Guard task = locks.AcquireTaskData();
    // Taking the task data again never waits, whatever else is held since.
    const Guard frame = locks.AcquireMapDrawing();
    const Guard task_again = locks.AcquireTaskData();
    const Guard ports = locks.AcquireCommLock();
    const std::lock_guard reader(terrain);
    flight.unlock();
  }
  // Nothing is held any more: every lock may be taken, in order.
  const Guard flight = locks.AcquireFlightData();
  const Guard frame = locks.AcquireMapDrawing();
  EXPECT_TRUE(frame.owns_lock());
}

}  // namespace
}  // namespace orvane
