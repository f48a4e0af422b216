/*
 * Checks the text helpers: parsing numbers and flags with a fallback, turning text into bytes, and
 * formatting numbers with commas or unit letters. Parsing is all or nothing, so a text that does
 * not fit completely gives the caller's default. Formatting is tested up to the ends of the 64-bit
 * range, where negating a value or passing it through a double would go wrong.
 */
#include "core/util/string_util.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(StringUtilParse, IntegersTakeWholeTextOrDefault) {
    struct Case {
        const char* text;
        int32_t expected;
    };
    // Spaces around the number and a single sign are accepted. The default 7 is not the value of
    // any valid row, so it marks a refusal: 2147483647 is the largest int32 and 2147483648 already
    // gives 7.
    const Case cases[] = {
        {"12", 12},        {"  -34 ", -34},    {"+5", 5},        {"12a", 7},       {"", 7},
        {" ", 7},          {"1.0", 7},         {"2147483647", 2147483647},         {"2147483648", 7},
        {"-2147483648", std::numeric_limits<int32_t>::min()}, {"--1", 7}, {"+-1", 7}, {"0x10", 7},
    };
    for (const Case& c : cases) EXPECT_EQ(StringUtil::ParseInt(c.text, 7), c.expected) << c.text;
    EXPECT_EQ(StringUtil::ParseLong("5000000000", -1), 5000000000LL);
    EXPECT_EQ(StringUtil::ParseLong("9223372036854775808", -1), -1);
    EXPECT_EQ(StringUtil::ParseULong("18446744073709551615", 0), std::numeric_limits<uint64_t>::max());
    // A minus sign is refused here and does not wrap round to a huge value.
    EXPECT_EQ(StringUtil::ParseULong("-1", 9), 9u);
}

TEST(StringUtilParse, FloatsAndBooleans) {
    EXPECT_DOUBLE_EQ(StringUtil::ParseDouble(" 2.5 ", 0), 2.5);
    EXPECT_DOUBLE_EQ(StringUtil::ParseDouble("-0.125", 0), -0.125);
    EXPECT_DOUBLE_EQ(StringUtil::ParseDouble("x", 1.5), 1.5);
    // "nan" and the overflowing "1e999" give the default, so neither a NaN nor an infinity comes
    // out.
    EXPECT_DOUBLE_EQ(StringUtil::ParseDouble("nan", 1.5), 1.5);
    EXPECT_DOUBLE_EQ(StringUtil::ParseDouble("1e999", 1.5), 1.5);
    EXPECT_FLOAT_EQ(StringUtil::ParseFloat("3.25", 0), 3.25f);
    EXPECT_TRUE(StringUtil::ParseBoolean("TRUE", false));
    EXPECT_TRUE(StringUtil::ParseBoolean(" true ", false));
    EXPECT_FALSE(StringUtil::ParseBoolean("False", true));
    // "yes" is not a known flag, so the default comes back.
    EXPECT_TRUE(StringUtil::ParseBoolean("yes", true));
    EXPECT_FALSE(StringUtil::ParseBoolean("", false));
}

TEST(StringUtilBytes, HexAndAscii) {
    std::string error;
    // Upper and lower case digits may be mixed; each pair makes one byte, 0a, Ff and 10.
    EXPECT_EQ(StringUtil::ConvertHexStringToByteArray("0aFf10", &error), (std::vector<uint8_t>{0x0a, 0xff, 0x10}));
    EXPECT_TRUE(error.empty());
    EXPECT_TRUE(StringUtil::ConvertHexStringToByteArray("abc", &error).empty());
    EXPECT_EQ(error, "The binary key cannot have an odd number of digits: abc");
    EXPECT_TRUE(StringUtil::ConvertHexStringToByteArray("zz", &error).empty());
    EXPECT_FALSE(error.empty());
    // The two UTF-8 bytes of the accented letter become a single '?', so replacement goes by
    // character. The literal is split so that the "b" is not read as another hex digit of \xA9.
    EXPECT_EQ(StringUtil::GetBytes("a\xC3\xA9" "b"), (std::vector<uint8_t>{'a', '?', 'b'}));
    EXPECT_TRUE(StringUtil::GetBytes("").empty());
}

TEST(StringUtilFormat, Comma) {
    EXPECT_EQ(StringUtil::ToComma(int32_t{1234}), "1,234");
    EXPECT_EQ(StringUtil::ToComma(int32_t{-1234}), "-1,234");
    EXPECT_EQ(StringUtil::ToComma(int64_t{0}), "0");
    // This value has no positive counterpart in int64_t, so the sign cannot be removed by plain
    // negation.
    EXPECT_EQ(StringUtil::ToComma(std::numeric_limits<int64_t>::min()), "-9,223,372,036,854,775,808");
    EXPECT_EQ(StringUtil::ToComma(uint64_t{999}), "999");
    EXPECT_EQ(StringUtil::ToComma(std::string_view("1234567")), "1,234,567");
    // The text overload gives "0" for a negative number, but an empty text stays empty.
    EXPECT_EQ(StringUtil::ToComma(std::string_view("-5")), "0");
    EXPECT_EQ(StringUtil::ToComma(std::string_view("")), "");
}

TEST(StringUtilFormat, UnitTable) {
    struct Case {
        // Values below unitMin are written in full without a unit; places is the most decimals
        // shown.
        int64_t value, unitMin, places;
        // Level 0 means no unit, 1 is K, 2 is M and 4 is T. The largest unit that fits is used, up
        // to maxLevel, so 1000000 with maxLevel 1 gives "1,000K".
        int minLevel, maxLevel;
        const char* expected;
    };
    // Decimals are cut, not rounded: 65536 is 65.536 thousand and gives "65.53K" with two places.
    // Trailing zeros are dropped, so 12000 is "12K", and places beyond the available digits add
    // nothing.
    const Case cases[] = {
        {1500, 0, 1, 1, 4, "1.5K"},        {-1500, 0, 1, 1, 4, "-1.5K"},  {5000, 10000, 1, 0, 4, "5,000"},
        {65536, 0, 2, 0, 4, "65.53K"},     {999, 0, 0, 0, 4, "999"},      {1000000, 0, 0, 0, 1, "1,000K"},
        {4096, 0, 1, 0, 0, "4,096"},       {12000, 0, 1, 0, 4, "12K"},    {500, 0, 1, 1, 4, "500"},
        {1234567, 0, 1, 0, 1, "1,234.5K"}, {2500000, 0, 2, 0, 4, "2.5M"}, {1000000000000000LL, 0, 0, 9, 4, "1,000T"},
        // Decimal fractions a double cannot hold exactly: 4.1 * 100 is 409.99999999999994.
        {4100, 0, 2, 0, 4, "4.1K"},        {2300, 0, 2, 0, 4, "2.3K"},    {-4100, 0, 1, 0, 4, "-4.1K"},
        {1005, 0, 3, 0, 4, "1.005K"},      {1050, 0, 2, 0, 4, "1.05K"},   {1234567, 0, 20, 0, 1, "1,234.567K"},
        // The ends of the range: |INT64_MIN| and 10^17 with and without a unit.
        {std::numeric_limits<int64_t>::min(), 0, 2, 0, 4, "-9,223,372.03T"},
        {std::numeric_limits<int64_t>::min(), 0, 0, 0, 0, "-9,223,372,036,854,775,808"},
        {std::numeric_limits<int64_t>::max(), 0, 12, 0, 4, "9,223,372.036854775807T"},
        {100000000000000000LL, 0, 2, 0, 4, "100,000T"},
        {100000000000000000LL, 0, 2, 0, 0, "100,000,000,000,000,000"},
        {100000000000000001LL, 0, 12, 0, 4, "100,000.000000000001T"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtil::ToUnit(c.value, c.unitMin, c.places, c.minLevel, c.maxLevel), c.expected) << c.value;
    }
}

}  // namespace
