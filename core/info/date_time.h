#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Client::Info {

// A local calendar date and time of day, to the second, without a zone. Persisted as
// "yyyy-MM-ddTHH:mm:ss" by our own code, whatever the locale is.
struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // 0001-01-01T00:00:00, the earliest value.
    static constexpr DateTime MinValue() { return {}; }
    // Local time of the process clock (TimeUtil's source, which tests replace).
    static DateTime Now();
    static std::optional<DateTime> Parse(std::string_view text);
    static bool IsValid(const DateTime& value);

    std::string ToText() const;
    // Seconds since 0001-01-01T00:00:00, for interval arithmetic.
    int64_t TotalSeconds() const;
    static DateTime FromTotalSeconds(int64_t seconds);
    // Midnight of the same day.
    DateTime Date() const { return {year, month, day, 0, 0, 0}; }
    // Civil calendar arithmetic, no time zone: the same time of day `days` later (earlier when
    // negative). Outside 0001-9999 it gives MinValue.
    DateTime AddDays(int64_t days) const;
    // Midnight of the first day of the month.
    DateTime FirstOfMonth() const { return {year, month, 1, 0, 0, 0}; }
    // Sunday 0 to Saturday 6.
    int DayOfWeek() const;
    static int DaysInMonth(int year, int month);

    friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;
};

}  // namespace Client::Info
