/*
 * Converts between calendar fields and Unix seconds through the C library's UTC functions, and
 * reads or sets the system's clocks. Milliseconds come from the steady clock, so SetUtc does not
 * disturb intervals measured with them.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace orvane {

DateTime DateTime::FromUnixTime(std::int64_t seconds) {
  const std::time_t time = seconds;
  std::tm fields;
  // Fails when the year does not fit its field; the result is then the start of 1970.
  if (!gmtime_r(&time, &fields)) return {};
  return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec};
}

std::int64_t DateTime::ToUnixTime() const {
  std::tm fields{
      .tm_sec = Second, .tm_min = Minute, .tm_hour = Hour, .tm_mday = Day, .tm_mon = Month - 1, .tm_year = Year - 1900};
  return timegm(&fields);
}

bool DateTime::IsValid() const {
  // Converting there and back normalises the fields: 30 February 2023 returns as 2 March and so
  // differs.
  return Year >= 1 && Year <= 9999 && Month >= 1 && FromUnixTime(ToUnixTime()) == *this;
}

std::int64_t SystemClock::Milliseconds() const {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

DateTime SystemClock::UtcNow() const { return DateTime::FromUnixTime(std::time(nullptr)); }

int SystemClock::LocalOffsetSeconds() const {
  const std::time_t now = std::time(nullptr);
  std::tm fields;
  return localtime_r(&now, &fields) ? static_cast<int>(fields.tm_gmtoff) : 0;
}

void SystemClock::Sleep(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

bool SystemClock::SetUtc(const DateTime& time) {
  if (!time.IsValid()) return false;
  const timespec moment{.tv_sec = time.ToUnixTime()};
  return clock_settime(CLOCK_REALTIME, &moment) == 0;
}

}  // namespace orvane
