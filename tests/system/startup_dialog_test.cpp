/*
 * With two profiles in the data folder the real simulator stops at a dialog, recognised by the
 * colour of its title bar, before it loads a language file, and AwaitRunning then sees it through
 * to the running state.
 */
#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "support/x_server.h"

namespace orvane {
namespace {

TEST(RealProgram, WaitsAtTheChoiceOfProfilesAndThenStarts) {
  TempFolder home;
  for (const char* name : {"club", "own"}) home.Write("Documents/OrvaneData/" + std::string(name) + ".prf", "");
  XServer server;
  const ChildProcess program = server.Launch("OrvaneSimulator", {}, home);
  server.AwaitWindow();

  constexpr Colour kTitleColour{255, 255, 0};
  ASSERT_TRUE(Eventually([&] { return server.Screenshot().At({630, 10}) == kTitleColour; }));
  EXPECT_FALSE(HasLogged(home, "Loading language file"));
  EXPECT_TRUE(server.AwaitRunning(home));
}

}  // namespace
}  // namespace orvane
