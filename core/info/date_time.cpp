/*
 * Converts DateTime between calendar fields, a count of seconds and fixed-width text.
 * DaysFromCivil and FromTotalSeconds are inverses built on years that start in March, so a leap
 * day falls at the end of the year and the month formula needs no special case. AddDays goes
 * through the day number, where 0001-01-01 is day 0. IsValid is the common gate: Parse refuses
 * what fails it, while Now and FromTotalSeconds give MinValue instead.
 */
#include "core/info/date_time.h"

#include <charconv>

#include "core/util/time_util.h"

namespace Client::Info {
namespace {

// On a non-digit, out is left holding a partial number, so a caller must drop its target on false.
// Signs and spaces fail too.
bool ReadDigits(std::string_view text, size_t at, size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

// Days from 0001-01-01 in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // January and February count as months 10 and 11 of the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: 31 for
    // April, 61 for May, 306 for January.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;  // 0001-01-01 is day 0
}

}  // namespace

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Keeps the table index in range; IsValid relies on it only after its own month check.
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

DateTime DateTime::AddDays(int64_t days) const {
    constexpr int64_t kMaxDays = 3'652'059;  // 9999-12-31 is day 3652058
    const int64_t day_number = DaysFromCivil(year, month, day) + days;
    // Checked before the conversion to seconds, so FromTotalSeconds gets only days of the years 1
    // to 9999.
    if (day_number < 0 || day_number >= kMaxDays) return MinValue();
    return FromTotalSeconds(day_number * 86400 + hour * 3600 + minute * 60 + second);
}

int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((DaysFromCivil(year, month, day) + 1) % 7);
}

int64_t DateTime::TotalSeconds() const {
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromTotalSeconds(int64_t seconds) {
    if (seconds < 0) return MinValue();
    // Moves the count to a March-based one. For 0 seconds z is 306, which gives doy 306 and mp 10,
    // hence January 1 of year 0 + 1.
    int64_t z = seconds / 86400 + 306;
    const int64_t era = z / 146097;
    const int64_t doe = z - era * 146097;
    // Removes the leap days of the 400-year era before dividing. The last term keeps the era's
    // final day, 146096, in year 399 instead of 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int64_t y = yoe + era * 400 + (m <= 2);
    const int64_t rest = seconds % 86400;
    DateTime v{static_cast<int>(y), m, d, static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
               static_cast<int>(rest % 60)};
    return IsValid(v) ? v : MinValue();
}

DateTime DateTime::Now() {
    const std::tm local = TimeUtil::Source()->LocalTime();
    DateTime now{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
    // std::tm allows 60 for a leap second, which would otherwise fail IsValid and lose the whole
    // time.
    if (now.second == 60) now.second = 59;
    return IsValid(now) ? now : MinValue();
}

bool DateTime::IsValid(const DateTime& v) {
    return v.year >= 1 && v.year <= 9999 && v.month >= 1 && v.month <= 12 && v.day >= 1 &&
           v.day <= DaysInMonth(v.year, v.month) && v.hour >= 0 && v.hour <= 23 && v.minute >= 0 && v.minute <= 59 &&
           v.second >= 0 && v.second <= 59;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    DateTime v;
    if (!ReadDigits(text, 0, 4, v.year) || !ReadDigits(text, 5, 2, v.month) || !ReadDigits(text, 8, 2, v.day) ||
        !ReadDigits(text, 11, 2, v.hour) || !ReadDigits(text, 14, 2, v.minute) || !ReadDigits(text, 17, 2, v.second)) {
        return std::nullopt;
    }
    if (!IsValid(v)) return std::nullopt;
    return v;
}

std::string DateTime::ToText() const {
    // "yyyy-MM-ddTHH:mm:ss" without printf: the calendar's save writes thousands of these.
    std::string text = "0000-00-00T00:00:00";
    auto put = [&](size_t at, int value, int digits) {
        value = value < 0 ? 0 : value;
        // Fills from the last digit back, so month 7 becomes 07. Digits beyond the width are
        // dropped.
        for (int i = digits - 1; i >= 0; --i) {
            text[at + static_cast<size_t>(i)] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
    };
    put(0, year, 4);
    put(5, month, 2);
    put(8, day, 2);
    put(11, hour, 2);
    put(14, minute, 2);
    put(17, second, 2);
    return text;
}

}  // namespace Client::Info
