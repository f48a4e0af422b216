/*
 * Checks how values are read leniently from parsed JSON: a getter converts what it can and gives
 * the caller's default for other kinds. One shared object with a value of each kind drives the
 * keyed getters, and separate nodes drive the forms that take a node pointer. The two families
 * treat unreadable number text differently, which callers have to know before swapping one for the
 * other.
 */
#include "core/util/json_wrapper.h"

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::json;

class JsonWrapperTest : public ::testing::Test {
protected:
    // "d" and "u" are whole numbers beyond int32; "b" and "c" are texts, one numeric and one not.
    Json obj = Json::parse(R"({"a":5,"b":"7","c":"x","d":5000000000,"e":2.5,"f":true,"g":null,
                              "h":[1],"i":{"k":1},"n":-3,"u":4294967295})");
};

TEST_F(JsonWrapperTest, GetIntByKind) {
    struct Case {
        const char* key;
        int32_t expected;
    };
    // Numeric text is converted, so "b" gives 7, while text that is no number gives 0 and not the
    // default. Fractions, flags, null, arrays, missing keys and numbers out of range give the
    // default -1.
    const Case cases[] = {{"a", 5}, {"b", 7}, {"c", 0}, {"d", -1}, {"e", -1}, {"f", -1},
                          {"g", -1}, {"h", -1}, {"missing", -1}, {"n", -3}, {"u", -1}, {"", -1}};
    for (const Case& c : cases) EXPECT_EQ(JsonWrapper::GetInt(obj, c.key, -1), c.expected) << c.key;
    EXPECT_EQ(JsonWrapper::GetInt(nullptr, "a", -1), -1);
    EXPECT_EQ(JsonWrapper::GetInt(Json::array({1}), "a", -1), -1);
}

TEST_F(JsonWrapperTest, OtherKeyedGetters) {
    EXPECT_EQ(JsonWrapper::GetLong(obj, "d", -1), 5000000000LL);
    EXPECT_EQ(JsonWrapper::GetLong(obj, "c", -1), 0);
    EXPECT_EQ(JsonWrapper::GetLong(obj, "e", -1), -1);
    // A negative number is reinterpreted, not refused: -3 becomes 2^64 - 3.
    EXPECT_EQ(JsonWrapper::GetULong(obj, "n", 0), static_cast<uint64_t>(-3));
    // For text that is no number this getter gives the default, where GetLong above gives 0.
    EXPECT_EQ(JsonWrapper::GetULong(obj, "c", 9), 9u);
    EXPECT_DOUBLE_EQ(JsonWrapper::GetDouble(obj, "c", 1.5), 1.5);
    EXPECT_DOUBLE_EQ(JsonWrapper::GetDouble(obj, "a", 0), 5.0);
    EXPECT_DOUBLE_EQ(JsonWrapper::GetDouble(obj, "e", 0), 2.5);
    EXPECT_TRUE(JsonWrapper::GetBoolean(obj, "f", false));
    // Asked with both defaults to show that the number 5 is not converted to a flag: the answer
    // follows the default each time.
    EXPECT_TRUE(JsonWrapper::GetBoolean(obj, "a", true));
    EXPECT_FALSE(JsonWrapper::GetBoolean(obj, "a", false));
    EXPECT_EQ(JsonWrapper::GetString(obj, "a", "dv"), "5");
    EXPECT_EQ(JsonWrapper::GetString(obj, "d", "dv"), "5000000000");
    // Flags become text with a capital letter, unlike their JSON spelling.
    EXPECT_EQ(JsonWrapper::GetString(obj, "f", "dv"), "True");
    EXPECT_EQ(JsonWrapper::GetString(obj, "g", "dv"), "dv");
    EXPECT_EQ(JsonWrapper::GetString(obj, "h", "dv"), "dv");
    EXPECT_EQ(JsonWrapper::GetString(obj, "b", "dv"), "7");
}

TEST_F(JsonWrapperTest, NodesAndKeys) {
    // A key whose value is null still counts as present, though GetObject below gives no node for
    // it.
    EXPECT_TRUE(JsonWrapper::HasKey(obj, "g"));
    EXPECT_FALSE(JsonWrapper::HasKey(obj, "zz"));
    EXPECT_FALSE(JsonWrapper::HasKey(Json::array({1}), "a"));
    EXPECT_FALSE(JsonWrapper::HasKey(nullptr, "a"));
    EXPECT_NE(JsonWrapper::GetArray(obj, "h"), nullptr);
    EXPECT_EQ(JsonWrapper::GetArray(obj, "i"), nullptr);
    EXPECT_NE(JsonWrapper::GetObject(obj, "i"), nullptr);
    EXPECT_EQ(JsonWrapper::GetObject(obj, "h"), nullptr);
    EXPECT_EQ(JsonWrapper::GetObject(obj, "g"), nullptr);
}

TEST_F(JsonWrapperTest, UnkeyedAndArrays) {
    const Json five = 5, text = "12", bad = "q", big = 5000000000LL;
    EXPECT_EQ(JsonWrapper::GetInt(&five, -1), 5);
    EXPECT_EQ(JsonWrapper::GetInt(&text, -1), 12);
    // Without a key, unreadable text gives the default -1, not the 0 of the keyed getter.
    EXPECT_EQ(JsonWrapper::GetInt(&bad, -1), -1);
    // Too large for int32, so the default comes back instead of a cut-off number; GetLong reads it
    // whole.
    EXPECT_EQ(JsonWrapper::GetInt(&big, -1), -1);
    EXPECT_EQ(JsonWrapper::GetLong(&big, -1), 5000000000LL);
    EXPECT_EQ(JsonWrapper::GetLong(&bad, -1), -1);
    EXPECT_EQ(JsonWrapper::GetInt(nullptr, -1), -1);

    const Json arr = Json::parse(R"([1,"2","x",3.5,4000000000])");
    // Elements that cannot be read as whole numbers, "x" and 3.5 here, become 0 and are not
    // dropped, so the others keep their positions.
    EXPECT_EQ(JsonWrapper::GetLongArray(&arr, ""), (std::vector<int64_t>{1, 2, 0, 0, 4000000000LL}));
    const Json holder = {{"k", arr}};
    EXPECT_EQ(JsonWrapper::GetLongArray(&holder, "k")->size(), 5u);
    EXPECT_FALSE(JsonWrapper::GetLongArray(&holder, "none").has_value());
    EXPECT_EQ(JsonWrapper::GetLongElement(&arr, 1, -9), 2);
    // Indexes outside 0 to 4 give the default, as does a node that is not an array.
    EXPECT_EQ(JsonWrapper::GetLongElement(&arr, -1, -9), -9);
    EXPECT_EQ(JsonWrapper::GetLongElement(&arr, 5, -9), -9);
    EXPECT_EQ(JsonWrapper::GetLongElement(&five, 0, -9), -9);
}

TEST(JsonWrapperParse, ToJsonData) {
    // Empty, truncated and malformed text are reported by an empty optional, not by an exception.
    EXPECT_FALSE(JsonWrapper::ToJsonData("").has_value());
    EXPECT_FALSE(JsonWrapper::ToJsonData("{\"a\":").has_value());
    EXPECT_FALSE(JsonWrapper::ToJsonData("not json").has_value());
    auto parsed = JsonWrapper::ToJsonData(R"({"a":[1,2]})");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ((*parsed)["a"].size(), 2u);
}

}  // namespace
