/*
 * Checks DateTime's calendar rules against fixed dates, from year 1 to year 9999.
 */
#include "core/info/date_time.h"

#include <gtest/gtest.h>

namespace Client::Info {
namespace {

TEST(DateTime, CivilDayArithmeticKeepsTheTimeOfDay) {
    struct Case {
        DateTime from;
        int64_t days;
        DateTime expected;
    };
    // The 2921-day case spans 2018 to 2025: eight years with two leap days are 2922 days, so the
    // last day lies 2921 after the first. Stepping past either end of the range gives MinValue,
    // not an error.
    const Case cases[] = {
        {{2024, 2, 28, 23, 59, 59}, 1, {2024, 2, 29, 23, 59, 59}},
        {{2024, 2, 29, 0, 0, 0}, 1, {2024, 3, 1, 0, 0, 0}},
        {{2023, 2, 28, 12, 0, 0}, 1, {2023, 3, 1, 12, 0, 0}},
        {{2024, 12, 31, 0, 0, 0}, 1, {2025, 1, 1, 0, 0, 0}},
        {{2025, 1, 1, 0, 0, 0}, -1, {2024, 12, 31, 0, 0, 0}},
        {{2018, 1, 1, 0, 0, 0}, 2921, {2025, 12, 31, 0, 0, 0}},
        {{2024, 3, 31, 5, 6, 7}, 0, {2024, 3, 31, 5, 6, 7}},
        {{1, 1, 1, 0, 0, 0}, -1, DateTime::MinValue()},
        {{9999, 12, 31, 0, 0, 0}, 1, DateTime::MinValue()},
    };
    for (const auto& c : cases) EXPECT_EQ(c.from.AddDays(c.days), c.expected) << c.from.ToText() << " + " << c.days;
}

TEST(DateTime, MonthLengthsFirstOfMonthAndWeekdays) {
    EXPECT_EQ(DateTime::DaysInMonth(2019, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2020, 2), 29);
    // Century years are leap years only when divisible by 400, so 1900 has 28 days in February and
    // 2000 has 29.
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 12), 31);
    // A month outside 1 to 12 has no days.
    EXPECT_EQ(DateTime::DaysInMonth(2024, 13), 0);
    EXPECT_EQ((DateTime{2024, 3, 17, 8, 1, 2}).FirstOfMonth(), (DateTime{2024, 3, 1, 0, 0, 0}));
    // Weekdays count from Sunday as 0 to Saturday as 6.
    EXPECT_EQ((DateTime{2018, 1, 1}).DayOfWeek(), 1);   // Monday
    EXPECT_EQ((DateTime{2024, 3, 10}).DayOfWeek(), 0);  // Sunday
    // The last second of a Saturday is still 6, so the time of day must not tip the result into
    // the next day.
    EXPECT_EQ((DateTime{2024, 3, 16, 23, 59, 59}).DayOfWeek(), 6);
    EXPECT_EQ((DateTime{1, 1, 1}).DayOfWeek(), 1);
}

}  // namespace
}  // namespace Client::Info
