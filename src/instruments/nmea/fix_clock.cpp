#include "instruments/nmea/fix_clock.h"

#include <algorithm>
#include <cmath>

#include "core/sensor_data.h"
#include "util/geometry.h"

namespace orvane {
namespace {

constexpr int kDay = 86400;
// Within this many seconds of midnight some receivers' dates are a day out.
constexpr double kUnbrokenStep = 60;
// A sentence out of order, or the second GPS taking over while it lags behind the first.
constexpr double kLateSentence = 3;
// A date that jumps further is a receiver correcting its calendar, not time that has passed.
constexpr int kLongestPauseDays = 31;

void StoreDate(const DateTime& date, SensorData& sensor) {
  sensor.UtcYear = date.Year;
  sensor.UtcMonth = date.Month;
  sensor.UtcDay = date.Day;
}

void AdvanceDate(int days, SensorData& sensor) {
  const DateTime date{sensor.UtcYear, sensor.UtcMonth, sensor.UtcDay};
  if (date.IsValid()) StoreDate(DateTime::FromUnixTime(date.ToUnixTime() + days * kDay), sensor);
}

void StoreTimeOfDay(double time_of_day, SensorData& sensor) {
  const int seconds = std::min(static_cast<int>(time_of_day), kDay - 1);
  sensor.UtcHour = seconds / 3600;
  sensor.UtcMinute = seconds / 60 % 60;
  sensor.UtcSecond = seconds % 60;
}

}  // namespace

std::optional<double> ConvertNMEATime(double hhmmss) {
  const int whole = TruncateToInt(hhmmss);
  const int hour = whole / 10000;
  const int minute = whole / 100 % 100;
  const int second = whole % 100;
  // Second 60 is a leap second.
  if (hhmmss < 0 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  return hour * 3600 + minute * 60 + second + (hhmmss - whole);
}

std::optional<DateTime> ConvertNMEADate(double ddmmyy) {
  const int whole = TruncateToInt(ddmmyy);
  const DateTime date{2000 + whole % 100, whole / 100 % 100, whole / 10000};
  if (!date.IsValid()) return std::nullopt;
  return date;
}

bool FixClock::AcceptFixTime(double time_of_day, std::optional<DateTime> date, SensorData& sensor) {
  std::optional<std::int64_t> calendar_day;
  if (date) calendar_day = date->ToUnixTime() / kDay;

  const int days = DaysSinceLastFix(time_of_day, calendar_day);
  const double step = days * kDay + time_of_day - time_of_day_.value_or(0);
  if (step < 0) {
    if (step < -kLateSentence) *this = {};
    return false;
  }

  time_of_day_ = time_of_day;
  day_ += days;
  sensor.FixTime = static_cast<double>(day_) * kDay + time_of_day;
  StoreTimeOfDay(time_of_day, sensor);
  if (date) {
    calendar_day_ = calendar_day;
    StoreDate(*date, sensor);
  } else if (days > 0) {
    // Receivers often send GGA before RMC, so the first fix after midnight comes without its date.
    if (calendar_day_) *calendar_day_ += days;
    AdvanceDate(days, sensor);
  }
  return true;
}

int FixClock::DaysSinceLastFix(double time_of_day, std::optional<std::int64_t> calendar_day) const {
  if (!time_of_day_) return 0;
  const double step = time_of_day - *time_of_day_;
  const int midnights = RoundToInt(-step / kDay);
  if (std::abs(step + midnights * kDay) <= kUnbrokenStep) return midnights;

  if (calendar_day && calendar_day_ && std::abs(*calendar_day - *calendar_day_) <= kLongestPauseDays) {
    return static_cast<int>(*calendar_day - *calendar_day_);
  }
  return std::max(midnights, 0);
}

}  // namespace orvane
