/*
 * Tests the system's screen and sound against real SDL drivers. The screen opens in an X server,
 * where pixels are read back and input is injected; the sound goes to SDL's disk driver, which
 * writes to a file what a device would play. Environment variables choose the drivers, so they
 * have to be set before the screen or the sound is made.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <thread>

#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/resources.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "support/temp_folder.h"
#include "support/x_server.h"
#include "ui/controls/widgets.h"

namespace orvane {
namespace {

/// Sets a variable, or removes it, for one test.
class Variable {
 public:
  // Copies the old value before changing it, because setenv may invalidate the pointer from
  // getenv. A variable that was not set leaves before_ empty, and the destructor then removes it
  // again.
  Variable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* before = getenv(name)) before_ = before;
    Set(value);
  }
  ~Variable() { Set(before_); }

 private:
  void Set(const std::optional<std::string>& value) { value ? setenv(name_, value->c_str(), 1) : unsetenv(name_); }

  // A bare pointer, so the name has to outlive this object, as a string literal does.
  const char* name_;
  std::optional<std::string> before_;
};

// Writes the input it gets into one string in order of arrival, so a single comparison checks both
// the events and their sequence.
class InputLog : public PictureWindow {
 public:
  using PictureWindow::PictureWindow;

  std::string Text;

 private:
  bool OnKeyUp(KeyCode key) override { return Note(fmt::format("key {}", key)); }
  bool OnChar(std::string_view text) override { return Note(fmt::format("'{}'", text)); }
  void OnMouseDown(Point point) override { Note(fmt::format("press {} {}", point.X, point.Y)); }
  void OnDoubleClick(Point) override { Note("double"); }

  bool Note(const std::string& what) {
    Text += what + ", ";
    return true;
  }
};

class SystemScreen : public testing::Test {
 protected:
  // Serves the desktop on the test's own thread between polls, as no Run loop is going here to do
  // it.
  bool ServeUntil(const std::function<bool()>& condition) {
    return Eventually([&] {
      desktop.ServePending();
      return condition();
    });
  }

  // The order of these members matters: the server has to exist before its name is used, the
  // variables have to be set before MakeSystemScreen, and the desktop, which refers to screen and
  // clock, is destroyed before them.
  XServer server;
  Variable display{"DISPLAY", server.Name()};
  Variable driver{"SDL_VIDEODRIVER", "x11"};
  Variable bus{"DBUS_SESSION_BUS_ADDRESS", "disabled:"};
  SystemClock clock;
  std::unique_ptr<Screen> screen = MakeSystemScreen();
  Desktop desktop{*screen, clock, {320, 240}};
};

TEST_F(SystemScreen, ShowsACentredWindowAndHearsKeysClicksAndTheCloseButton) {
  bool close_requested = false;
  desktop.OnCloseRequest = [&] { close_requested = true; };
  desktop.Open("Test");
  EXPECT_EQ(server.AwaitWindow("Test"), (Rect{352, 264, 672, 504}));

  constexpr Colour kOrange{250, 128, 10};
  InputLog window(desktop.Root(), {100, 50, 200, 150});
  window.SetFocus();
  window.Present(Bitmap({100, 100}, kOrange));
  EXPECT_TRUE(ServeUntil([&] { return server.Screenshot().Count(kOrange, window.Bounds()) == 100 * 100; }));

  for (const char* key : {"a", "5", "F10", "Left", "Return", "Escape"}) server.Press(key);
  server.Click({110, 70}, 2);
  server.RequestClose();
  EXPECT_TRUE(ServeUntil([&] { return close_requested; }));
  // Text is noted before the key code because OnKeyUp waits for the release. The click at 110, 70
  // falls in a window that starts at 100, 50, hence 10, 20.
  EXPECT_EQ(window.Text, "'a', key 65, '5', key 53, key 121, key 37, key 13, key 27, press 10 20, double, ");
  EXPECT_FALSE(desktop.IsTerminating());
}

TEST_F(SystemScreen, SleepingLoopIsWokenByAnotherThreadAndEndedByASignal) {
  desktop.Open("Test");
  std::thread worker([&] {
    std::atomic<int> served = 0;
    for (int posted = 1; posted <= 20; ++posted) {
      // Waiting for each post to be served gives the loop time to fall asleep again, so the next
      // post has to wake it.
      desktop.Post([&] { ++served; });
      EXPECT_TRUE(Eventually([&] { return served == posted; }));
    }
    kill(getpid(), SIGTERM);
  });
  desktop.Run();
  worker.join();
  EXPECT_TRUE(desktop.IsTerminating());
}

TEST(SystemSound, PlaysBuiltInSoundsAndFiles) {
  TempFolder folder;
  Variable driver("SDL_AUDIODRIVER", "disk"), output("SDL_DISKAUDIOFILE", folder.Path("heard"));
  const auto sound = MakeSystemSound();
  EXPECT_FALSE(sound->PlaySoundResource("IDR_NO_SUCH_SOUND"));
  EXPECT_FALSE(sound->PlaySoundResource(folder.Path("missing.wav")));
  EXPECT_FALSE(sound->PlaySoundResource(folder.Write("text.wav", "not a sound")));

  for (const std::string& name :
       {std::string("IDR_WAV_DRIP"), folder.Write("own.wav", *FindResource("IDR_FAIL.wav"))}) {
    const std::size_t before = folder.Read("heard").size();
    EXPECT_TRUE(sound->PlaySoundResource(name));
    EXPECT_TRUE(Eventually([&] {
      const std::string heard = folder.Read("heard");
      // The sound has been heard once a non-zero byte lies beyond the old end of the file and more
      // than 8192 zero bytes follow it. That trailing silence keeps the end of one sound from
      // passing for the start of the next.
      const std::size_t last_noise = heard.find_last_not_of('\0');
      return last_noise != std::string::npos && last_noise > before && heard.size() - last_noise > 8192;
    })) << name;
  }
}

TEST(SystemSound, IsSilentWithoutADevice) {
  Variable driver("SDL_AUDIODRIVER", "none");
  const auto sound = MakeSystemSound();
  for (const char* name : {"IDR_FAIL", "IDR_INSERT", "IDR_REMOVE", "IDR_WAV_BEEPBWEEP", "IDR_WAV_CLEAR", "IDR_WAV_DRIP",
                           "IDR_WAV_GREEN", "IDR_WAV_RED", "IDR_WAV_TASKTURNPOINT"}) {
    // A known name still gives true when there is no device to play it on.
    EXPECT_TRUE(sound->PlaySoundResource(name)) << name;
  }
}

}  // namespace
}  // namespace orvane
