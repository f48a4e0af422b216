#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace PJ::Logic {

// Reads and writes JSON texts for nlohmann values, several times faster than the library's parser on the
// texts the engine writes itself: ASCII strings with short escapes, integers, objects, arrays and
// literals. Any other text (numbers with a fraction or exponent, \u escapes, non-ASCII bytes,
// deep nesting, and every malformed text) goes to the library parser, so the result, its value
// types and what is refused are always the library's own.
class JsonText {
public:
    using Json = nlohmann::json;

    // The parsed text; nothing for an empty text or one that does not parse.
    static std::optional<Json> Parse(std::string_view text);

    // The text checked as a whole, with only the top-level members named in `keys` read into the
    // result (others may be kept too); a top-level value that is not an object comes back whole.
    // Nothing when the text does not parse.
    static std::optional<Json> ParseMembers(std::string_view text, std::initializer_list<std::string_view> keys);

    // The library's compact dump, byte for byte; it throws where the library throws (a string that
    // is not UTF-8). Non-ASCII strings and floating-point numbers are written by the library.
    static std::string Dump(const Json& json);
    static void AppendDump(std::string& out, const Json& json);
    // `text` as the body of a JSON string, escaped as the library escapes valid UTF-8.
    static void AppendEscaped(std::string& out, std::string_view text);
};

}  // namespace PJ::Logic
