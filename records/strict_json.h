#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Getters for untrusted documents (remote configuration, saved members): a missing key, a value of
// another kind, or a number outside the int32 range reads as absent. Nothing throws.
namespace Client::Info::User::StrictJson {

using Json = nlohmann::json;

inline const Json* Member(const Json* json, std::string_view key) {
    if (json == nullptr || !json->is_object()) return nullptr;
    auto it = json->find(key);
    return it == json->end() ? nullptr : &*it;
}

// An integral number within int32; a real number with no fraction counts too.
inline std::optional<int32_t> Int(const Json* json, std::string_view key) {
    const Json* m = Member(json, key);
    if (m == nullptr) return std::nullopt;
    if (m->is_number_unsigned()) {
        const uint64_t v = m->get<uint64_t>();
        if (v <= static_cast<uint64_t>(INT32_MAX)) return static_cast<int32_t>(v);
        return std::nullopt;
    }
    if (m->is_number_integer()) {
        const int64_t v = m->get<int64_t>();
        if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int32_t>(v);
        return std::nullopt;
    }
    if (m->is_number_float()) {
        const double v = m->get<double>();
        if (v >= INT32_MIN && v <= INT32_MAX && static_cast<double>(static_cast<int32_t>(v)) == v) {
            return static_cast<int32_t>(v);
        }
    }
    return std::nullopt;
}

inline std::optional<bool> Bool(const Json* json, std::string_view key) {
    const Json* m = Member(json, key);
    if (m == nullptr || !m->is_boolean()) return std::nullopt;
    return m->get<bool>();
}

inline std::optional<std::string> String(const Json* json, std::string_view key) {
    const Json* m = Member(json, key);
    if (m == nullptr || !m->is_string()) return std::nullopt;
    return m->get<std::string>();
}

inline const Json* Object(const Json* json, std::string_view key) {
    const Json* m = Member(json, key);
    return m && m->is_object() ? m : nullptr;
}

inline const Json* Array(const Json* json, std::string_view key) {
    const Json* m = Member(json, key);
    return m && m->is_array() ? m : nullptr;
}

// A remote switch: a number, on exactly when it is 1.
inline std::optional<bool> Switch(const Json* json, std::string_view key) {
    if (auto v = Int(json, key)) return *v == 1;
    const Json* m = Member(json, key);
    if (m && m->is_number()) return false;  // a number, but not 1
    return std::nullopt;
}

}  // namespace Client::Info::User::StrictJson
