#pragma once

#include <compare>
#include <cstdint>

namespace orvane {

struct DateTime {
  int Year = 1970;
  int Month = 1;  ///< 1 to 12.
  int Day = 1;    ///< 1 to 31.
  int Hour = 0;
  int Minute = 0;
  int Second = 0;

  static DateTime FromUnixTime(std::int64_t seconds);
  /// Seconds since 1970. Fields beyond their range carry over.
  std::int64_t ToUnixTime() const;
  constexpr int SecondOfDay() const { return Hour * 3600 + Minute * 60 + Second; }
  /// Whether the calendar has such a moment.
  bool IsValid() const;
  auto operator<=>(const DateTime&) const = default;
};

/// The source of all time, so that tests can supply their own. Thread-safe.
class Clock {
 public:
  virtual ~Clock() = default;

  /// Never goes back, and has no particular origin.
  virtual std::int64_t Milliseconds() const = 0;
  virtual DateTime UtcNow() const = 0;
  /// Local time minus UTC, daylight saving included.
  virtual int LocalOffsetSeconds() const = 0;
  virtual void Sleep(int milliseconds) = 0;
  /// False when the time is invalid or the user may not set the clock.
  virtual bool SetUtc(const DateTime& time) = 0;

  DateTime LocalNow() const { return DateTime::FromUnixTime(UtcNow().ToUnixTime() + LocalOffsetSeconds()); }
};

/// The machine's clock.
class SystemClock final : public Clock {
 public:
  std::int64_t Milliseconds() const override;
  DateTime UtcNow() const override;
  int LocalOffsetSeconds() const override;
  void Sleep(int milliseconds) override;
  bool SetUtc(const DateTime& time) override;
};

}  // namespace orvane
