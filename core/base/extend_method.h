#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/data/definition_enums.h"
#include "core/info/scoring_type.h"
#include "core/info/statistics_type.h"
#include "engine/base/math.h"
#include "engine/base/screen_orientation.h"

namespace Client {

// Stateless conversions and comparisons. Text parsers never throw: an absent or empty text gives the
// default silently; a text that does not parse logs "<Function> <reason> <input>" and gives the default.
// Numbers are read and written with '.' whatever the process locale is.
class ExtendMethod {
public:
    using CardType = Data::Definition::CardType;
    using CardNumberType = Data::Definition::CardNumberType;
    using SpiderSuitType = Data::Definition::SpiderSuitType;
    using RankingType = Data::Definition::RankingType;

    static int ToInt(std::string_view text);
    static int64_t ToLong(std::string_view text);
    static float ToFloat(std::string_view text);
    static double ToDouble(std::string_view text);
    static bool ToBool(std::string_view text);
    static std::string ToSafeString(std::string_view text) { return std::string(text); }
    static engine::Color ToColor(std::string_view text);
    static engine::Vector2 ToVector2(std::string_view text);
    static engine::Vector3 ToVector3(std::string_view text);
    static std::optional<engine::Vector4> ToVector4(std::string_view text);
    static std::optional<engine::Quaternion> ToQuaternion(std::string_view text);
    static std::string ToSnakeCase(std::string_view text);

    // Member name (case-sensitive, trimmed) or a decimal value, member or not.
    template <class E>
    static E ToEnum(std::string_view text);
    // Member name of a value; empty when the value has none.
    template <class E>
    static std::string_view EnumName(E value);
    // Member name, or the decimal value when it has none.
    template <class E>
    static std::string EnumText(E value);

    // Float without a log line; nullopt when the text is not a plain decimal number.
    static std::optional<double> ParseNumber(std::string_view text);
    // Shortest text that reads back to the same float, always with '.'.
    static std::string FormatNumber(double value);

    // Logic engine card kind bits: 1 Spade, 2 Heart, 4 Diamond, 8 Clover (2 and 4 swapped on purpose).
    static CardType ToCardType(int kind);
    static CardNumberType ToCardNumberType(int number);
    static CardNumberType ToPrevNumberType(CardNumberType number);
    static CardNumberType ToNextNumberType(CardNumberType number);
    static bool IsNextNumber(CardNumberType current, CardNumberType next);
    static bool IsPrevNumber(CardNumberType current, CardNumberType next);
    static bool IsLess(CardNumberType current, CardNumberType target) { return target < current; }
    static bool IsEqualLess(CardNumberType current, CardNumberType target) { return target <= current; }
    static bool IsEqual(CardNumberType current, CardNumberType target) { return target == current; }
    static bool IsGreater(CardNumberType current, CardNumberType target) { return target > current; }
    static bool IsEqualGreater(CardNumberType current, CardNumberType target) { return target >= current; }
    static bool IsBlockColor(CardType type) { return type == CardType::Spade || type == CardType::Clover; }
    static bool IsRedColor(CardType type) { return type == CardType::Heart || type == CardType::Diamond; }
    static bool IsOtherColor(CardType type, CardType target);

    static int ToSuitNumber(SpiderSuitType suit);
    static Info::User::StatisticsType ToStatisticsType(SpiderSuitType suit);
    // The logic engine's game mode: 1 one suit, 2 two suits, 3 four suits.
    static int ToPJGameLevel(SpiderSuitType suit);
    static bool IsVegasMode(Info::ScoringType type);
    static bool IsAscending(RankingType type);
    static std::string ToLearboardID(RankingType type);

    // Text anchors 0..8: upper-left, upper-centre, ..., lower-right.
    static bool IsUpper(int anchor) { return anchor >= 0 && anchor <= 2; }
    static bool IsMiddle(int anchor) { return anchor >= 3 && anchor <= 5; }
    static bool IsLower(int anchor) { return anchor >= 6 && anchor <= 8; }
    static bool IsLeft(int anchor) { return anchor == 0 || anchor == 3 || anchor == 6; }
    static bool IsCenter(int anchor) { return anchor == 1 || anchor == 4 || anchor == 7; }
    static bool IsRight(int anchor) { return anchor == 2 || anchor == 5 || anchor == 8; }
    static engine::ScreenOrientation Normalize(engine::ScreenOrientation orientation);

    static int CompareDoubleUlps(double x, double y, int64_t ulps_tolerance);
    static std::string ConvertToUnitText(double value);

    // Not uniform (every position may swap with any other), which the card selection relies on.
    template <class T>
    static void Shuffle(std::vector<T>& list);
    // The one generator of Shuffle, seeded once from the clock; tests reseed it.
    static std::mt19937& Random();
    static void SeedRandom(uint32_t seed) { Random().seed(seed); }

    static std::string_view Trim(std::string_view text);

private:
    static void LogParseError(std::string_view function, std::string_view reason, std::string_view input);
    static std::optional<int64_t> ParseInteger(std::string_view text, int64_t min, int64_t max,
                                               std::string_view* reason);
};

template <class E>
E ExtendMethod::ToEnum(std::string_view text) {
    static_assert(std::is_enum_v<E>);
    const auto trimmed = Trim(text);
    if (trimmed.empty()) return static_cast<E>(0);
    for (const auto& [value, name] : EnumEntries(E{})) {
        if (name == trimmed) return value;
    }
    std::string_view reason;
    using U = std::underlying_type_t<E>;
    if (auto number = ParseInteger(trimmed, INT32_MIN, INT32_MAX, &reason)) {
        return static_cast<E>(static_cast<U>(*number));
    }
    LogParseError("ToEnum", "not a member name", trimmed);
    return static_cast<E>(0);
}

template <class E>
std::string_view ExtendMethod::EnumName(E value) {
    for (const auto& [member, name] : EnumEntries(E{})) {
        if (member == value) return name;
    }
    return {};
}

template <class E>
std::string ExtendMethod::EnumText(E value) {
    if (auto name = EnumName(value); !name.empty()) return std::string(name);
    return std::to_string(static_cast<long long>(value));
}

template <class T>
void ExtendMethod::Shuffle(std::vector<T>& list) {
    if (list.empty()) return;
    std::uniform_int_distribution<size_t> pick(0, list.size() - 1);
    for (size_t i = 0; i < list.size(); ++i) {
        using std::swap;
        swap(list[i], list[pick(Random())]);
    }
}

}  // namespace Client
