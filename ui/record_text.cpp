/*
 * Turns counts, durations and rates into display strings, doing the digit work on integers once
 * the value has been truncated or rounded.
 */
#include "ui/record_text.h"

#include <cmath>
#include <cstdio>

#include "ui/play_info_format.h"

namespace Client::UI {

std::string RecordText::Count(int value) { return PlayInfoFormat::Number(value); }

std::string RecordText::Time(Info::TimeSpan span) {
    // A negative span counts as zero and reads "00:00".
    const long long seconds = span.ticks > 0 ? span.ticks / Info::TimeSpan::kTicksPerSecond : 0;
    if (seconds >= 24 * 3600) return "23:59:59+";
    const std::string mm = PlayInfoFormat::TwoDigits(seconds / 60 % 60);
    const std::string ss = PlayInfoFormat::TwoDigits(seconds % 60);
    if (seconds >= 3600) return PlayInfoFormat::TwoDigits(seconds / 3600) + ":" + mm + ":" + ss;
    return mm + ":" + ss;
}

std::string RecordText::Moves(int moves) { return moves >= 1000 ? "999+" : Count(moves); }

std::string RecordText::Rate(double fraction) {
    if (!std::isfinite(fraction)) fraction = 0.0;
    // Hundredths of a percent, rounded half away from zero.
    const long long hundredths = std::llround(fraction * 10000.0);
    // The sign is printed apart from the digits because the whole part can be 0: -0.005 gives -50
    // hundredths, so whole is 0, part is 50 and the text is "-0.50%".
    const long long whole = std::llabs(hundredths) / 100;
    const long long part = std::llabs(hundredths) % 100;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld%%", hundredths < 0 ? "-" : "", whole, part);
    return buffer;
}

}  // namespace Client::UI
