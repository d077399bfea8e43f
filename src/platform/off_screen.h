#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/lock_order.h"
#include "platform/screen.h"

namespace orvane {

/// A screen in memory, for tests and benchmarks. Thread-safe.
class OffScreen : public Screen {
 public:
  /// What a user would see.
  struct State {
    std::string Title;
    Bitmap Picture;
    bool WaitCursor = false;
    int TimesRaised = 0;
    int TimesPresented = 0;
  };

  State Look() const;
  void Send(ScreenEvent event);

  void Open(const std::string& title, Size size, const Bitmap& icon) override;
  void Present(const Bitmap& frame, Rect changed) override;
  void Raise() override;
  void ShowWaitCursor(bool waiting) override;
  std::optional<ScreenEvent> TakeEvent() override;
  void Wait(std::optional<int> timeout_ms) override;
  void Wake() override;

 protected:
  /// Whether Wait would return at once. Uses up the wake-up, as Wait does.
  bool TakeWakeUp();

 private:
  mutable PrivateMutex mutex_{"off-screen display"};
  std::condition_variable_any changed_;
  State state_ GUARDED_BY(mutex_);
  std::deque<ScreenEvent> events_ GUARDED_BY(mutex_);
  bool woken_ GUARDED_BY(mutex_) = false;
};

}  // namespace orvane
