/*
 * Times key presses by the clock, and the menu and the infobox focus by counting ticks.
 */
#include "core/user_activity.h"

#include "core/settings.h"
#include "platform/clock.h"

namespace orvane {
namespace {

constexpr int kInfoBoxFocusTicks = 96;

}  // namespace

bool UserActivity::DebounceKey() {
  const std::int64_t now = clock_.Milliseconds();
  if (last_key_ms_ && now - *last_key_ms_ <= settings_.DebounceTimeout) return false;
  last_key_ms_ = now;
  return true;
}

void UserActivity::ExpireMenu() { menu_ticks_ = settings_.MenuTimeout; }

bool UserActivity::CountMenuTick() {
  if (!menu_ticks_) return false;
  // ExpireMenu sets the counter to this limit, so the next tick skips the counting.
  if (*menu_ticks_ < settings_.MenuTimeout) {
    ++*menu_ticks_;
    return false;
  }
  // Emptied, the counter reports nothing more until RestartMenuTimeout or ExpireMenu sets it
  // again.
  menu_ticks_.reset();
  return true;
}

bool UserActivity::CountInfoBoxFocusTick() { return infobox_focus_ticks_++ >= kInfoBoxFocusTicks; }

}  // namespace orvane
