/*
 * Converts text to numbers, booleans and bytes, and formats numbers for display. The parsers trim
 * the text, demand that the rest be consumed whole and return the caller's default on failure. The
 * formatters meet in GroupDigits: signed values are reduced to a magnitude first and get their
 * minus sign back at the end, which keeps INT64_MIN from overflowing.
 */
#include "core/util/string_util.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

// Returns a view into the caller's text, so the result is valid only as long as that text. Blank
// input gives an empty view.
std::string_view Trim(std::string_view s) {
    size_t b = 0;
    while (b < s.size() && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    size_t e = s.size();
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Parses the whole (trimmed) text as an integer of type T; an optional '+' is accepted.
template <typename T>
bool ParseInteger(std::string_view str, T& out) {
    std::string_view s = Trim(str);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // from_chars takes no '+', so it is stripped above; without this check "+-5" would then
        // pass as -5.
        if (!s.empty() && (s.front() == '-' || s.front() == '+')) return false;
    }
    if (s.empty()) return false;
    T value{};
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 10);
    // The pointer test rejects trailing text such as "12x", and ec reports overflow, such as
    // 3000000000 for an int32_t. For unsigned types a leading '-' fails as well.
    if (ec != std::errc() || ptr != s.data() + s.size()) return false;
    out = value;
    return true;
}

// Same rules as ParseInteger, for decimal and exponent notation such as "1e3"; out is left
// untouched on failure.
template <typename T>
bool ParseFloating(std::string_view str, T& out) {
    std::string_view s = Trim(str);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && (s.front() == '-' || s.front() == '+')) return false;
    }
    if (s.empty()) return false;
    T value{};
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // from_chars also reads "inf" and "nan", which the isfinite test turns into failures.
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower needs a value in the unsigned char range; a negative plain char would be
        // undefined behaviour.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Groups the digits of a non-negative magnitude by thousands.
std::string GroupDigits(std::string_view digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes in wherever the number of digits left is a multiple of three. For "1234567"
        // that happens at i = 1 and i = 4, giving "1,234,567"; i > 0 prevents a leading comma in
        // "123".
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

// |value| without overflow at INT64_MIN.
uint64_t Magnitude(int64_t value) {
    // Adding 1 before negating keeps INT64_MIN in range: it becomes 2^63 - 1, and the final 1 is
    // added in unsigned arithmetic.
    return value >= 0 ? static_cast<uint64_t>(value) : static_cast<uint64_t>(-(value + 1)) + 1;
}

}  // namespace

int32_t StringUtil::ParseInt(std::string_view str, int32_t dv) {
    int32_t v;
    return ParseInteger(str, v) ? v : dv;
}

int64_t StringUtil::ParseLong(std::string_view str, int64_t dv) {
    int64_t v;
    return ParseInteger(str, v) ? v : dv;
}

uint64_t StringUtil::ParseULong(std::string_view str, uint64_t dv) {
    uint64_t v;
    return ParseInteger(str, v) ? v : dv;
}

float StringUtil::ParseFloat(std::string_view str, float dv) {
    float v;
    return ParseFloating(str, v) ? v : dv;
}

double StringUtil::ParseDouble(std::string_view str, double dv) {
    double v;
    return ParseFloating(str, v) ? v : dv;
}

bool StringUtil::ParseBoolean(std::string_view str, bool dv) {
    std::string_view s = Trim(str);
    if (EqualsIgnoreCase(s, "true")) return true;
    if (EqualsIgnoreCase(s, "false")) return false;
    return dv;
}

std::vector<uint8_t> StringUtil::ConvertHexStringToByteArray(std::string_view hexString, std::string* error) {
    // An even length also guarantees that hexString[i + 1] exists in the loop below.
    if (hexString.size() % 2 != 0) {
        if (error) *error = "The binary key cannot have an odd number of digits: " + std::string(hexString);
        return {};
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(hexString.size() / 2);
    for (size_t i = 0; i < hexString.size(); i += 2) {
        const int hi = HexValue(hexString[i]);
        const int lo = HexValue(hexString[i + 1]);
        if (hi < 0 || lo < 0) {
            if (error) *error = "Could not parse hex pair: " + std::string(hexString.substr(i, 2));
            return {};
        }
        // The first digit is the high half: "1F" gives 1 * 16 + 15 = 31.
        bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    // Empty input succeeds with no bytes, so a cleared error is what tells it from a failure.
    if (error) error->clear();
    return bytes;
}

std::vector<uint8_t> StringUtil::GetBytes(std::string_view str) {
    std::vector<uint8_t> bytes;
    bytes.reserve(str.size());
    for (size_t i = 0; i < str.size();) {
        const auto c = static_cast<unsigned char>(str[i]);
        if (c < 0x80) {
            bytes.push_back(c);
            ++i;
            continue;
        }
        // One '?' per UTF-8 encoded character.
        size_t len = (c >= 0xF0) ? 4 : (c >= 0xE0) ? 3 : (c >= 0xC0) ? 2 : 1;
        // Takes in continuation bytes up to the expected length but stops at the end of the text
        // or at a byte of another kind. It starts at 1, so even a stray byte moves the outer loop
        // forward. "aéb" gives 'a', '?', 'b'.
        size_t j = 1;
        while (j < len && i + j < str.size() && (static_cast<unsigned char>(str[i + j]) & 0xC0) == 0x80) ++j;
        bytes.push_back('?');
        i += j;
    }
    return bytes;
}

std::string StringUtil::ToComma(std::string_view text) {
    if (text.empty()) return "";
    // Text that is not an unsigned number, including a negative one, shows as "0"; empty text
    // stays empty.
    return ToComma(ParseULong(text, 0));
}

std::string StringUtil::ToComma(uint64_t value) {
    return GroupDigits(std::to_string(value));
}

std::string StringUtil::ToComma(int32_t value) {
    return ToComma(static_cast<int64_t>(value));
}

std::string StringUtil::ToComma(int64_t value) {
    if (value >= 0) return ToComma(static_cast<uint64_t>(value));
    std::string text = ToComma(Magnitude(value));
    text.insert(text.begin(), '-');
    return text;
}

// Shortens a value to a thousands unit, cutting extra decimals instead of rounding. With
// decimalPlace 2 and maxUnitLevel 4, 1234567 reaches level 2 and becomes "1.23" plus the unit
// text; with maxUnitLevel 1 it becomes "1,234.56" plus the unit text.
std::string StringUtil::ToUnit(int64_t value, int64_t unitMinValue, int64_t decimalPlace, int minUnitLevel,
                               int maxUnitLevel) {
    const uint64_t m = Magnitude(value);
    if (maxUnitLevel < 0) maxUnitLevel = 0;
    if (maxUnitLevel > 4) maxUnitLevel = 4;
    int level = 0;
    uint64_t power = 1;
    // Stopping at level 4 keeps power at 10^12 or less, so the multiplication cannot overflow.
    while (level < 4 && m >= power * 1000) {
        power *= 1000;
        ++level;
    }
    constexpr uint64_t kAlwaysUnit = 1000000000000000ULL;  // 10^15
    std::string result;
    // The sign test comes first because a negative minimum would turn huge when cast; zero or less
    // means no minimum.
    const bool belowMin = unitMinValue > 0 && m < static_cast<uint64_t>(unitMinValue);
    // Small values, by level or by minimum, are written out in full, but from 10^15 on the unit
    // form is used whatever the limits say.
    if (m < kAlwaysUnit && (level < minUnitLevel || belowMin)) {
        result = ToComma(m);
    } else {
        // m / 1000^u has at most 3u fractional digits, so truncating to more places changes nothing.
        const int unit = level < maxUnitLevel ? level : maxUnitLevel;
        const int places = static_cast<int>(std::clamp<int64_t>(decimalPlace, 0, 3 * unit));
        uint64_t divisor = 1;
        for (int i = 0; i < unit; ++i) divisor *= 1000;
        uint64_t dropped = 1;  // 10^(3u - places): the digits past the kept places
        for (int i = places; i < 3 * unit; ++i) dropped *= 10;
        const uint64_t whole = m / divisor;
        // For 1234567 at unit 2 with 2 places, the remainder 234567 is divided by 10^4, leaving
        // 23.
        uint64_t fraction = m % divisor / dropped;
        result = ToComma(whole);
        if (fraction != 0) {
            int digits = places;
            // Drops trailing zeros, so 1500000 shows 1.5 and not 1.50. The loop ends because
            // fraction is not 0 here.
            while (fraction % 10 == 0) {
                fraction /= 10;
                --digits;
            }
            const std::string text = std::to_string(fraction);
            result.push_back('.');
            // Restores zeros lost right after the point: 1050000 with 2 places leaves fraction 5
            // and digits 2, so one zero is added for "1.05".
            result.append(static_cast<size_t>(digits) - text.size(), '0');
            result += text;
        }
        result += UNIT_THOUSANDS[unit];
    }
    if (value < 0) result.insert(result.begin(), '-');
    return result;
}
