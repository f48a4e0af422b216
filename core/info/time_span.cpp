/*
 * Converts spans to and from text, and seconds to ticks. ToText and Parse both work on an unsigned
 * magnitude and apply the sign separately. ToText leaves out the day part and the fraction when
 * they are zero, and Parse takes both as optional.
 */
#include "core/info/time_span.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace Client::Info {

TimeSpan TimeSpan::FromSeconds(double seconds) {
    // NaN and infinities give a zero span, as do values beyond the limit below.
    if (!std::isfinite(seconds)) return {};
    const double ms = std::round(seconds * 1000.0);
    // The largest count of milliseconds whose ticks fit in int64_t; beyond it the cast or the
    // multiplication could overflow. 1.5 seconds gives 1500 ms and 15,000,000 ticks.
    constexpr double kLimit = static_cast<double>(std::numeric_limits<int64_t>::max() / 10'000);
    if (ms >= kLimit || ms <= -kLimit) return {};
    return {static_cast<int64_t>(ms) * 10'000};
}

std::string TimeSpan::ToText() const {
    const bool negative = ticks < 0;
    // Negated as unsigned because the magnitude of the smallest int64_t does not fit in int64_t.
    const uint64_t t = negative ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    // 937,840,050,000 ticks split into 1 day, 2 h, 3 min, 4 s and 50,000 ticks, written
    // "1.02:03:04.0050000".
    const uint64_t days = t / kTicksPerDay;
    const uint64_t rest = t % kTicksPerDay;
    const uint64_t hours = rest / (3600 * kTicksPerSecond);
    const uint64_t minutes = rest / (60 * kTicksPerSecond) % 60;
    const uint64_t seconds = rest / kTicksPerSecond % 60;
    const uint64_t fraction = rest % kTicksPerSecond;
    std::string out = negative ? "-" : "";
    if (days > 0) out += std::to_string(days) + ".";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02llu:%02llu:%02llu", static_cast<unsigned long long>(hours),
                  static_cast<unsigned long long>(minutes), static_cast<unsigned long long>(seconds));
    out += buffer;
    if (fraction > 0) {
        std::snprintf(buffer, sizeof buffer, ".%07llu", static_cast<unsigned long long>(fraction));
        out += buffer;
    }
    return out;
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    // Takes up to max_digits digits off the front of text and returns how many it took, so callers
    // can demand an exact width.
    auto read = [&](size_t max_digits, uint64_t& out) {
        size_t n = 0;
        out = 0;
        while (n < text.size() && n < max_digits && text[n] >= '0' && text[n] <= '9') out = out * 10 + (text[n++] - '0');
        text.remove_prefix(n);
        return n;
    };
    uint64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    // A bare whole number of days: "0", "3".
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos) {
        if (read(8, days) == 0 || !text.empty()) return std::nullopt;
        const int64_t total = static_cast<int64_t>(days) * kTicksPerDay;
        return TimeSpan{negative ? -total : total};
    }
    const auto colon = text.find(':');
    const auto dot = text.find('.');
    // A dot before the first colon ends the day part, as in "1.02:03:04"; a dot after it starts
    // the fraction, as in "02:03:04.5".
    if (dot != std::string_view::npos && colon != std::string_view::npos && dot < colon) {
        if (read(8, days) == 0 || text.empty() || text[0] != '.') return std::nullopt;
        text.remove_prefix(1);
    }
    if (read(2, hours) != 2 || text.empty() || text[0] != ':') return std::nullopt;
    text.remove_prefix(1);
    if (read(2, minutes) != 2 || text.empty() || text[0] != ':') return std::nullopt;
    text.remove_prefix(1);
    if (read(2, seconds) != 2) return std::nullopt;
    if (!text.empty()) {
        if (text[0] != '.') return std::nullopt;
        text.remove_prefix(1);
        const size_t digits = read(7, fraction);
        if (digits == 0 || !text.empty()) return std::nullopt;
        // Pads to seven digits so that the fraction counts ticks: ".5" reads as 5 and becomes
        // 5,000,000.
        for (size_t i = digits; i < 7; ++i) fraction *= 10;
    }
    // "24:00:00" is refused; whole days belong in the day part.
    if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    const int64_t total = static_cast<int64_t>(((days * 24 + hours) * 60 + minutes) * 60 + seconds) * kTicksPerSecond +
                          static_cast<int64_t>(fraction);
    return TimeSpan{negative ? -total : total};
}

}  // namespace Client::Info
