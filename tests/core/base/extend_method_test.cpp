/*
 * Checks the ExtendMethod helpers against literal inputs: text parsing first, then card, mode and
 * screen conversions, then number formatting, comparison and shuffling. Bad text does not throw in
 * these cases. It yields a fallback value and a log line, so tests of failing input open a
 * ScopedLogCapture before the call and check both the value and the lines. Counts within one
 * capture add up, which makes the order of calls and count checks matter. Two tests touch state of
 * the whole process, the locale and the random generator, and the locale test puts its change
 * back.
 */
#include "core/base/extend_method.h"

#include <clocale>
#include <cmath>
#include <locale>

#include <gtest/gtest.h>

#include "engine/base/log.h"

namespace Client {
namespace {

using Data::Definition::CardNumberType;
using Data::Definition::CardType;
using Data::Definition::SpiderSuitType;
using engine::LogLevel;

// The error count tells blank text from bad text, since both give 0: an empty string logs nothing,
// "abc" logs one error.
struct IntCase {
    const char* text;
    int expected;
    size_t errors;
};

TEST(ExtendMethodParse, ToIntTable) {
    // Outer spaces and a single sign are accepted. 2147483648 is one past the largest 32-bit
    // value, so it gives 0 and an error instead of wrapping, while -2147483648 still fits.
    const IntCase cases[] = {
        {" 42 ", 42, 0}, {"+3", 3, 0}, {"-7 ", -7, 0}, {"4.2", 0, 1}, {"abc", 0, 1},
        {"2147483648", 0, 1}, {"-2147483648", INT32_MIN, 0}, {"", 0, 0}, {"   ", 0, 0}, {"+-3", 0, 1},
    };
    for (const auto& c : cases) {
        // A capture for each row keeps one row's errors out of the next row's count.
        engine::ScopedLogCapture capture;
        EXPECT_EQ(ExtendMethod::ToInt(c.text), c.expected) << c.text;
        EXPECT_EQ(capture.sink().Count(LogLevel::Error), c.errors) << c.text;
        if (c.errors) {
            // The added space is the separator before the input at the end of the log line, so
            // "4.2" is searched as " 4.2".
            EXPECT_TRUE(capture.sink().Contains(std::string(" ") + c.text)) << c.text;
        }
    }
}

TEST(ExtendMethodParse, ErrorLineHasFunctionReasonAndInput) {
    engine::ScopedLogCapture capture;
    ExtendMethod::ToInt("abc");
    // Must stop the test when the count is wrong, because the next line indexes the first entry.
    ASSERT_EQ(capture.sink().lines().size(), 1u);
    EXPECT_EQ(capture.sink().lines()[0].message, "ToInt not an integer abc");
}

TEST(ExtendMethodParse, ToLongTakesSixtyFourBits) {
    engine::ScopedLogCapture capture;
    EXPECT_EQ(ExtendMethod::ToLong("3000000000"), 3000000000LL);
    // This is 2 to the power 63, one past the largest signed 64-bit value. It accounts for the
    // single error below; 3000000000 overflows only 32 bits.
    EXPECT_EQ(ExtendMethod::ToLong("9223372036854775808"), 0);
    EXPECT_EQ(capture.sink().Count(LogLevel::Error), 1u);
}

// One row serves both parsers: the expected value is narrowed for the float check, and the error
// count is for one parser call.
struct FloatCase {
    const char* text;
    double expected;
    size_t errors;
};

TEST(ExtendMethodParse, ToFloatAndToDoubleTable) {
    // The C library's strtod would read "inf", "nan" and "0x1p3", but here they are errors.
    // "1e999" is beyond the range of a double and gives 0, not infinity.
    const FloatCase cases[] = {
        {"0.25", 0.25, 0}, {"-1e-3", -0.001, 0}, {" 2.5E2 ", 250.0, 0}, {"+0.5", 0.5, 0},
        {"1,5", 0, 1},     {"inf", 0, 1},        {"nan", 0, 1},          {"0x1p3", 0, 1},
        {"", 0, 0},        {"1e999", 0, 1},
    };
    for (const auto& c : cases) {
        engine::ScopedLogCapture capture;
        EXPECT_FLOAT_EQ(ExtendMethod::ToFloat(c.text), static_cast<float>(c.expected)) << c.text;
        EXPECT_DOUBLE_EQ(ExtendMethod::ToDouble(c.text), c.expected) << c.text;
        // Both parsers ran under this capture, so a bad row such as "1,5" logs 2 * 1 = 2 errors
        // and a good row none.
        EXPECT_EQ(capture.sink().Count(LogLevel::Error), 2 * c.errors) << c.text;
    }
}

// A comma-decimal locale must not change how stored numbers read or print.
TEST(ExtendMethodParse, NumbersIgnoreTheLocale) {
    // A facet made here needs no locale installed on the machine, so this half of the test runs
    // everywhere.
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The new locale owns the facet and deletes it with its last reference, so there is no delete
    // here.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    EXPECT_FLOAT_EQ(ExtendMethod::ToFloat("0.25"), 0.25f);
    EXPECT_EQ(ExtendMethod::FormatNumber(0.25), "0.25");
    // Restored before anything else runs, or later tests in the process would inherit the decimal
    // comma.
    std::locale::global(previous);

    // A locale built from a custom facet has no name, and making it global leaves the C library's
    // locale alone. Functions of the C library therefore need this second check, which is skipped
    // where the German locale is not installed.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) {
        EXPECT_FLOAT_EQ(ExtendMethod::ToFloat("0.25"), 0.25f);
        EXPECT_EQ(ExtendMethod::ConvertToUnitText(1234), "1.23K");
        std::setlocale(LC_ALL, "C");
    }
}

// Case and outer spaces are ignored. Empty text is a silent false, while an unknown word is false
// with an error.
TEST(ExtendMethodParse, ToBool) {
    engine::ScopedLogCapture capture;
    EXPECT_TRUE(ExtendMethod::ToBool("TRUE"));
    EXPECT_FALSE(ExtendMethod::ToBool(" false "));
    EXPECT_FALSE(ExtendMethod::ToBool(""));
    EXPECT_EQ(capture.sink().Count(LogLevel::Error), 0u);
    EXPECT_FALSE(ExtendMethod::ToBool("yes"));
    EXPECT_EQ(capture.sink().Count(LogLevel::Error), 1u);
}

TEST(ExtendMethodParse, ToEnumByNameOrNumber) {
    engine::ScopedLogCapture capture;
    EXPECT_EQ(ExtendMethod::ToEnum<CardType>("Heart"), CardType::Heart);
    EXPECT_EQ(ExtendMethod::ToEnum<CardType>(" Diamond "), CardType::Diamond);
    EXPECT_EQ(ExtendMethod::ToEnum<CardType>("2"), CardType::Heart);
    // A number that matches no named value is kept as it is, without an error, so callers can
    // receive a value outside the enum's names.
    EXPECT_EQ(static_cast<int>(ExtendMethod::ToEnum<CardType>("7")), 7);
    EXPECT_EQ(ExtendMethod::ToEnum<CardType>(""), CardType::Spade);
    EXPECT_EQ(capture.sink().Count(LogLevel::Error), 0u);
    // Names are matched with their case, so "heart" fails where "Heart" succeeded. This and
    // "Suit_3" make up the two errors counted below.
    EXPECT_EQ(ExtendMethod::ToEnum<CardType>("heart"), CardType::Spade);
    EXPECT_EQ(ExtendMethod::ToEnum<SpiderSuitType>("Suit_3"), SpiderSuitType::Suit_1);
    EXPECT_EQ(capture.sink().Count(LogLevel::Error), 2u);
    // Digits in an enum attribute read as values: "1" is Num_2, not Num_1.
    EXPECT_EQ(ExtendMethod::ToEnum<CardNumberType>("1"), CardNumberType::Num_2);
    // The reverse direction also falls back to digits when the value has no name.
    EXPECT_EQ(ExtendMethod::EnumText(static_cast<CardType>(9)), "9");
}

TEST(ExtendMethodParse, ToColor) {
    engine::ScopedLogCapture capture;
    EXPECT_EQ(ExtendMethod::ToColor("#FF0000"), engine::Color(1, 0, 0, 1));
    const auto green = ExtendMethod::ToColor("#00FF0080");
    EXPECT_FLOAT_EQ(green.g, 1.f);
    // The last two digits are alpha: hexadecimal 80 is 128, out of 255.
    EXPECT_FLOAT_EQ(green.a, 128.f / 255.f);
    // In the short form each digit is doubled: "#F008" reads as "#FF000088", and hexadecimal 88 is
    // 136.
    EXPECT_EQ(ExtendMethod::ToColor("#F00"), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(ExtendMethod::ToColor("#F008"), engine::Color(1, 0, 0, 136.f / 255.f));
    EXPECT_EQ(capture.sink().lines().size(), 0u);
    // Bad colours give the clear colour and log a warning, not an error as the number parsers do.
    EXPECT_EQ(ExtendMethod::ToColor("red"), engine::Color::Clear());
    EXPECT_EQ(ExtendMethod::ToColor("#GG0000"), engine::Color::Clear());
    ASSERT_EQ(capture.sink().Count(LogLevel::Warn), 2u);
    EXPECT_EQ(capture.sink().lines()[0].message, "Not parsing Color red");
}

TEST(ExtendMethodParse, Vectors) {
    const engine::Vector3 v123{1, 2, 3};
    EXPECT_EQ(ExtendMethod::ToVector3("(1,2,3)"), v123);
    EXPECT_EQ(ExtendMethod::ToVector3("1,2,3"), v123);
    // A surplus component is dropped, but too few components or an unclosed bracket give the zero
    // vector.
    EXPECT_EQ(ExtendMethod::ToVector3("1,2,3,4"), v123);
    EXPECT_EQ(ExtendMethod::ToVector3("1,2"), engine::Vector3{});
    EXPECT_EQ(ExtendMethod::ToVector3("(1,2,3"), engine::Vector3{});
    EXPECT_EQ(ExtendMethod::ToVector2("0.5, -2"), engine::Vector2(0.5f, -2.f));
    // The four-part version returns an optional, so a failure can be told from a real zero vector.
    EXPECT_FALSE(ExtendMethod::ToVector4("1,2,3").has_value());
    EXPECT_EQ(ExtendMethod::ToQuaternion("(0,0,0,1)"), engine::Quaternion::Identity());
}

TEST(ExtendMethodParse, ToSnakeCase) {
    EXPECT_EQ(ExtendMethod::ToSnakeCase("DailyChallenge"), "daily_challenge");
    EXPECT_EQ(ExtendMethod::ToSnakeCase("CardFrontSkin"), "card_front_skin");
    // Each capital after the first gets its own underscore; a run of capitals is not kept together
    // as one word.
    EXPECT_EQ(ExtendMethod::ToSnakeCase("WOSBG"), "w_o_s_b_g");
    EXPECT_EQ(ExtendMethod::ToSnakeCase(""), "");
}

TEST(ExtendMethodCards, ToCardTypeKeepsTheEngineSwap) {
    EXPECT_EQ(ExtendMethod::ToCardType(1), CardType::Spade);
    EXPECT_EQ(ExtendMethod::ToCardType(2), CardType::Heart);
    EXPECT_EQ(ExtendMethod::ToCardType(4), CardType::Diamond);
    EXPECT_EQ(ExtendMethod::ToCardType(8), CardType::Clover);
    // The accepted inputs are single bits, 1, 2, 4 and 8. 3 sets two bits and 16 lies past the
    // last one, so both are Unknown.
    EXPECT_EQ(ExtendMethod::ToCardType(3), CardType::Unknown);
    EXPECT_EQ(ExtendMethod::ToCardType(16), CardType::Unknown);
}

TEST(ExtendMethodCards, NextAndPrevNumbers) {
    EXPECT_EQ(ExtendMethod::ToNextNumberType(CardNumberType::Unknown), CardNumberType::Num_1);
    EXPECT_EQ(ExtendMethod::ToNextNumberType(CardNumberType::Num_1), CardNumberType::Num_2);
    EXPECT_EQ(ExtendMethod::ToNextNumberType(CardNumberType::Num_13), CardNumberType::Max);
    // Stepping stops at the ends instead of wrapping: Max stays Max going up, and Unknown stays
    // Unknown going down.
    EXPECT_EQ(ExtendMethod::ToNextNumberType(CardNumberType::Max), CardNumberType::Max);
    EXPECT_EQ(ExtendMethod::ToPrevNumberType(CardNumberType::Unknown), CardNumberType::Unknown);
    EXPECT_EQ(ExtendMethod::ToPrevNumberType(CardNumberType::Num_1), CardNumberType::Unknown);
    EXPECT_EQ(ExtendMethod::ToPrevNumberType(CardNumberType::Num_13), CardNumberType::Num_12);
    EXPECT_EQ(ExtendMethod::ToPrevNumberType(CardNumberType::Max), CardNumberType::Num_13);
    EXPECT_EQ(ExtendMethod::ToCardNumberType(13), CardNumberType::Num_13);
    EXPECT_EQ(ExtendMethod::ToCardNumberType(0), CardNumberType::Unknown);
    EXPECT_TRUE(ExtendMethod::IsNextNumber(CardNumberType::Num_5, CardNumberType::Num_6));
    EXPECT_FALSE(ExtendMethod::IsNextNumber(CardNumberType::Num_6, CardNumberType::Num_5));
    EXPECT_TRUE(ExtendMethod::IsPrevNumber(CardNumberType::Num_6, CardNumberType::Num_5));
    // Argument order: IsLess(current, target) asks whether target is below current.
    EXPECT_TRUE(ExtendMethod::IsLess(CardNumberType::Num_5, CardNumberType::Num_2));
    EXPECT_FALSE(ExtendMethod::IsLess(CardNumberType::Num_2, CardNumberType::Num_5));
    EXPECT_TRUE(ExtendMethod::IsEqualGreater(CardNumberType::Num_5, CardNumberType::Num_5));
}

// Spade and Clover form one colour, Heart and Diamond the other. The table is symmetric, so the
// order of the arguments does not change the answer.
TEST(ExtendMethodCards, OtherColorMatrix) {
    const CardType types[] = {CardType::Unknown, CardType::Spade, CardType::Clover, CardType::Heart,
                              CardType::Diamond};
    // Rows: suit; columns: target. Unknown is "other" to everything.
    const bool expected[5][5] = {
        {true, true, true, true, true},
        {true, false, false, true, true},
        {true, false, false, true, true},
        {true, true, true, false, false},
        {true, true, true, false, false},
    };
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            EXPECT_EQ(ExtendMethod::IsOtherColor(types[i], types[j]), expected[i][j]) << i << "," << j;
        }
    }
}

TEST(ExtendMethodModes, SuitConversions) {
    EXPECT_EQ(ExtendMethod::ToSuitNumber(SpiderSuitType::Suit_4), 4);
    EXPECT_EQ(ExtendMethod::ToSuitNumber(SpiderSuitType::Max), 0);
    // The level is not the suit count: four suits give 3, two give 2, and Unknown falls back to 1.
    EXPECT_EQ(ExtendMethod::ToPJGameLevel(SpiderSuitType::Suit_4), 3);
    EXPECT_EQ(ExtendMethod::ToPJGameLevel(SpiderSuitType::Suit_2), 2);
    EXPECT_EQ(ExtendMethod::ToPJGameLevel(SpiderSuitType::Unknown), 1);
    engine::ScopedLogCapture capture;
    EXPECT_EQ(ExtendMethod::ToStatisticsType(SpiderSuitType::Suit_2), Info::User::StatisticsType::Suit2);
    EXPECT_EQ(capture.sink().lines().size(), 0u);
    // A value with no statistics type logs one error that names both the function and the value.
    EXPECT_EQ(ExtendMethod::ToStatisticsType(SpiderSuitType::Max), Info::User::StatisticsType::Unknown);
    EXPECT_EQ(capture.sink().Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.sink().Contains("ToStatisticsType"));
    EXPECT_TRUE(capture.sink().Contains("Max"));
    EXPECT_TRUE(ExtendMethod::IsVegasMode(Info::ScoringType::VegasAcc));
    EXPECT_FALSE(ExtendMethod::IsVegasMode(Info::ScoringType::Normal));
    EXPECT_TRUE(ExtendMethod::IsAscending(Data::Definition::RankingType::BestMove_Daily));
    EXPECT_FALSE(ExtendMethod::IsAscending(Data::Definition::RankingType::BestScore_Daily));
    EXPECT_EQ(ExtendMethod::ToLearboardID(Data::Definition::RankingType::Max), "");
}

TEST(ExtendMethodScreen, AnchorsAndOrientation) {
    EXPECT_TRUE(ExtendMethod::IsUpper(2));
    EXPECT_TRUE(ExtendMethod::IsMiddle(4));
    EXPECT_TRUE(ExtendMethod::IsLower(6));
    EXPECT_TRUE(ExtendMethod::IsRight(8));
    EXPECT_FALSE(ExtendMethod::IsLeft(9));
    using engine::ScreenOrientation;
    // Both portrait directions become Portrait and LandscapeRight becomes LandscapeLeft; automatic
    // rotation also counts as Portrait.
    EXPECT_EQ(ExtendMethod::Normalize(ScreenOrientation::PortraitUpsideDown), ScreenOrientation::Portrait);
    EXPECT_EQ(ExtendMethod::Normalize(ScreenOrientation::LandscapeRight), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(ExtendMethod::Normalize(ScreenOrientation::AutoRotation), ScreenOrientation::Portrait);
}

TEST(ExtendMethodNumeric, ConvertToUnitText) {
    // The unit is chosen before rounding, so 999.5 prints as "1000" without a K, and 999999 / 1000
    // = 999.999 prints as "1000.00K". Negative values get no unit, and 1e105 falls back to an
    // exponent.
    const std::pair<double, const char*> cases[] = {
        {999, "999"},        {999.5, "1000"},         {-5, "-5"},          {1000, "1.00K"},
        {1234, "1.23K"},     {999999, "1000.00K"},    {1e6, "1.00M"},      {2.5e6, "2.50M"},
        {1e105, "1.00E+105"}, {-5000, "-5000"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(ExtendMethod::ConvertToUnitText(value), text) << value;
}

// Infinity divided by 1000 is still infinity, so scaling by repeated division would never end.
// Each non-finite value gives "0" and one error.
TEST(ExtendMethodNumeric, ConvertToUnitTextOfNonFiniteStops) {
    engine::ScopedLogCapture capture;
    EXPECT_EQ(ExtendMethod::ConvertToUnitText(INFINITY), "0");
    EXPECT_EQ(ExtendMethod::ConvertToUnitText(-INFINITY), "0");
    EXPECT_EQ(ExtendMethod::ConvertToUnitText(NAN), "0");
    EXPECT_EQ(capture.sink().Count(LogLevel::Error), 3u);
}

TEST(ExtendMethodNumeric, CompareDoubleUlps) {
    EXPECT_EQ(ExtendMethod::CompareDoubleUlps(1.0, std::nextafter(1.0, 2.0), 4), 0);
    // The two zeros differ in their sign bit, yet must compare equal even with no tolerance.
    EXPECT_EQ(ExtendMethod::CompareDoubleUlps(0.0, -0.0, 0), 0);
    EXPECT_EQ(ExtendMethod::CompareDoubleUlps(2.0, 1.0, 4), 1);
    EXPECT_EQ(ExtendMethod::CompareDoubleUlps(1.0, 2.0, 4), -1);
    // NaN gives -1 on either side, so swapping the arguments does not flip the sign. A sort cannot
    // rely on this comparison when NaN may occur.
    EXPECT_EQ(ExtendMethod::CompareDoubleUlps(NAN, 1.0, 4), -1);
    EXPECT_EQ(ExtendMethod::CompareDoubleUlps(1.0, NAN, 4), -1);
}

TEST(ExtendMethodNumeric, Shuffle) {
    std::vector<int> empty;
    ExtendMethod::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{7};
    ExtendMethod::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});

    // One generator for the process: two calls in a row give different orders.
    ExtendMethod::SeedRandom(12345);
    // Both lists start with the same order, so a difference afterwards comes from the generator
    // moving on between the calls. Seeding again before the second call would repeat the first
    // order.
    std::vector<int> a(20), b(20);
    for (int i = 0; i < 20; ++i) a[i] = b[i] = i;
    ExtendMethod::Shuffle(a);
    ExtendMethod::Shuffle(b);
    EXPECT_NE(a, b);
    // Sorting a copy must give back 0 to 19, which shows that the shuffle neither lost nor
    // repeated an element.
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[i], i);
}

}  // namespace
}  // namespace Client
