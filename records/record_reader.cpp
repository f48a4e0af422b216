/*
 * Looks up single keys of a JSON object and converts them to typed values, falling back to the
 * value the caller passed in. Each getter goes through Find first: an absent key returns quietly,
 * while a present key of the wrong kind is reported through Warn. No getter changes the reader or
 * the JSON, so keys can be read in whatever order suits the caller.
 */
#include "records/record_reader.h"

#include "engine/base/log.h"

namespace Client::Info::User {

// Joins path and key with a dot, so path "SpiderLevel" and key "level" log as "SpiderLevel.level:
// ...".
void RecordReader::Warn(std::string_view key, std::string_view what) const {
    engine::Log::Warn("UserInfo", path_ + "." + std::string(key) + ": " + std::string(what));
}

// The result points into the caller's JSON, so it is valid only while that object lives unchanged.
// A key holding JSON null is found, and the getters then treat it as a wrong kind, not as absent.
const RecordReader::Json* RecordReader::Find(std::string_view key) const {
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

int32_t RecordReader::Int(std::string_view key, int32_t current, int32_t min, int32_t max) const {
    const Json* node = Find(key);
    if (node == nullptr) return current;
    // A number with a fraction part, even 3.0, is stored as floating point and is refused here.
    if (!node->is_number_integer()) {
        Warn(key, "not an integer; kept " + std::to_string(current));
        return current;
    }
    // Unsigned values are compared as uint64_t because one above INT64_MAX would turn negative as
    // int64_t. With the default max, 3000000000 is read as 2147483647.
    if (node->is_number_unsigned()) {
        const auto value = node->get<uint64_t>();
        if (value > static_cast<uint64_t>(max)) {
            Warn(key, node->dump() + " out of range; read as " + std::to_string(max));
            return max;
        }
        return static_cast<int32_t>(value);
    }
    // The parser stores negative numbers as signed, so they arrive here: -3 with a min of 0 is
    // read as 0.
    const auto value = node->get<int64_t>();
    if (value < min || value > max) {
        const int32_t clamped = value < min ? min : max;
        Warn(key, node->dump() + " out of range; read as " + std::to_string(clamped));
        return clamped;
    }
    return static_cast<int32_t>(value);
}

int64_t RecordReader::Long(std::string_view key, int64_t current) const {
    const Json* node = Find(key);
    if (node == nullptr) return current;
    // Too large an unsigned value is refused, not clamped as in Int; converting it would wrap to a
    // negative number.
    if (!node->is_number_integer() || (node->is_number_unsigned() && node->get<uint64_t>() > INT64_MAX)) {
        Warn(key, "not an integer; kept " + std::to_string(current));
        return current;
    }
    return node->get<int64_t>();
}

bool RecordReader::Bool(std::string_view key, bool current) const {
    const Json* node = Find(key);
    if (node == nullptr) return current;
    if (!node->is_boolean()) {
        Warn(key, "not a boolean; kept");
        return current;
    }
    return node->get<bool>();
}

std::string RecordReader::Text(std::string_view key, std::string current) const {
    const Json* node = Find(key);
    if (node == nullptr) return current;
    if (!node->is_string()) {
        Warn(key, "not a text; kept");
        return current;
    }
    return node->get<std::string>();
}

TimeSpan RecordReader::Span(std::string_view key, TimeSpan current) const {
    const Json* node = Find(key);
    if (node == nullptr) return current;
    if (node->is_string()) {
        // A text that fails to parse falls through to the same warning as a value that is no text.
        if (auto span = TimeSpan::Parse(node->get<std::string>())) return *span;
    }
    Warn(key, "not a time span: " + node->dump() + "; kept " + current.ToText());
    return current;
}

DateTime RecordReader::Date(std::string_view key, DateTime current) const {
    const Json* node = Find(key);
    if (node == nullptr) return current;
    if (node->is_string()) {
        if (auto date = DateTime::Parse(node->get<std::string>())) return *date;
    }
    Warn(key, "not a date: " + node->dump() + "; kept " + current.ToText());
    return current;
}

const RecordReader::Json* RecordReader::Object(std::string_view key) const {
    const Json* node = Find(key);
    if (node == nullptr) return nullptr;
    if (!node->is_object()) {
        Warn(key, "not an object; ignored");
        return nullptr;
    }
    return node;
}

const RecordReader::Json* RecordReader::Array(std::string_view key) const {
    const Json* node = Find(key);
    if (node == nullptr) return nullptr;
    if (!node->is_array()) {
        Warn(key, "not a list; ignored");
        return nullptr;
    }
    return node;
}

}  // namespace Client::Info::User
