#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "support/temp_folder.h"
#include "support/x_server.h"

namespace orvane {
namespace {

constexpr Colour kTitleColour{255, 255, 0};
constexpr Rect kQuestionTitle{122, 122, 518, 146};
constexpr Point kYes{220, 300};
constexpr Point kNo{420, 300};

/// The simulator, running in a real X server.
struct QuitQuestion : testing::Test {
  void SetUp() override { ASSERT_TRUE(server.AwaitRunning(home)); }

  bool IsAsking() const {
    return server.Screenshot().Count(kTitleColour, kQuestionTitle) >
           kQuestionTitle.Width() * kQuestionTitle.Height() / 2;
  }

  bool Ask() {
    server.RequestClose();
    return Eventually([&] { return IsAsking(); });
  }

  /// A dialog ignores answers in its first second, so the answer is given until it counts.
  void ExpectNoToCarryOn(const std::function<void()>& say_no) {
    ASSERT_TRUE(Ask());
    ASSERT_TRUE(Eventually([&] { return say_no(), !IsAsking(); }));
    EXPECT_FALSE(HasLogged(home, "Entering shutdown..."));
  }

  void ExpectOrderlyEnd() {
    EXPECT_EQ(program.AwaitExit(), 0);
    EXPECT_TRUE(HasLogged(home, "Finished shutdown"));
  }

  /// This answer cannot be repeated, since it takes the window away.
  void ExpectYesToShutDown(const std::function<void()>& say_yes) {
    ASSERT_TRUE(Ask());
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    say_yes();
    ExpectOrderlyEnd();
  }

  TempFolder home;
  XServer server;
  ChildProcess program = server.Launch("OrvaneSimulator", {}, home);
};

TEST_F(QuitQuestion, IsAnsweredByMouse) {
  ExpectNoToCarryOn([&] { server.Click(kNo); });
  ExpectYesToShutDown([&] { server.Click(kYes); });
}

TEST_F(QuitQuestion, IsAnsweredByKeys) {
  ExpectNoToCarryOn([&] { server.Press("Down"), server.Press("Return"); });
  ExpectYesToShutDown([&] { server.Press("Return"); });
}

TEST_F(QuitQuestion, IsCutShortByASignalTogetherWithTheDialogBelowIt) {
  constexpr Rect kTopEdge{0, 0, 640, 60};
  ASSERT_TRUE(Eventually([&] {
    server.Press("6");  // the basic settings
    return server.Screenshot().Count(kTitleColour, kTopEdge) > 1000;
  }));
  ASSERT_TRUE(Ask());
  program.Signal(SIGTERM);
  ExpectOrderlyEnd();
}

}  // namespace
}  // namespace orvane
