/*
 * Keeps a picture and a queue of events in memory behind one mutex, so that threads calling Send,
 * Look or Wake can work beside the one that runs the event loop. Events leave in the order they
 * came. A Wake is only a flag, so several before a Wait count as one.
 */
#include "platform/off_screen.h"

#include <utility>

#include "platform/canvas.h"

namespace orvane {

OffScreen::State OffScreen::Look() const {
  ScopedLock lock(mutex_);
  return state_;
}

void OffScreen::Send(ScreenEvent event) {
  ScopedLock lock(mutex_);
  events_.push_back(std::move(event));
  changed_.notify_all();
}

void OffScreen::Open(const std::string& title, Size size, const Bitmap&) {
  ScopedLock lock(mutex_);
  state_.Title = title;
  state_.Picture = Bitmap(size);
}

void OffScreen::Present(const Bitmap& frame, Rect changed) {
  ScopedLock lock(mutex_);
  // A new size starts from a new bitmap, of which only `changed` is then painted.
  if (state_.Picture.Extent() != frame.Extent()) state_.Picture = Bitmap(frame.Extent());
  Canvas(state_.Picture).DrawBitmap(changed.TopLeft(), frame, changed);
  ++state_.TimesPresented;
}

void OffScreen::Raise() {
  ScopedLock lock(mutex_);
  ++state_.TimesRaised;
}

void OffScreen::ShowWaitCursor(bool waiting) {
  ScopedLock lock(mutex_);
  state_.WaitCursor = waiting;
}

std::optional<ScreenEvent> OffScreen::TakeEvent() {
  ScopedLock lock(mutex_);
  if (events_.empty()) return std::nullopt;
  ScreenEvent event = std::move(events_.front());
  events_.pop_front();
  return event;
}

void OffScreen::Wait(std::optional<int> timeout_ms) {
  UniqueLock lock(mutex_);
  const auto has_work = [this]() REQUIRES(mutex_) { return woken_ || !events_.empty(); };
  if (timeout_ms) {
    changed_.wait_for(lock, std::chrono::milliseconds(*timeout_ms), has_work);
  } else {
    changed_.wait(lock, has_work);
  }
  // Cleared even when an event or the time-out ended the wait; events stay queued for TakeEvent.
  woken_ = false;
}

void OffScreen::Wake() {
  ScopedLock lock(mutex_);
  woken_ = true;
  changed_.notify_all();
}

bool OffScreen::TakeWakeUp() {
  ScopedLock lock(mutex_);
  // The exchange comes first, so the flag is used up even when events are queued.
  return std::exchange(woken_, false) || !events_.empty();
}

}  // namespace orvane
