/*
 * Models amounts that carry a kind, so that prices and currencies cannot be mixed by accident.
 * KindValue holds the kind and a 32-bit amount and sends its arithmetic through WrappingInt, which
 * defines the cases that C++ leaves undefined. PriceData and CurrencyData fix the enum and its
 * empty kind and add text and JSON conversion. Operators return the base type, which converts back
 * implicitly.
 */
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "core/data/definition_enums.h"

namespace Client::Data {

// None doubles as the empty kind of PriceData, so a zero-initialised PriceType means no price.
enum class PriceType { None = 0, Ads = 1, Max = 2 };

// Lives in Client::Data rather than in Definition because lookup follows the namespace of the
// enum.
inline Definition::EnumEntryList<PriceType> EnumEntries(PriceType) {
    static constexpr std::array<std::pair<PriceType, std::string_view>, 3> kEntries{{
        {PriceType::None, "None"}, {PriceType::Ads, "Ads"}, {PriceType::Max, "Max"}}};
    return kEntries;
}

// The empty kind is -1 here, so CurrencyType{} is Coin, not Unknown.
enum class CurrencyType { Unknown = -1, Coin = 0, Max = 1 };

inline Definition::EnumEntryList<CurrencyType> EnumEntries(CurrencyType) {
    static constexpr std::array<std::pair<CurrencyType, std::string_view>, 3> kEntries{{
        {CurrencyType::Unknown, "Unknown"}, {CurrencyType::Coin, "Coin"}, {CurrencyType::Max, "Max"}}};
    return kEntries;
}

// 32-bit arithmetic that wraps instead of overflowing; x / 0 is 0, x % 0 is x, INT_MIN / -1 is INT_MIN.
struct WrappingInt {
    // Signed overflow is undefined while unsigned arithmetic wraps, hence the casts: 2147483647 +
    // 1 gives -2147483648.
    static int32_t Add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
    static int32_t Sub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
    static int32_t Mul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
    static int32_t Div(int32_t a, int32_t b) {
        if (b == 0) return 0;
        // INT_MIN / -1 does not fit in 32 bits and is undefined; subtracting from 0 negates any
        // other value the same way and wraps this one.
        if (b == -1) return Sub(0, a);
        // Rounds toward zero: -7 / 2 is -3, and Mod(-7, 2) is -1.
        return a / b;
    }
    static int32_t Mod(int32_t a, int32_t b) {
        if (b == 0) return a;
        // The remainder by -1 is 0 for any value, but evaluating INT_MIN % -1 would be undefined.
        if (b == -1) return 0;
        return a % b;
    }
};

// An amount counted in a kind; arithmetic refuses to mix kinds. Kind is PriceType or CurrencyType and
// kEmpty the kind of "no kind".
template <class Kind, Kind kEmpty>
class KindValue {
public:
    constexpr KindValue() = default;
    constexpr KindValue(Kind kind, int32_t value) : kind_(kind), value_(value) {}

    static constexpr KindValue Empty() { return {}; }
    // Looks at the kind alone: a Coin amount of 0 is valid, while an amount of 5 with the empty
    // kind is not.
    constexpr bool isInvalid() const { return kind_ == kEmpty; }
    constexpr bool IsEqualType(const KindValue& other) const { return kind_ == other.kind_; }
    constexpr bool IsEqualType(Kind kind) const { return kind_ == kind; }
    constexpr int32_t value() const { return value_; }
    void SetValue(int32_t value) { value_ = value; }
    // Explicit, so a value does not silently lose its kind by turning into a number.
    explicit constexpr operator int32_t() const { return value_; }

    friend KindValue operator+(const KindValue& a, const KindValue& b) { return Combine(a, b, &WrappingInt::Add); }
    friend KindValue operator-(const KindValue& a, const KindValue& b) { return Combine(a, b, &WrappingInt::Sub); }
    friend KindValue operator*(const KindValue& a, const KindValue& b) { return Combine(a, b, &WrappingInt::Mul); }
    friend KindValue operator/(const KindValue& a, const KindValue& b) { return Combine(a, b, &WrappingInt::Div); }
    friend KindValue operator%(const KindValue& a, const KindValue& b) { return Combine(a, b, &WrappingInt::Mod); }
    // A plain number takes on the kind of the left operand, so the kind check in Combine is not
    // needed.
    friend KindValue operator+(const KindValue& a, int32_t n) { return {a.kind_, WrappingInt::Add(a.value_, n)}; }
    friend KindValue operator-(const KindValue& a, int32_t n) { return {a.kind_, WrappingInt::Sub(a.value_, n)}; }
    friend KindValue operator*(const KindValue& a, int32_t n) { return {a.kind_, WrappingInt::Mul(a.value_, n)}; }
    friend KindValue operator/(const KindValue& a, int32_t n) { return {a.kind_, WrappingInt::Div(a.value_, n)}; }
    KindValue& operator++() {
        value_ = WrappingInt::Add(value_, 1);
        return *this;
    }
    KindValue& operator--() {
        value_ = WrappingInt::Sub(value_, 1);
        return *this;
    }
    // Compares kind and amount, so two values of the empty kind with different amounts are
    // unequal.
    friend constexpr bool operator==(const KindValue&, const KindValue&) = default;
    // Built from the same two fields as ==, so equal values hash alike. Ads with 3 gives (1 * 33)
    // ^ 3 = 34.
    int32_t GetHashCode() const { return (static_cast<int32_t>(kind_) * 33) ^ value_; }

protected:
    // The order of the checks matters. An empty right operand returns a unchanged whatever the
    // operator, so Ads 5 * Empty is Ads 5, not 0. An empty left operand with a non-empty right one
    // counts as a mismatch and gives the empty value: Empty + Ads 5 is Empty.
    static KindValue Combine(const KindValue& a, const KindValue& b, int32_t (*op)(int32_t, int32_t)) {
        if (b.kind_ == kEmpty) return a;
        if (a.kind_ != b.kind_) return {};
        return {a.kind_, op(a.value_, b.value_)};
    }

    Kind kind_ = kEmpty;
    int32_t value_ = 0;
};

// A price of a theme: watched ads or nothing.
class PriceData : public KindValue<PriceType, PriceType::None> {
public:
    using KindValue::KindValue;
    PriceData(const KindValue& v) : KindValue(v) {}  // NOLINT: arithmetic results convert back
    // Hides the base version so that the result is a PriceData.
    static PriceData Empty() { return {}; }

    PriceType priceType() const { return kind_; }
    // Changes the kind and leaves the amount as it is.
    void SetPriceType(PriceType type) { kind_ = type; }
    std::string ToString() const;
    nlohmann::ordered_json SaveToJsonData() const;
    void LoadFromJsonData(const nlohmann::ordered_json* json);
};

// An amount of an in-game currency.
class CurrencyData : public KindValue<CurrencyType, CurrencyType::Unknown> {
public:
    using KindValue::KindValue;
    // Lets the sum of two CurrencyData, which has the base type, be assigned back to a
    // CurrencyData.
    CurrencyData(const KindValue& v) : KindValue(v) {}  // NOLINT
    static CurrencyData Empty() { return {}; }

    CurrencyType currencyType() const { return kind_; }
    void SetCurrencyType(CurrencyType type) { kind_ = type; }
    std::string ToString() const;
    nlohmann::ordered_json SaveToJsonData() const;
    // Updates this object in place, so fields absent from the JSON keep their earlier values.
    void LoadFromJsonData(const nlohmann::ordered_json* json);
};

}  // namespace Client::Data
