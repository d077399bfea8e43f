/*
 * Breaks the lock rules on purpose and checks that the program aborts with a message naming the
 * locks, or the lock and the file. The order that passes is flight data, task data, map drawing,
 * serial ports, terrain, and then the objects' private locks. Each violation runs in the child
 * process of a death test, so the locks it takes are never held in the test process itself. The
 * tests mean something only in a build that checks the order, and are skipped in others.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/locks.h"
#include "platform/files.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

#ifdef ORVANE_CHECK_LOCK_ORDER
constexpr bool kChecked = true;
#else
constexpr bool kChecked = false;
#endif

/// The shared locks are taken through `Guard`, which the thread-safety analysis does not follow: these tests break on
/// purpose the rules that it would refuse to compile.
class LockOrder : public testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test bodies from running. Without the checks the expected aborts
    // would not come, and a plain lock taken twice has no defined outcome.
    if (!kChecked) GTEST_SKIP() << "the release build does not check the lock order";
  }

 public:
  // These members are public because the cases reach them through a LockOrder reference, which a
  // test class derived from LockOrder could not do with protected ones.
  Locks locks;
  SharedLock terrain{LockRank::Terrain, SharedLock::Reentry::Plain};
  PrivateMutex trail{"snail trail"};
  PrivateMutex wind{"wind computer"};
  // The 1 places this lock after those of the objects that own such a part: trail and then part
  // passes, part and then trail aborts. The two locks above share one level, so neither may be
  // taken under the other.
  PrivateMutex part{"record file", 1};
};

TEST_F(LockOrder, ALockTakenAgainstTheOrderOrAPlainOneTakenTwiceAbortsNamingBoth) {
  struct Case {
    const char* Name;
    std::function<void(LockOrder&)> Take;
    std::string Message;
  };
  const Case cases[] = {
      {"earlier after later",
       [](LockOrder& t) {
         const Guard task(t.locks.TaskDataLock());
         const Guard flight(t.locks.FlightDataLock());
       },
       "the flight data lock is taken while this thread holds the task data lock"},
      {"plain twice",
       [](LockOrder& t) {
         const Guard frame(t.locks.MapDrawingLock());
         // The map drawing lock is plain, so even the thread that holds it may not take it again,
         // unlike the task data lock.
         const Guard again(t.locks.MapDrawingLock());
       },
       "the map drawing lock is taken while this thread holds the map drawing lock"},
      {"shared after a private lock",
       [](LockOrder& t) {
         const ScopedLock reader(t.terrain);
         // The terrain lock is held as a reader here, and that counts for the order just as a full
         // hold would.
         const Guard ports(t.locks.SerialPortsLock());
       },
       "the serial ports lock is taken while this thread holds the terrain lock"},
      {"shared under an object's own",
       [](LockOrder& t) {
         const ScopedLock trail(t.trail);
         const Guard flight(t.locks.FlightDataLock());
       },
       "the flight data lock is taken while this thread holds the snail trail lock"},
      {"one object's under another's",
       [](LockOrder& t) {
         const ScopedLock trail(t.trail);
         const ScopedLock wind(t.wind);
       },
       "the wind computer lock is taken while this thread holds the snail trail lock"},
      {"an owner's under its part's",
       [](LockOrder& t) {
         const ScopedLock part(t.part);
         const ScopedLock trail(t.trail);
       },
       "the snail trail lock is taken while this thread holds the record file lock"},
      {"re-entrant again, then an earlier one",
       [](LockOrder& t) {
         const Guard task(t.locks.TaskDataLock());
         // This second take is allowed. The abort must come from the flight data lock below, and
         // the repeat must not hide that the task data lock is still held.
         const Guard again(t.locks.TaskDataLock());
         const Guard flight(t.locks.FlightDataLock());
       },
       "the flight data lock is taken while this thread holds the task data lock"},
      {"again after its guard let go out of order",
       [](LockOrder& t) {
         Guard flight(t.locks.FlightDataLock());
         const Guard task(t.locks.TaskDataLock());
         flight.unlock();
         // Having held the lock before gives no right to take it again: the task data lock is
         // still held, and it comes later in the order.
         flight.lock();
       },
       "the flight data lock is taken while this thread holds the task data lock"},
  };
  for (const Case& c : cases) {
    // The second argument is a pattern looked for in what the child prints, so the message may
    // have other text around it.
    EXPECT_DEATH(c.Take(*this), c.Message) << c.Name;
  }
}

TEST_F(LockOrder, FileTouchedUnderTheFlightTaskOrTerrainLockAbortsNamingItAndTheFile) {
  TempFolder folder;
  const std::string path = folder.Write("log", "A\r\n");
  // The file is opened before any lock is taken, so that the case that writes fails on the write
  // and not on the opening.
  auto file = File::Open(path, File::Mode::Append);
  ASSERT_TRUE(file);
  struct Case {
    const char* Name;
    std::function<void()> Work;
    std::string Message;
  };
  const Case cases[] = {
      {"opened under the flight data",
       [&] {
         const Guard flight(locks.FlightDataLock());
         // The result is dropped, since the abort has to come before the file is opened.
         File::Open(path);
       },
       "opening " + path + " while this thread holds the flight data lock"},
      {"written under the task data, taken again",
       [&] {
         const Guard task(locks.TaskDataLock());
         const Guard again(locks.TaskDataLock());
         file->Write("B\r\n");
       },
       "writing " + path + " while this thread holds the task data lock"},
      {"read under the terrain, below another",
       [&] {
         const Guard frame(locks.MapDrawingLock());
         const ScopedLock reader(terrain);
         // Reading a whole file is reported as "opening", the first step that touches the disk.
         // The map drawing lock held below the terrain lock is not named, as it does not forbid
         // file work.
         ReadWholeFile(path);
       },
       "opening " + path + " while this thread holds the terrain lock"},
      {"removed under the flight data, with an object's own",
       [&] {
         const Guard flight(locks.FlightDataLock());
         const ScopedLock trail_lock(trail);
         // The innermost lock here is the trail's, which allows file work, so the check has to
         // look through all the locks held and not just the last one.
         RemoveFile(path);
       },
       "removing " + path + " while this thread holds the flight data lock"},
  };
  for (const Case& c : cases) {
    EXPECT_DEATH(c.Work(), c.Message) << c.Name;
  }

  { const Guard flight(locks.FlightDataLock()); }
  EXPECT_TRUE(file->Write("B\r\n")) << "once the lock is let go";
  // The others guard nothing that a receiver or the calculations wait for.
  const Guard frame(locks.MapDrawingLock());
  const Guard ports(locks.SerialPortsLock());
  const ScopedLock own(trail);
  // The children share the disk with this process, so a write or removal that went ahead before
  // its abort would show here. Just the one "B" written above may have been added.
  EXPECT_EQ(ReadWholeFile(path), "A\r\nB\r\n");
}

TEST_F(LockOrder, LocksTakenInOrderOrReleasedOutOfOrderPass) {
  {
    Guard flight(locks.FlightDataLock());
    const Guard task(locks.TaskDataLock());
    // Taking the task data again never waits, whatever else is held since.
    const Guard frame(locks.MapDrawingLock());
    const Guard task_again(locks.TaskDataLock());
    const Guard ports(locks.SerialPortsLock());
    const ScopedLock reader(terrain);
    const ScopedLock owner(trail);
    const ScopedLock owned(part);
    // The earliest lock is let go first, while the later ones are still held. The remaining guards
    // then release theirs in reverse order, and the record of what is held must come out empty.
    flight.unlock();
  }
  // Nothing is held any more: every lock may be taken, in order.
  const Guard flight(locks.FlightDataLock());
  const Guard frame(locks.MapDrawingLock());
  EXPECT_TRUE(frame.owns_lock());
}

}  // namespace
}  // namespace orvane
