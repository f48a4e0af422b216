/*
 * Holds JsonText to the behaviour of nlohmann's library, which serves as the reference for both
 * reading and writing. A fixed set of texts goes through both readers, which must agree on whether
 * a text is valid and on the resulting tree, number types included. Chosen values and a stream of
 * random ones then go through both writers, which must produce the same bytes. The random test
 * also feeds the written text back into the readers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "logic/json_text.h"

namespace PJ::Test {
namespace {

using Json = nlohmann::json;
using Logic::JsonText;

// Brings the library's answer into the same optional form as JsonText::Parse. The false argument
// turns exceptions off, so bad text yields a discarded value, which is not a JSON null: the text
// "null" is valid and comes back as a value.
std::optional<Json> LibraryParse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

// Equal values of equal types all the way down (nlohmann's == treats 1 and 1u as equal).
::testing::AssertionResult SameTree(const Json& a, const Json& b) {
    // Has to come before any comparison of values, since a signed 1 and an unsigned 1 would
    // otherwise pass as equal.
    if (a.type() != b.type())
        return ::testing::AssertionFailure() << a.dump() << " and " << b.dump() << " differ in type";
    if (a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << "object sizes differ";
        // Walking both objects in step works because the library's default object keeps its keys
        // sorted, so insertion order plays no part. Equal sizes, checked above, keep ib from
        // running past the end.
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
            if (ia.key() != ib.key()) return ::testing::AssertionFailure() << "keys differ";
            // Returning r passes the message of the deepest mismatch up to the caller.
            if (auto r = SameTree(ia.value(), ib.value()); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << "array sizes differ";
        for (size_t i = 0; i < a.size(); ++i)
            if (auto r = SameTree(a[i], b[i]); !r) return r;
        return ::testing::AssertionSuccess();
    }
    // NaN is unequal to itself, so two NaNs need their own test before the general comparison.
    if (a.is_number_float() && std::isnan(a.get<double>()) && std::isnan(b.get<double>()))
        return ::testing::AssertionSuccess();
    if (a != b) return ::testing::AssertionFailure() << a.dump() << " != " << b.dump();
    return ::testing::AssertionSuccess();
}

// Nested(2) gives "[[]]". Depths 64 and 65 in the list below sit on either side of the fast
// reader's nesting limit.
std::string Nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

// Texts inside the fast subset, texts the library reads alone, and malformed ones: the reader must
// answer exactly as the library does.
const std::vector<std::string>& Texts() {
    // Built once and shared by both parse tests, which treat the three groups alike. Some
    // spellings matter: the explicit length 4 keeps the NUL byte inside "[1\0]", and splitting the
    // literal after \x01 keeps the b from being read as another hex digit.
    static const std::vector<std::string> texts = {
        // inside the subset
        R"({"Command":2,"MoveCard":[{"Cards":[{"CardFront":true,"CardID":97}],"TargetSlotID":8}],"ret":0})",
        R"({"b":1,"a":2})", R"({"a":1,"a":[2]})", R"({"a":{"a":1},"a":{"b":2}})", " \t\r\n[ 1 , -2 , 0 , -0 ] \n",
        R"(["a\"b\\c\/d\b\f\n\r\t"])", R"("text")", "17", "-17", "true", "false", "null", "[]", "{}", "[[],{}]",
        "999999999999999999", "-999999999999999999", R"({"x":"\u0041"})", "[\"\x7f\"]", Nested(64),
        // read by the library alone
        "1.5", "-0.0", "1e5", "1E+2", "12345678901234567890", "-9223372036854775808", "-9223372036854775809",
        "18446744073709551615", "18446744073709551616", "[\"\\u00e9\"]", "[\"\\ud83d\\ude00\"]", "[\"\xc3\xa9\"]",
        "\xEF\xBB\xBF{}", Nested(65), Nested(300),
        // malformed
        "", " ", "[", "]", "{", R"({"a"})", R"({"a":})", R"({"a":1,})", "[1,]", "[,1]", "01", "[01]", "-", "--1", "+1",
        ".5", "1.", "tru", "truex", "nul", "[null x]", R"("open)", "\"a\x01" "b\"", R"("\x")", R"("\u12")", "{1:2}",
        "[1] [2]", "[1]x", "//c\n[]", "[\"\\ud83d\"]", "[\"\xc3\"]", "\xEF\xBB", std::string("[1\0]", 4),
        R"({"a":1 "b":2})", R"({"a" 1})", "[1 2]", "[\"" + std::string(1, '\0') + "\"]",
    };
    return texts;
}

TEST(JsonText, ParseAnswersAsTheLibrary) {
    for (const std::string& text : Texts()) {
        SCOPED_TRACE(text);
        const auto ours = JsonText::Parse(text);
        const auto theirs = LibraryParse(text);
        // Fatal on a mismatch, so that theirs holds a value whenever ours does and can be
        // dereferenced below.
        ASSERT_EQ(ours.has_value(), theirs.has_value());
        if (ours) {
            EXPECT_TRUE(SameTree(*ours, *theirs));
        }
    }
}

TEST(JsonText, ParseMembersReadsTheNamedTopLevelMembers) {
    for (const std::string& text : Texts()) {
        SCOPED_TRACE(text);
        const auto ours = JsonText::ParseMembers(text, {"a", "Command", "ret"});
        const auto theirs = LibraryParse(text);
        ASSERT_EQ(ours.has_value(), theirs.has_value());
        if (!ours) continue;
        // Selecting members applies to a top-level object; an array or plain value must come back
        // whole.
        if (!theirs->is_object()) {
            EXPECT_TRUE(SameTree(*ours, *theirs));
            continue;
        }
        ASSERT_TRUE(ours->is_object());
        for (const char* key : {"a", "Command", "ret"}) {
            // A named member has to be present exactly when the library finds it. Members outside
            // the list are not compared, so the reader may drop them.
            ASSERT_EQ(ours->contains(key), theirs->contains(key)) << key;
            if (ours->contains(key)) {
                EXPECT_TRUE(SameTree((*ours)[key], (*theirs)[key]));
            }
        }
    }
    // A member that is skipped is still checked.
    EXPECT_FALSE(JsonText::ParseMembers(R"({"skip":[1,],"ret":0})", {"ret"}));
    // With a repeated key the last value wins, even with a skipped member in between: 1 is
    // replaced by 0.
    EXPECT_EQ(JsonText::ParseMembers(R"({"ret":1,"skip":{"x":[]},"ret":0})", {"ret"})->at("ret"), 0);
}

TEST(JsonText, DumpWritesTheLibraryBytes) {
    std::string controls;
    for (int c = 0; c < 0x20; ++c) controls.push_back(static_cast<char>(c));
    // Includes values with special spellings: negative zero keeps its sign and NaN is written as
    // null. The 64-bit extremes check both ends of the integer range.
    const std::vector<Json> values = {
        Json::object(),
        Json::array(),
        Json{{"b", 1}, {"a", {{"z", Json::array({1, -2, 3u})}, {"y", nullptr}}}, {"c", true}, {"d", false}},
        Json(controls + "\"\\/\x7f plain"),
        Json("caf\xc3\xa9 \xe2\x99\xa5"),
        Json{{"\xe2\x99\xa5key", 1}, {"k\"ey", 2}},
        Json(1.5),
        Json(-0.0),
        Json(1e300),
        Json(std::numeric_limits<double>::quiet_NaN()),
        Json(std::numeric_limits<int64_t>::min()),
        Json(std::numeric_limits<uint64_t>::max()),
        Json::array({Json::array(), Json::object(), Json::array({Json::object({{"x", ""}})})}),
    };
    for (const Json& v : values) EXPECT_EQ(JsonText::Dump(v), v.dump());
    // The byte \xc3 opens a two-byte UTF-8 character whose second byte is absent. The library
    // throws type_error for it by default, and the writer has to fail with the same exception
    // type.
    const Json bad = Json{{"s", std::string("\xc3")}};
    EXPECT_THROW(bad.dump(), Json::type_error);
    EXPECT_THROW(JsonText::Dump(bad), Json::type_error);
}

// Builds a value of random kind, calling itself for the contents of arrays and objects. Depth
// starts at 0 in the caller.
Json RandomValue(std::mt19937& rng, int depth) {
    // Gives 0 to n - 1, so n must be above 0.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto text = [&] {
        static const std::string alphabet = std::string("abcXYZ019 \"\\/\b\f\n\r\t\x01\x1f\x7f") + "\xc3\xa9";
        std::string s;
        for (int i = pick(8); i > 0; --i) {
            // The range stops before the final byte, which is the second half of the two-byte
            // character. Drawing its first byte appends both, so the text stays valid UTF-8.
            const int at = pick(static_cast<int>(alphabet.size()) - 1);
            if (alphabet[static_cast<size_t>(at)] == '\xc3') {
                s += "\xc3\xa9";  // whole characters only
            } else if (alphabet[static_cast<size_t>(at)] != '\xa9') {
                s.push_back(alphabet[static_cast<size_t>(at)]);
            }
        }
        return s;
    };
    // Beyond depth 3 the choice narrows to the six scalar kinds, which ends the recursion at depth
    // 4.
    const int kind = depth > 3 ? pick(6) : pick(8);
    switch (kind) {
        // Mostly negative, and below 2^44 in size, so at most 14 digits.
        case 0: return Json(static_cast<int64_t>(rng()) - static_cast<int64_t>(rng()) * 4096);
        // A shift of up to 32 bits still fits in 64, so values reach 20 digits and go past the
        // length the fast reader handles itself.
        case 1: return Json(static_cast<uint64_t>(rng()) << pick(33));
        case 2: return Json(text());
        case 3: return Json(pick(2) == 0);
        case 4: return Json(nullptr);
        // Sixty-fourths are exact in binary, such as 1/64 = 0.015625, within plus or minus 156.25.
        case 5: return Json(static_cast<double>(static_cast<int>(rng() % 20001) - 10000) / 64.0);
        case 6: {
            Json a = Json::array();
            for (int i = pick(5); i > 0; --i) a.push_back(RandomValue(rng, depth + 1));
            return a;
        }
        default: {
            Json o = Json::object();
            // Keys can be empty or repeat, in which case the later value replaces the earlier one.
            for (int i = pick(5); i > 0; --i) o[text()] = RandomValue(rng, depth + 1);
            return o;
        }
    }
}

TEST(JsonText, RandomValuesWriteAndReadAsTheLibrary) {
    // The fixed seed makes a failing value come up again on the next run.
    std::mt19937 rng(20261227);
    for (int i = 0; i < 2000; ++i) {
        const Json v = RandomValue(rng, 0);
        const std::string text = v.dump();
        ASSERT_EQ(JsonText::Dump(v), text);
        const auto ours = JsonText::Parse(text);
        ASSERT_TRUE(ours.has_value()) << text;
        // Compared with the library's reading of the text and not with v itself: a non-negative
        // int64_t is stored as signed, but reading it back gives an unsigned number.
        ASSERT_TRUE(SameTree(*ours, *LibraryParse(text))) << text;
        std::string body;
        // AppendEscaped writes the body without the surrounding quotes, which the check adds.
        // Values other than strings contribute their JSON text, which is rich in quotes to escape.
        JsonText::AppendEscaped(body, v.is_string() ? v.get<std::string>() : text);
        ASSERT_EQ('"' + body + '"', Json(v.is_string() ? v.get<std::string>() : text).dump());
    }
}

}  // namespace
}  // namespace PJ::Test
