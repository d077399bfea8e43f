#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/bitmap.h"
#include "platform/input.h"

namespace orvane {

/// The one real window, with its keyboard and pointer. Only the Desktop talks to it, and only Wake is thread-safe.
class Screen {
 public:
  virtual ~Screen() = default;

  /// Shows a centred window with exactly this client size. Throws std::runtime_error, with a text for the user, when
  /// there is no display.
  virtual void Open(const std::string& title, Size size, const Bitmap& icon) = 0;

  /// Shows the part of the frame that has changed.
  virtual void Present(const Bitmap& frame, Rect changed) = 0;
  virtual void Raise() = 0;
  virtual void ShowWaitCursor(bool waiting) = 0;

  /// Never blocks.
  virtual std::optional<ScreenEvent> TakeEvent() = 0;
  /// Returns when there may be an event, when Wake has been called since the last return, or after the time-out.
  virtual void Wait(std::optional<int> timeout_ms) = 0;
  virtual void Wake() = 0;
};

/// The machine's display. While it exists, SIGTERM and SIGINT arrive as Termination events; make only one.
std::unique_ptr<Screen> MakeSystemScreen();

}  // namespace orvane
