#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

#include "platform/clock.h"

namespace orvane {

/// A clock that moves only when it is advanced or slept on. Thread-safe.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(const DateTime& start = {2024, 6, 15, 12, 0, 0}) : utc_at_zero_ms_(ToMs(start) - now_ms_) {}

  /// What happens while the program sleeps. It runs on the thread that does.
  std::function<void()> OnSleep;

  void Advance(std::int64_t milliseconds) { now_ms_ += milliseconds; }
  void SetLocalOffset(int seconds) { local_offset_ = seconds; }
  /// How often SetUtc has succeeded.
  int TimesSet() const { return times_set_; }

  std::int64_t Milliseconds() const override { return now_ms_; }
  DateTime UtcNow() const override { return DateTime::FromUnixTime((utc_at_zero_ms_ + now_ms_) / 1000); }
  int LocalOffsetSeconds() const override { return local_offset_; }

  void Sleep(int milliseconds) override {
    Advance(milliseconds);
    if (OnSleep) OnSleep();
    std::this_thread::yield();
  }

  bool SetUtc(const DateTime& time) override {
    if (!time.IsValid()) return false;
    utc_at_zero_ms_ = ToMs(time) - now_ms_;
    ++times_set_;
    return true;
  }

 private:
  static std::int64_t ToMs(const DateTime& time) { return time.ToUnixTime() * 1000; }

  // Like a machine's, it has been running for a while when the program starts.
  std::atomic<std::int64_t> now_ms_ = 1'000'000;
  std::atomic<std::int64_t> utc_at_zero_ms_;
  std::atomic<int> local_offset_ = 0;
  std::atomic<int> times_set_ = 0;
};

}  // namespace orvane
