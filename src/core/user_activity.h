#pragma once

#include <cstdint>
#include <optional>

namespace orvane {

class Clock;
struct Settings;

/// When the pilot last did something: the key debounce, and the time-outs of menus and of the infobox focus.
/// Main thread only.
class UserActivity {
 public:
  UserActivity(const Clock& clock, const Settings& settings) : clock_(clock), settings_(settings) {}

  /// False for a key, button or tap that follows the last accepted one too closely.
  bool DebounceKey();

  void RestartMenuTimeout() { menu_ticks_ = 0; }
  /// The menu goes at the next tick.
  void ExpireMenu();
  /// Counts one timer tick. True once, when the menu's time is up.
  bool CountMenuTick();

  void RestartInfoBoxFocusTimeout() { infobox_focus_ticks_ = 0; }
  /// Counts one timer tick during which an infobox has the focus. True when its time is up.
  bool CountInfoBoxFocusTick();

 private:
  const Clock& clock_;
  const Settings& settings_;
  std::optional<std::int64_t> last_key_ms_;
  std::optional<int> menu_ticks_ = 0;
  int infobox_focus_ticks_ = 0;
};

}  // namespace orvane
