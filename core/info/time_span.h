#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Client::Info {

// A span of time in ticks of 100 ns. Persisted in the constant form [-][d.]hh:mm:ss[.fffffff]; a bare
// whole number of days ("0", "3") also parses.
struct TimeSpan {
    int64_t ticks = 0;

    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

    // Seconds rounded to the nearest whole millisecond, halves away from zero.
    static TimeSpan FromSeconds(double seconds);
    static std::optional<TimeSpan> Parse(std::string_view text);

    std::string ToText() const;
    double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
    TimeSpan operator+(TimeSpan other) const { return {ticks + other.ticks}; }
    friend constexpr auto operator<=>(const TimeSpan&, const TimeSpan&) = default;
};

}  // namespace Client::Info
