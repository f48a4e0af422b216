/*
 * Parses JSON with a hand-written reader first and turns to JsonWrapper when that reader gives up,
 * and writes JSON by walking the value tree. A FastReader serves one parse: its cursor p_ moves
 * forward over the text while nested Read calls fill the output in place. A false from one of them
 * ends the attempt, and the fallback starts again from the first byte with a result of its own. On
 * the way out AppendDump recurses into objects and arrays, adding to the one string that Dump
 * returns.
 */
#include "logic/json_text.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/util/json_wrapper.h"

namespace PJ::Logic {
namespace {

using Json = nlohmann::json;

// Deeper texts go to the library parser, which needs no stack of its own.
constexpr int kMaxDepth = 64;

// Bytes a string holds as they stand: printable ASCII but the quote and the backslash.
constexpr std::array<bool, 256> kPlain = [] {
    // The table starts all false, so control bytes and bytes from 0x80 up are not plain. 0x7F is,
    // since JSON needs no escape for it.
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

// A strict reader for a subset of JSON. Every text it accepts is accepted by the library parser
// with the same value and the same value types (non-negative integers unsigned, negative ones
// signed; a repeated key keeps its last value). It answers false for anything else, and the
// caller then asks the library. A null output skips the value, still checking it.
class FastReader {
public:
    // Keeps pointers into the text and no copy, so the viewed bytes must outlive the reader.
    explicit FastReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    // Only white space may follow the value: in "1 2" the 1 is read, then AtEnd meets the 2 and
    // the answer is false.
    bool ReadDocument(Json& out) {
        SkipSpace();
        if (!ReadValue(&out, 0)) return false;
        return AtEnd();
    }

    // Walks the top-level object itself: a wanted member is read into the result, another goes
    // through ReadValue with a null output, so broken text inside it still gives false.
    bool ReadMembers(Json& out, std::initializer_list<std::string_view> keys) {
        SkipSpace();
        if (p_ == end_ || *p_ != '{') {
            if (!ReadValue(&out, 0)) return false;
            return AtEnd();
        }
        ++p_;
        out = Json(Json::value_t::object);
        auto& members = out.get_ref<Json::object_t&>();
        SkipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return AtEnd();
        }
        for (;;) {
            if (p_ == end_ || *p_ != '"' || !ReadString(&key_)) return false;
            if (!ReadColon()) return false;
            bool wanted = false;
            for (std::string_view k : keys) wanted = wanted || k == key_;
            if (wanted) {
                // The slot is looked up before the value is read, because a nested object reads
                // its own keys into key_. A repeated key finds its earlier slot, so {"a":1,"a":2}
                // leaves 2.
                Json& slot = members[key_];
                slot = Json();
                // Depth 1 counts the object opened here, as ReadObject would, so both entry points
                // meet the nesting limit at the same depth.
                if (!ReadValue(&slot, 1)) return false;
            } else if (!ReadValue(nullptr, 1)) {
                return false;
            }
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == '}') {
                ++p_;
                return AtEnd();
            }
            if (*p_ != ',') return false;
            ++p_;
            // The loop top then asks for a quote, which refuses a trailing comma as in {"a":1,}.
            SkipSpace();
        }
    }

private:
    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    bool AtEnd() {
        SkipSpace();
        return p_ == end_;
    }

    bool ReadColon() {
        SkipSpace();
        if (p_ == end_ || *p_ != ':') return false;
        ++p_;
        SkipSpace();
        return true;
    }

    // The caller has skipped leading space. depth is the number of containers already open and
    // each bracket adds one, so 64 nested arrays are read and a 65th gives false.
    bool ReadValue(Json* out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return ReadObject(out, depth + 1);
            case '[': return ReadArray(out, depth + 1);
            case '"':
                if (out == nullptr) return ReadString(nullptr);
                *out = Json(Json::value_t::string);
                return ReadString(&out->get_ref<std::string&>());
            case 't': return ReadLiteral("true", out, Json(true));
            case 'f': return ReadLiteral("false", out, Json(false));
            case 'n': return ReadLiteral("null", out, Json(nullptr));
            // Other first bytes land here, and ReadNumber refuses them unless they are a digit or
            // a minus before a digit.
            default: return ReadNumber(out);
        }
    }

    bool ReadLiteral(std::string_view word, Json* out, Json value) {
        // The length test comes first so the view cannot run past end_. What follows the word is
        // left to the caller: "truex" fails there on the x.
        if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
        p_ += word.size();
        if (out != nullptr) *out = std::move(value);
        return true;
    }

    // Integers of up to 18 digits; fractions, exponents and longer numbers are the library's.
    bool ReadNumber(Json* out) {
        // ReadValue has checked that a byte is left, so reading it here needs no test of its own.
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || *p_ < '0' || *p_ > '9') return false;
        uint64_t value = 0;
        // A leading zero must stand alone: for "01" the cursor stops at the 1 and the test below
        // refuses it.
        if (*p_ == '0') {
            ++p_;
        } else {
            int digits = 0;
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') {
                // 18 digits reach at most 999999999999999999, below 2^63, so neither the sum nor
                // the negation below can overflow.
                if (++digits > 18) return false;
                value = value * 10 + static_cast<uint64_t>(*p_ - '0');
                ++p_;
            }
        }
        if (p_ != end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E' || (*p_ >= '0' && *p_ <= '9'))) return false;
        if (out != nullptr) {
            // The sign picks the stored type: 5 becomes unsigned, -5 signed, and -0 a signed 0.
            if (negative) {
                *out = Json(-static_cast<int64_t>(value));
            } else {
                *out = Json(value);
            }
        }
        return true;
    }

    static char Unescaped(char c) {
        switch (c) {
            case '"': return '"';
            case '\\': return '\\';
            case '/': return '/';
            case 'b': return '\b';
            case 'f': return '\f';
            case 'n': return '\n';
            case 'r': return '\r';
            case 't': return '\t';
            default: return 0;
        }
    }

    // ASCII text with the short escapes; \u escapes, control and non-ASCII bytes are the library's.
    // One pass checks the text and finds its length, a second copies it into the reserved string.
    bool ReadString(std::string* out) {
        // Callers have seen the opening quote at p_, so the text starts one byte on.
        const char* const begin = p_ + 1;
        const char* q = begin;
        size_t escapes = 0;
        for (;;) {
            while (q != end_ && kPlain[static_cast<unsigned char>(*q)]) ++q;
            if (q == end_) return false;
            const auto c = static_cast<unsigned char>(*q);
            if (c == '"') break;
            // Order matters: the step past the backslash must be checked against end_ before the
            // escape letter is read.
            if (c != '\\' || ++q == end_ || Unescaped(*q) == 0) return false;
            ++escapes;
            ++q;
        }
        const char* const stop = q;
        // The cursor moves past the closing quote before the null test, so a skipped string is
        // consumed like a stored one.
        p_ = stop + 1;
        if (out == nullptr) return true;
        out->clear();
        if (escapes == 0) {
            out->assign(begin, stop);
            return true;
        }
        // Each escape takes two bytes in the text and one in the result: a\nb is 4 bytes with 1
        // escape, so 3 are reserved.
        out->reserve(static_cast<size_t>(stop - begin) - escapes);
        for (q = begin; q != stop; ++q) {
            const char* run = q;
            q = static_cast<const char*>(std::memchr(q, '\\', static_cast<size_t>(stop - q)));
            // With no backslash left, the rest is copied and the loop must end here, as q is null
            // and cannot be advanced.
            if (q == nullptr) {
                out->append(run, stop);
                break;
            }
            out->append(run, q);
            // Takes the letter after the backslash, and the loop step then passes it. In an
            // escaped backslash the second one is therefore not taken for a new escape.
            out->push_back(Unescaped(*++q));
        }
        return true;
    }

    bool ReadObject(Json* out, int depth) {
        // depth already counts this object, so the test stops the recursion before its members are
        // read.
        if (depth > kMaxDepth) return false;
        ++p_;
        Json::object_t* members = nullptr;
        if (out != nullptr) {
            *out = Json(Json::value_t::object);
            members = &out->get_ref<Json::object_t&>();
        }
        SkipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        for (;;) {
            if (p_ == end_ || *p_ != '"' || !ReadString(&key_)) return false;
            if (!ReadColon()) return false;
            // The key is copied into the member before ReadValue runs, since nested objects
            // overwrite key_. A null slot passes the skipping on to the whole subtree.
            Json* slot = nullptr;
            if (members != nullptr) {
                // The writer sorts keys, so the hint is right; a repeated key keeps its last value.
                auto it = members->emplace_hint(members->end(), key_, Json());
                it->second = Json();
                slot = &it->second;
            }
            if (!ReadValue(slot, depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == '}') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            SkipSpace();
        }
    }

    bool ReadArray(Json* out, int depth) {
        if (depth > kMaxDepth) return false;
        ++p_;
        Json::array_t* items = nullptr;
        if (out != nullptr) {
            *out = Json(Json::value_t::array);
            items = &out->get_ref<Json::array_t&>();
        }
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        for (;;) {
            Json* slot = nullptr;
            // Growing the array may move its items, so the pointer holds for this one value only.
            // Nested reads add to the item's own containers and not to this array.
            if (items != nullptr) slot = &items->emplace_back();
            if (!ReadValue(slot, depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ']') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            SkipSpace();
        }
    }

    // The next unread byte. It never passes end_, which is one past the last byte and must not be
    // read.
    const char* p_;
    const char* end_;
    // One buffer for the keys at every nesting level, so its content is lost once a member's value
    // is read.
    std::string key_;
};

// Printable ASCII strings are escaped here; the library writes the others (it also checks UTF-8).
bool AsciiOnly(const std::string& text) {
    // Control bytes pass this test, as AppendEscaped can write them itself.
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

}  // namespace

std::optional<Json> JsonText::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    Json out;
    // A failed attempt may leave out half filled; it is dropped and the library's result is
    // returned instead.
    if (FastReader(text).ReadDocument(out)) return out;
    return JsonWrapper::ToJsonData(text);
}

std::optional<Json> JsonText::ParseMembers(std::string_view text, std::initializer_list<std::string_view> keys) {
    if (text.empty()) return std::nullopt;
    Json out;
    // The fallback does not look at keys, so on that path the result holds the members that were
    // not asked for as well.
    if (FastReader(text).ReadMembers(out, keys)) return out;
    return JsonWrapper::ToJsonData(text);
}

void JsonText::AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char ch : text) {
        // Without the unsigned cast a byte from 0x80 up could be negative and would be taken for a
        // control character below.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 0xF]);
                } else {
                    out.push_back(ch);
                }
        }
    }
}

// Recurses once per nesting level and only appends, so what out already holds stays in front.
void JsonText::AppendDump(std::string& out, const Json& json) {
    switch (json.type()) {
        case Json::value_t::object: {
            out.push_back('{');
            bool first = true;
            for (const auto& [key, value] : json.get_ref<const Json::object_t&>()) {
                if (!first) out.push_back(',');
                first = false;
                if (!AsciiOnly(key)) {
                    // The library's dump brings its own quotes, so none are added on this branch.
                    out += Json(key).dump();
                } else {
                    out.push_back('"');
                    AppendEscaped(out, key);
                    out.push_back('"');
                }
                out.push_back(':');
                AppendDump(out, value);
            }
            out.push_back('}');
            return;
        }
        case Json::value_t::array: {
            out.push_back('[');
            bool first = true;
            for (const Json& item : json.get_ref<const Json::array_t&>()) {
                if (!first) out.push_back(',');
                first = false;
                AppendDump(out, item);
            }
            out.push_back(']');
            return;
        }
        case Json::value_t::string: {
            const auto& text = json.get_ref<const std::string&>();
            if (!AsciiOnly(text)) {
                out += json.dump();
                return;
            }
            out.push_back('"');
            AppendEscaped(out, text);
            out.push_back('"');
            return;
        }
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: {
            // The longest 64-bit values take 20 characters, sign included. No terminator is
            // written, so result.ptr marks the end.
            char digits[24];
            const auto result =
                json.is_number_unsigned()
                    ? std::to_chars(digits, digits + sizeof digits, json.get_ref<const Json::number_unsigned_t&>())
                    : std::to_chars(digits, digits + sizeof digits, json.get_ref<const Json::number_integer_t&>());
            out.append(digits, result.ptr);
            return;
        }
        case Json::value_t::boolean: out += json.get_ref<const Json::boolean_t&>() ? "true" : "false"; return;
        case Json::value_t::null: out += "null"; return;
        // Floating-point and the remaining kinds are left to the library.
        default: out += json.dump(); return;
    }
}

std::string JsonText::Dump(const Json& json) {
    std::string out;
    AppendDump(out, json);
    return out;
}

}  // namespace PJ::Logic
