/*
 * Converts between text, numbers, colours, vectors and the game's card, suit and ranking enums.
 * The text readers share a path: Trim and StripPlus clean the input, ParseInteger or ParseNumber
 * reads it whole or rejects it, and the public method picks the default and does any logging.
 * ConvertToUnitText shortens large values with suffixes, relying on CompareDoubleUlps for its
 * thresholds. The only lasting state is the suffix table and the random generator, both built on
 * first use.
 */
#include "core/base/extend_method.h"

#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <system_error>

#include "engine/base/log.h"

namespace Client {
namespace {

constexpr std::string_view kLogCategory = "ExtendMethod";

// "K" .. "Y", then "AA" .. "ZZ".
const std::array<std::string, 34>& UnitSuffixes() {
    static const std::array<std::string, 34> suffixes = [] {
        std::array<std::string, 34> s{"K", "M", "G", "T", "P", "E", "Z", "Y"};
        // The eight single letters fill slots 0 to 7, so "AA" lands in slot 8 and "ZZ" in slot 33,
        // the last of the 34.
        for (int i = 0; i < 26; ++i) s[8 + i] = std::string(2, static_cast<char>('A' + i));
        return s;
    }();
    return suffixes;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Strips one leading '+', which from_chars does not take, unless a sign follows it.
std::string_view StripPlus(std::string_view text) {
    // "+5" becomes "5", while "+-5" stays whole so that from_chars rejects it and does not read it
    // as -5. A lone "+" also stays and fails.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') return text.substr(1);
    return text;
}

std::string FormatFixed(double value, int decimals) {
    // The largest double has 309 digits before the point, so 512 characters leave ample room for
    // the few decimals used here. to_chars ignores the locale.
    std::array<char, 512> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                   decimals);
    if (ec != std::errc{}) return "0";
    return std::string(buffer.data(), end);
}

// Returns -1 for a character that is not a hexadecimal digit.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the first N comma-separated numbers, with or without surrounding parentheses. Further
// components are ignored, so "1,2,3" read with N = 2 gives 1 and 2. On failure out may be partly
// written, so callers must discard it.
template <size_t N>
bool ParseVector(std::string_view text, std::array<float, N>& out) {
    // The parentheses must be the very first and last characters, as the text is not trimmed
    // before this test. Spaces around each number are fine, because ParseNumber trims its piece.
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') text = text.substr(1, text.size() - 2);
    if (text.empty()) return false;
    size_t start = 0;
    for (size_t i = 0; i < N; ++i) {
        if (start > text.size()) return false;
        const size_t comma = text.find(',', start);
        const auto piece = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        auto number = ExtendMethod::ParseNumber(piece);
        if (!number) return false;
        out[i] = static_cast<float>(*number);
        // Without a further comma, start moves past the end so that the next round fails. "(1, 2)"
        // with N = 3 leaves "1, 2", four characters long; start becomes 5 after the second number
        // and the third round returns false.
        start = comma == std::string_view::npos ? text.size() + 1 : comma + 1;
    }
    return true;
}

}  // namespace

// The result is a view into the caller's text and must not outlive it.
std::string_view ExtendMethod::Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

void ExtendMethod::LogParseError(std::string_view function, std::string_view reason, std::string_view input) {
    std::string line(function);
    line += ' ';
    line += reason;
    line += ' ';
    line += input;
    engine::Log::Error(kLogCategory, line);
}

// Writes *reason only when it returns nullopt, so the pointer must be valid and the caller reads
// it only on failure.
std::optional<int64_t> ExtendMethod::ParseInteger(std::string_view text, int64_t min, int64_t max,
                                                  std::string_view* reason) {
    const auto body = StripPlus(Trim(text));
    int64_t value = 0;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    // This catches values beyond 64 bits. The narrower limits are checked below: "3000000000" fits
    // int64_t but fails the int range that ToInt passes.
    if (ec == std::errc::result_out_of_range) {
        *reason = "out of range";
        return std::nullopt;
    }
    // from_chars stops at the first character it cannot use, so "12abc" would pass as 12 without
    // the end check.
    if (ec != std::errc{} || end != body.data() + body.size()) {
        *reason = "not an integer";
        return std::nullopt;
    }
    if (value < min || value > max) {
        *reason = "out of range";
        return std::nullopt;
    }
    return value;
}

int ExtendMethod::ToInt(std::string_view text) {
    // Blank text is handled before parsing, since ParseInteger would reject it and cause a log
    // line.
    if (Trim(text).empty()) return 0;
    std::string_view reason;
    if (auto value = ParseInteger(text, INT32_MIN, INT32_MAX, &reason)) return static_cast<int>(*value);
    LogParseError("ToInt", reason, text);
    return 0;
}

int64_t ExtendMethod::ToLong(std::string_view text) {
    if (Trim(text).empty()) return 0;
    std::string_view reason;
    if (auto value = ParseInteger(text, INT64_MIN, INT64_MAX, &reason)) return *value;
    LogParseError("ToLong", reason, text);
    return 0;
}

std::optional<double> ExtendMethod::ParseNumber(std::string_view text) {
    const auto body = StripPlus(Trim(text));
    if (body.empty()) return std::nullopt;
    // Decimal digits, sign, point and exponent only: no inf, nan or hexadecimal forms.
    for (char c : body) {
        const bool allowed = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
        if (!allowed) return std::nullopt;
    }
    double value = 0.0;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    // The character filter alone lets "1-2" through. Parsing stops after the 1, and the end check
    // rejects it.
    if (ec != std::errc{} || end != body.data() + body.size()) return std::nullopt;
    return value;
}

std::string ExtendMethod::FormatNumber(double value) {
    if (!std::isfinite(value)) return "0";
    std::array<char, 64> buffer{};
    // Without a format argument to_chars writes the shortest text that reads back to the same
    // double, so 0.1 gives "0.1".
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (ec != std::errc{}) return "0";
    return std::string(buffer.data(), end);
}

float ExtendMethod::ToFloat(std::string_view text) {
    if (Trim(text).empty()) return 0.f;
    auto value = ParseNumber(text);
    // The finite test comes after narrowing to float. "1e39" is a valid double but above the float
    // maximum of about 3.4e38, so it is logged as out of range.
    if (value && std::isfinite(static_cast<float>(*value))) return static_cast<float>(*value);
    LogParseError("ToFloat", value ? "out of range" : "not a number", text);
    return 0.f;
}

double ExtendMethod::ToDouble(std::string_view text) {
    if (Trim(text).empty()) return 0.0;
    auto value = ParseNumber(text);
    if (value && std::isfinite(*value)) return *value;
    LogParseError("ToDouble", value ? "out of range" : "not a number", text);
    return 0.0;
}

bool ExtendMethod::ToBool(std::string_view text) {
    const auto body = Trim(text);
    if (body.empty()) return false;
    auto equals = [&](std::string_view word) {
        if (body.size() != word.size()) return false;
        for (size_t i = 0; i < body.size(); ++i) {
            // Only the input is lowered, and only for ASCII letters, so the word passed in must
            // already be lower case.
            const char c = body[i] >= 'A' && body[i] <= 'Z' ? static_cast<char>(body[i] - 'A' + 'a') : body[i];
            if (c != word[i]) return false;
        }
        return true;
    };
    if (equals("true")) return true;
    if (equals("false")) return false;
    LogParseError("ToBool", "not a boolean", text);
    return false;
}

// Accepts #rgb, #rgba, #rrggbb and #rrggbbaa. Anything else, blank text included, logs a warning
// and gives Clear.
engine::Color ExtendMethod::ToColor(std::string_view text) {
    const auto body = Trim(text);
    const size_t digits = body.size() - (body.empty() ? 0 : 1);
    bool ok = !body.empty() && body[0] == '#' && (digits == 3 || digits == 4 || digits == 6 || digits == 8);
    // Alpha starts at 1 and keeps that value when the text has only three channels.
    std::array<float, 4> channels{0.f, 0.f, 0.f, 1.f};
    if (ok) {
        const size_t width = digits <= 4 ? 1 : 2;
        const size_t count = digits / width;
        for (size_t i = 0; i < count && ok; ++i) {
            int value = 0;
            for (size_t k = 0; k < width; ++k) {
                const int h = HexValue(body[1 + i * width + k]);
                if (h < 0) {
                    ok = false;
                    break;
                }
                value = value * 16 + h;
            }
            // Multiplying by 17 repeats the digit: f is 15 and becomes 255, as ff would, and 8
            // becomes 136, the same as 88.
            if (width == 1) value = value * 17;
            channels[i] = static_cast<float>(value) / 255.f;
        }
    }
    if (!ok) {
        engine::Log::Warn(kLogCategory, "Not parsing Color " + std::string(text));
        return engine::Color::Clear();
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

engine::Vector2 ExtendMethod::ToVector2(std::string_view text) {
    std::array<float, 2> v{};
    // A failed parse gives the default vector with no log line, and components read before the
    // failure are dropped.
    if (!ParseVector(text, v)) return {};
    return {v[0], v[1]};
}

engine::Vector3 ExtendMethod::ToVector3(std::string_view text) {
    std::array<float, 3> v{};
    if (!ParseVector(text, v)) return {};
    return {v[0], v[1], v[2]};
}

// nullopt lets the caller tell text that does not parse from a vector of zeros.
std::optional<engine::Vector4> ExtendMethod::ToVector4(std::string_view text) {
    std::array<float, 4> v{};
    if (!ParseVector(text, v)) return std::nullopt;
    return engine::Vector4{v[0], v[1], v[2], v[3]};
}

std::optional<engine::Quaternion> ExtendMethod::ToQuaternion(std::string_view text) {
    std::array<float, 4> v{};
    if (!ParseVector(text, v)) return std::nullopt;
    return engine::Quaternion{v[0], v[1], v[2], v[3]};
}

std::string ExtendMethod::ToSnakeCase(std::string_view text) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Each capital after the first character gets its own underscore: "CardType" becomes
        // "card_type" and "UserID" becomes "user_i_d".
        if (i > 0 && c >= 'A' && c <= 'Z') result += '_';
        result += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return result;
}

ExtendMethod::CardType ExtendMethod::ToCardType(int kind) {
    // Exactly one bit must be set. A combination such as 3 gives Unknown.
    switch (kind) {
        case 1: return CardType::Spade;
        case 2: return CardType::Heart;
        case 4: return CardType::Diamond;
        case 8: return CardType::Clover;
        default: return CardType::Unknown;
    }
}

ExtendMethod::CardNumberType ExtendMethod::ToCardNumberType(int number) {
    if (number < 1 || number > 13) return CardNumberType::Unknown;
    // Card numbers start at 1 and the enum values at 0, so 1 maps to value 0 and 13 to value 12.
    // The cast needs the enum to stay consecutive.
    return static_cast<CardNumberType>(number - 1);
}

// Nothing comes before Num_1, so it gives Unknown, as does a value outside the range Num_2 to Max.
ExtendMethod::CardNumberType ExtendMethod::ToPrevNumberType(CardNumberType number) {
    const int v = static_cast<int>(number);
    if (v >= static_cast<int>(CardNumberType::Num_2) && v <= static_cast<int>(CardNumberType::Max)) {
        return static_cast<CardNumberType>(v - 1);
    }
    return CardNumberType::Unknown;
}

ExtendMethod::CardNumberType ExtendMethod::ToNextNumberType(CardNumberType number) {
    const int v = static_cast<int>(number);
    // Unknown acts as the position before the first card, so stepping up from it gives Num_1.
    // Stepping stops at Max and does not wrap round to Num_1.
    if (number == CardNumberType::Unknown) return CardNumberType::Num_1;
    if (v >= static_cast<int>(CardNumberType::Num_1) && v <= static_cast<int>(CardNumberType::Num_12)) {
        return static_cast<CardNumberType>(v + 1);
    }
    return CardNumberType::Max;
}

bool ExtendMethod::IsNextNumber(CardNumberType current, CardNumberType next) {
    return static_cast<int>(next) == static_cast<int>(current) + 1;
}

bool ExtendMethod::IsPrevNumber(CardNumberType current, CardNumberType next) {
    return static_cast<int>(current) == static_cast<int>(next) + 1;
}

bool ExtendMethod::IsOtherColor(CardType type, CardType target) {
    // Heart against Spade is true, since red on one side meets black on the other. Heart against
    // Diamond fails both comparisons. An Unknown on either side makes the result true, because it
    // is neither red nor black.
    return IsRedColor(type) == IsBlockColor(target) || IsRedColor(target) == IsBlockColor(type);
}

int ExtendMethod::ToSuitNumber(SpiderSuitType suit) {
    switch (suit) {
        case SpiderSuitType::Suit_1: return 1;
        case SpiderSuitType::Suit_2: return 2;
        case SpiderSuitType::Suit_4: return 4;
        default: return 0;
    }
}

Info::User::StatisticsType ExtendMethod::ToStatisticsType(SpiderSuitType suit) {
    using Info::User::StatisticsType;
    switch (suit) {
        case SpiderSuitType::Suit_1: return StatisticsType::Suit1;
        case SpiderSuitType::Suit_2: return StatisticsType::Suit2;
        case SpiderSuitType::Suit_4: return StatisticsType::Suit4;
        default:
            LogParseError("ToStatisticsType", "no statistics for suit type", EnumText(suit));
            return StatisticsType::Unknown;
    }
}

int ExtendMethod::ToPJGameLevel(SpiderSuitType suit) {
    if (suit == SpiderSuitType::Suit_4) return 3;
    if (suit == SpiderSuitType::Suit_2) return 2;
    return 1;
}

bool ExtendMethod::IsVegasMode(Info::ScoringType type) {
    return type == Info::ScoringType::Vegas || type == Info::ScoringType::VegasAcc;
}

bool ExtendMethod::IsAscending(RankingType type) {
    return type == RankingType::BestMove_normal || type == RankingType::BestMove_Daily;
}

std::string ExtendMethod::ToLearboardID(RankingType type) {
    // Indexed by the numeric value of RankingType, so the order here must follow the enum. A value
    // outside the table gives an empty string.
    static constexpr std::array<std::string_view, 6> kIds{
        "spider_board_tier",          "spider_board_level",          "spider_board_best_score_normal",
        "spider_board_best_move_normal", "spider_board_best_score_daily", "spider_board_best_move_daily"};
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(kIds.size())) return {};
    return std::string(kIds[static_cast<size_t>(index)]);
}

engine::ScreenOrientation ExtendMethod::Normalize(engine::ScreenOrientation orientation) {
    using engine::ScreenOrientation;
    if (orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight) {
        return ScreenOrientation::LandscapeLeft;
    }
    // Every orientation other than the two landscape ones counts as Portrait.
    return ScreenOrientation::Portrait;
}

// Returns 0 when the values lie within the given number of representable steps, otherwise 1 when x
// is larger and -1 when it is not.
int ExtendMethod::CompareDoubleUlps(double x, double y, int64_t ulps_tolerance) {
    const auto a = std::bit_cast<int64_t>(x);
    const auto b = std::bit_cast<int64_t>(y);
    // Bit patterns of opposite sign cannot be subtracted meaningfully, so such a pair is equal
    // only as +0 and -0.
    if ((a < 0) != (b < 0)) {
        if (x == y) return 0;
    } else {
        // For doubles of the same sign, neighbouring values have neighbouring bit patterns, so the
        // integer difference counts the steps between them.
        const int64_t diff = a > b ? a - b : b - a;
        if (diff <= ulps_tolerance) return 0;
    }
    return x - y > 0 ? 1 : -1;
}

std::string ExtendMethod::ConvertToUnitText(double value) {
    // Neither infinity nor NaN would ever fall below a candidate, so the loop further down would
    // not end.
    if (!std::isfinite(value)) {
        engine::Log::Error(kLogCategory, "ConvertToUnitText non-finite value " + FormatNumber(value));
        return "0";
    }
    double unit = 1.0;
    // The first pass raises these to -1 and 0, meaning no suffix. For 1500 the first candidate,
    // 1000, is not above the value, so unit becomes 1000. The second, 1000000, is above it and
    // ends the loop with index 0, which gives "1.50K".
    int index = -2;
    int exponent = -3;
    while (true) {
        const double candidate = unit * 1000.0;
        ++index;
        exponent += 3;
        // The tolerance lets a value a few steps under a threshold count as having reached it, so
        // a rounding error just below 1000 shows as "1.00K".
        if (CompareDoubleUlps(candidate, value, 4) == 1) break;
        unit = candidate;
    }
    // Adding 0.0 turns a negative zero into plain zero, so -0.2 prints as "0" and not "-0".
    // Negative values leave the loop on the first pass and so get no suffix: -5000 prints in full.
    if (value < 1000.0 && index < 0) return FormatFixed(std::nearbyint(value) + 0.0, 0);
    const auto& suffixes = UnitSuffixes();
    if (index < static_cast<int>(suffixes.size())) {
        return FormatFixed(value / unit, 2) + suffixes[static_cast<size_t>(index)];
    }
    // Past "ZZ" the power of ten is written out. Index 34 goes with exponent 105, so the text ends
    // in "E+105".
    return FormatFixed(value / unit, 2) + "E+" + std::to_string(exponent);
}

std::mt19937& ExtendMethod::Random() {
    // Seeded on the first call only. Callers share the returned generator, and each draw advances
    // it for all of them.
    static std::mt19937 generator(static_cast<uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

}  // namespace Client
