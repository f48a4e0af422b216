/*
 * Checks the arithmetic, text form, hash and JSON round trip of PriceData and CurrencyData, which
 * both pair a kind with an integer amount. The operators look at the kinds first and at the
 * amounts second, so several expectations here are about which kind survives.
 */
#include "core/data/price_data.h"

#include <climits>

#include <gtest/gtest.h>

#include "engine/base/log.h"

namespace Client::Data {
namespace {

// A right operand of kind None or Unknown counts as nothing, whatever its amount: Ads 3 plus None
// 9 stays Ads 3. Two different real kinds have no common sum and give Empty.
TEST(PriceData, KindsDoNotMix) {
    EXPECT_EQ(PriceData(PriceType::Ads, 3) + PriceData(PriceType::Ads, 4), PriceData(PriceType::Ads, 7));
    EXPECT_EQ(PriceData(PriceType::Ads, 3) + PriceData(PriceType::None, 9), PriceData(PriceType::Ads, 3));
    EXPECT_EQ(PriceData(PriceType::Ads, 3) + PriceData(PriceType::Max, 9), PriceData::Empty());
    EXPECT_EQ(CurrencyData(CurrencyType::Coin, 5) - CurrencyData(CurrencyType::Unknown, 2), CurrencyData(CurrencyType::Coin, 5));
    EXPECT_EQ(CurrencyData(CurrencyType::Coin, 5) + CurrencyData(CurrencyType::Coin, 2), CurrencyData(CurrencyType::Coin, 7));
    EXPECT_TRUE(PriceData::Empty().isInvalid());
    EXPECT_EQ(CurrencyData::Empty().currencyType(), CurrencyType::Unknown);
}

TEST(PriceData, DivisionAndWrapping) {
    const PriceData seven(PriceType::Ads, 7);
    EXPECT_EQ(seven / PriceData(PriceType::Ads, 2), PriceData(PriceType::Ads, 3));
    EXPECT_EQ(seven % PriceData(PriceType::Ads, 2), PriceData(PriceType::Ads, 1));
    // A zero divisor must not trap: the quotient becomes 0 and the remainder stays the whole
    // dividend, 7.
    EXPECT_EQ(seven / PriceData(PriceType::Ads, 0), PriceData(PriceType::Ads, 0));
    EXPECT_EQ(seven % PriceData(PriceType::Ads, 0), PriceData(PriceType::Ads, 7));
    EXPECT_EQ(seven / 0, PriceData(PriceType::Ads, 0));
    EXPECT_EQ((PriceData(PriceType::Ads, INT_MAX) + 1).value(), INT_MIN);
    // The true quotient, 2147483648, does not fit in an int, and plain int division would be
    // undefined here. The result wraps back to INT_MIN.
    EXPECT_EQ((PriceData(PriceType::Ads, INT_MIN) / PriceData(PriceType::Ads, -1)).value(), INT_MIN);
    EXPECT_EQ((PriceData(PriceType::Ads, INT_MIN) % PriceData(PriceType::Ads, -1)).value(), 0);
    EXPECT_EQ((PriceData(PriceType::Ads, INT_MAX) * 2).value(), -2);
    PriceData p(PriceType::Ads, 1);
    ++p;
    EXPECT_EQ(p.value(), 2);
}

TEST(PriceData, TextHashAndJson) {
    EXPECT_EQ(PriceData(PriceType::Ads, 3).ToString(), "Ads, 3");
    // With Ads as 1 this is 33 xor 3, which is 34.
    EXPECT_EQ(PriceData(PriceType::Ads, 3).GetHashCode(), (1 * 33) ^ 3);
    const PriceData saved(PriceType::Ads, 3);
    const auto json = saved.SaveToJsonData();
    EXPECT_EQ(json.dump(), R"({"price_type":"Ads","value":3})");
    PriceData loaded = PriceData::Empty();
    loaded.LoadFromJsonData(&json);
    EXPECT_EQ(loaded, saved);

    // A key absent from the JSON leaves its field alone, so the kind stays Ads while 9 replaces 1.
    PriceData kept(PriceType::Ads, 1);
    const auto only_value = nlohmann::ordered_json::parse(R"({"value":9})");
    kept.LoadFromJsonData(&only_value);
    EXPECT_EQ(kept, PriceData(PriceType::Ads, 9));

    // The capture must exist before the load to count its error. The unknown name Gem falls back
    // to Coin, and starting from Unknown shows that the kind was really changed.
    engine::ScopedLogCapture capture;
    CurrencyData coin(CurrencyType::Unknown, 1);
    const auto bad = nlohmann::ordered_json::parse(R"({"currency_type":"Gem"})");
    coin.LoadFromJsonData(&bad);
    EXPECT_EQ(coin.currencyType(), CurrencyType::Coin);
    EXPECT_EQ(capture.sink().Count(engine::LogLevel::Error), 1u);
}

}  // namespace
}  // namespace Client::Data
