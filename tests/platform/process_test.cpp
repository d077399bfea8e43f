/*
 * Checks the single-instance lock, the starting of programs and the loading of shared libraries
 * against the real system. A refused lock leaves a request that the holder picks up once.
 */
#include "platform/process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>

#include "platform/files.h"
#include "platform/instance_lock.h"
#include "platform/library.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

TEST(InstanceLock, ASecondStartIsRefusedAndRaisesTheFirst) {
  TempFolder folder;
  InstanceLock first(folder.Path("orvane/lock"));
  ASSERT_TRUE(first.Acquire());
  EXPECT_FALSE(first.TakeRaiseRequest());

  for (int start = 0; start < 2; ++start) {
    // This attempt comes from the same process, so a lock that belongs to the process as a whole
    // would not refuse it.
    EXPECT_FALSE(InstanceLock(folder.Path("orvane/lock")).Acquire());
    EXPECT_TRUE(first.TakeRaiseRequest());
    EXPECT_FALSE(first.TakeRaiseRequest());
  }
}

TEST(InstanceLockDeathTest, AKilledInstanceLeavesNothingStale) {
  TempFolder folder;
  const std::string path = folder.Path("lock");
  const auto run_and_die = [&] {
    InstanceLock lock(path);
    // The kill comes only once the lock is held and a raise request is waiting, and no destructor
    // runs. The next start must get the lock and not see that old request.
    if (lock.Acquire() && !InstanceLock(path).Acquire()) raise(SIGKILL);
  };
  EXPECT_EXIT(run_and_die(), testing::KilledBySignal(SIGKILL), "");

  InstanceLock next(path);
  EXPECT_TRUE(next.Acquire());
  EXPECT_FALSE(next.TakeRaiseRequest());
}

TEST(RunProgram, WaitsForTheProgramAndUsesNoShell) {
  TempFolder folder;
  const std::string script = folder.Write("my script", "#!/bin/sh\nexit 7\n");
  chmod(script.c_str(), 0700);
  EXPECT_EQ(RunProgram(script), 7);

  // The whole text is taken as the name of one program, which does not exist, so nothing runs.
  EXPECT_EQ(RunProgram("true; touch " + folder.Path("injected")), std::nullopt);
  EXPECT_FALSE(FileExists(folder.Path("injected")));
}

TEST(Library, FindsFunctionsAlsoUnderAForeignFileName) {
  const auto zlib = Library::Load("z.dll");
  ASSERT_TRUE(zlib);
  auto* version = zlib->Find<const char*()>("zlibVersion");
  ASSERT_TRUE(version);
  EXPECT_EQ(version()[0], '1');
  EXPECT_FALSE(zlib->Find<void()>("NoSuchFunction"));
  EXPECT_FALSE(Library::Load("no-such-library.dll"));
  EXPECT_FALSE(Library::Load(""));
}

}  // namespace
}  // namespace orvane
