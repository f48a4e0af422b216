#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/base/extend_method.h"
#include "core/info/date_time.h"
#include "core/info/time_span.h"

namespace Client::Info::User {

// Reads the keys of one saved record object. An absent key keeps the caller's value; a present key
// of the wrong kind, out of range or unreadable keeps it too, with one warning naming the record's
// path and the key.
class RecordReader {
public:
    using Json = nlohmann::json;

    RecordReader(const Json& object, std::string path) : object_(object), path_(std::move(path)) {}

    const Json& object() const { return object_; }
    const std::string& path() const { return path_; }
    bool Has(std::string_view key) const { return object_.contains(key); }

    // An integer below `min` or above `max` is clamped, with a warning.
    int32_t Int(std::string_view key, int32_t current, int32_t min = std::numeric_limits<int32_t>::min(),
                int32_t max = std::numeric_limits<int32_t>::max()) const;
    int64_t Long(std::string_view key, int64_t current) const;
    bool Bool(std::string_view key, bool current) const;
    std::string Text(std::string_view key, std::string current) const;
    TimeSpan Span(std::string_view key, TimeSpan current) const;
    DateTime Date(std::string_view key, DateTime current) const;
    // A name that is no member of E keeps `current`.
    template <class E>
    E Enum(std::string_view key, E current) const;
    // The member when it is an object (or array); none when absent or of another kind (warned).
    const Json* Object(std::string_view key) const;
    const Json* Array(std::string_view key) const;

    void Warn(std::string_view key, std::string_view what) const;

private:
    const Json* Find(std::string_view key) const;

    const Json& object_;
    std::string path_;
};

template <class E>
E RecordReader::Enum(std::string_view key, E current) const {
    const Json* node = Find(key);
    if (node == nullptr) return current;
    if (node->is_string()) {
        const auto text = node->get<std::string>();
        for (const auto& [value, name] : EnumEntries(E{})) {
            if (name == text) return value;
        }
    }
    Warn(key, "names no member: " + node->dump());
    return current;
}

}  // namespace Client::Info::User
