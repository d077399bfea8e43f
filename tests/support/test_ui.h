#pragma once

#include "support/dialog_driver.h"
#include "support/test_core.h"
#include "ui/ui.h"

namespace orvane {

inline constexpr Size kLandscapeScreen{640, 480};
inline constexpr Size kPortraitScreen{480, 640};
inline constexpr Size kSmallLandscapeScreen{320, 240};
inline constexpr Size kSmallPortraitScreen{240, 320};

/// The toolkit on a desktop of its own, for dialogs that need no more of the program than its core.
/// A fixture whose own members a dialog uses calls `User.Terminate()` before they go.
struct TestUi {
  explicit TestUi(Size screen = kLandscapeScreen) : User(Core.Time, screen) {}
  ~TestUi() { User.Terminate(); }

  TestCore Core;
  TestDesktop User;
  orvane::Ui Ui{Core, User.GetDesktop()};
  DialogDriver Dialog{User, User.GetDesktop()};
};

}  // namespace orvane
