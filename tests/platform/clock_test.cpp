/*
 * Checks DateTime against Unix time and the calendar, and a clock's local offset across midnight.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include "support/manual_clock.h"

namespace orvane {
namespace {

TEST(DateTime, FollowsTheCalendar) {
  EXPECT_EQ(DateTime::FromUnixTime(1'000'000'000), (DateTime{2001, 9, 9, 1, 46, 40}));
  // One second more than a signed 32-bit count can hold.
  EXPECT_EQ((DateTime{2038, 1, 19, 3, 14, 8}).ToUnixTime(), 1LL << 31);
  EXPECT_TRUE((DateTime{2024, 2, 29}).IsValid());
  for (const DateTime wrong : {DateTime{2023, 2, 29}, {2024, 0, 1}, {2024, 1, 1, 24}, {INT32_MIN, INT32_MIN}}) {
    EXPECT_FALSE(wrong.IsValid()) << wrong.Year << '-' << wrong.Month << '-' << wrong.Day;
  }
}

TEST(Clock, LocalTimeCanBeInAnotherYear) {
  ManualClock clock({2024, 12, 31, 23, 30, 0});
  // 23:30 plus 13 hours is 12:30 on the next day.
  clock.SetLocalOffset(13 * 3600);
  EXPECT_EQ(clock.LocalNow(), (DateTime{2025, 1, 1, 12, 30, 0}));
}

}  // namespace
}  // namespace orvane
