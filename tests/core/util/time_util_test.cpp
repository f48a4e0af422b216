/*
 * Checks the clock helpers against a fixed source, passed directly or installed for the whole
 * process. A test that installs one has to remove it with SetSource(nullptr), which brings back
 * the real clock.
 */
#include "core/util/time_util.h"

#include <gtest/gtest.h>

namespace {

// std::tm counts years from 1900 and months from 0.
std::tm Calendar(int y, int mo, int d, int h, int mi, int s) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    return t;
}

TEST(TimeUtil, StampsFromAnInjectedSource) {
    const FixedTimeSource source(1700000000123, Calendar(2024, 3, 5, 7, 8, 9));
    EXPECT_EQ(TimeUtil::UnixTimeStamp(source), 1700000000);
    EXPECT_EQ(TimeUtil::UnixTimeStampString(source), "1700000000");
    EXPECT_EQ(TimeUtil::CurrentMilliSecond(source), 1700000000123);
    // The calendar fields are packed as decimal digits, year first.
    EXPECT_EQ(TimeUtil::LoginTimeStamp(source), 20240305070809);
    EXPECT_EQ(TimeUtil::LoginTimeStampString(source), "2024년03월05일07시08분09초");
}

TEST(TimeUtil, ProcessSourceCanBeReplacedAndRestored) {
    TimeUtil::SetSource(std::make_shared<FixedTimeSource>(86400000));
    EXPECT_EQ(TimeUtil::CurrentMilliSecond(), 86400000);
    // No calendar was given, so it follows from the stamp: 86400000 ms is exactly one day after
    // the epoch.
    EXPECT_EQ(TimeUtil::LoginTimeStamp(), 19700102000000);
    TimeUtil::SetSource(nullptr);
    EXPECT_GT(TimeUtil::CurrentMilliSecond(), 1600000000000);
}

TEST(TimeUtil, UtcCalendarBeforeEpochRoundsDown) {
    // Rounding towards zero would give 1970; rounding down gives 23:59:59 on the last day of 1969.
    const std::tm t = TimeUtil::UtcCalendar(-1);
    EXPECT_EQ(t.tm_year, 69);
    EXPECT_EQ(t.tm_hour, 23);
    EXPECT_EQ(t.tm_sec, 59);
}

}  // namespace
