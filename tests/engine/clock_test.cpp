/*
 * Checks the conversion between wall time and calendar fields, the fixed clock's local time, and
 * the replacement of the process-wide clock. Known moments are converted in both directions, and
 * times before the epoch must round down rather than towards zero.
 */
#include "engine/clock.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(Clock, CivilConversionRoundTrips) {
    struct Case {
        int64_t unix_ms;
        CivilTime civil;
    };
    const Case cases[] = {
        {0, {1970, 1, 1, 0, 0, 0, 0}},
        {951782400000, {2000, 2, 29, 0, 0, 0, 0}},           // leap day
        {1704067199999, {2023, 12, 31, 23, 59, 59, 999}},
        {-1000, {1969, 12, 31, 23, 59, 59, 0}},              // before the epoch rounds toward the past
    };
    for (const auto& c : cases) {
        const WallTime t{std::chrono::milliseconds{c.unix_ms}};
        EXPECT_EQ(ToCivil(t), c.civil) << c.unix_ms;
        EXPECT_EQ(UnixMilliseconds(FromCivil(c.civil)), c.unix_ms);
    }
    // One millisecond before the epoch belongs to second -1; truncation would give 0.
    EXPECT_EQ(UnixSeconds(WallTime{std::chrono::milliseconds{-1}}), -1);
    EXPECT_EQ(UnixSeconds(WallTime{std::chrono::milliseconds{1999}}), 1);
}

TEST(Clock, FixedClockGivesLocalTimeFromItsOffset) {
    FixedClock clock(FromCivil({2024, 3, 31, 20, 30, 0, 0}), 9h);
    // 20:30 plus nine hours passes midnight and the end of March.
    EXPECT_EQ(ToCivil(clock.LocalNow()), (CivilTime{2024, 4, 1, 5, 30, 0, 0}));  // next day in Seoul
    clock.SetLocalOffset(-5h);
    EXPECT_EQ(ToCivil(clock.LocalNow()), (CivilTime{2024, 3, 31, 15, 30, 0, 0}));
    clock.Advance(90min);
    EXPECT_EQ(ToCivil(clock.UtcNow()), (CivilTime{2024, 3, 31, 22, 0, 0, 0}));
}

TEST(Clock, CurrentIsInjectable) {
    FixedClock fixed(FromCivil({2030, 1, 2, 3, 4, 5, 0}));
    Clock::SetCurrent(&fixed);
    EXPECT_EQ(UnixSeconds(Clock::Current().UtcNow()), UnixSeconds(fixed.UtcNow()));
    // Null brings back the system clock. This must happen before `fixed` goes out of scope, as
    // `Current` would otherwise refer to a dead local.
    Clock::SetCurrent(nullptr);
    // The system clock is back: "now" is well after the fixed time's epoch start.
    EXPECT_GT(UnixSeconds(Clock::Current().UtcNow()), 1600000000);
    // Civil offsets reach from UTC-12 to UTC+14.
    EXPECT_LE(std::chrono::abs(Clock::Current().LocalOffset()), std::chrono::seconds{14h});
}

}  // namespace
}  // namespace engine
