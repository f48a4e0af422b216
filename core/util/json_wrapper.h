#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// Typed getters over parsed JSON that never throw: a missing key, a null member or a value of the
// wrong kind gives the caller's default. An "int" is an integer that fits in 32 bits; any other
// integer is a "long". A null pointer stands for an absent node.
class JsonWrapper {
public:
    using Json = nlohmann::json;

    // Nothing for an empty text or one that does not parse.
    static std::optional<Json> ToJsonData(std::string_view json);

    static bool HasKey(const Json* json, std::string_view key);
    static std::string GetString(const Json* json, std::string_view key, std::string_view dv);
    static int32_t GetInt(const Json* json, std::string_view key, int32_t dv);
    static int64_t GetLong(const Json* json, std::string_view key, int64_t dv);
    static uint64_t GetULong(const Json* json, std::string_view key, uint64_t dv);
    static double GetDouble(const Json* json, std::string_view key, double dv);
    static bool GetBoolean(const Json* json, std::string_view key, bool dv);
    static const Json* GetArray(const Json* json, std::string_view key);
    static const Json* GetObject(const Json* json, std::string_view key);

    static bool HasKey(const Json& json, std::string_view key) { return HasKey(&json, key); }
    static std::string GetString(const Json& json, std::string_view key, std::string_view dv) {
        return GetString(&json, key, dv);
    }
    static int32_t GetInt(const Json& json, std::string_view key, int32_t dv) { return GetInt(&json, key, dv); }
    static int64_t GetLong(const Json& json, std::string_view key, int64_t dv) { return GetLong(&json, key, dv); }
    static uint64_t GetULong(const Json& json, std::string_view key, uint64_t dv) {
        return GetULong(&json, key, dv);
    }
    static double GetDouble(const Json& json, std::string_view key, double dv) { return GetDouble(&json, key, dv); }
    static bool GetBoolean(const Json& json, std::string_view key, bool dv) { return GetBoolean(&json, key, dv); }
    static const Json* GetArray(const Json& json, std::string_view key) { return GetArray(&json, key); }
    static const Json* GetObject(const Json& json, std::string_view key) { return GetObject(&json, key); }

    // The node itself converted.
    static int32_t GetInt(const Json* json, int32_t dv);
    static int64_t GetLong(const Json* json, int64_t dv);
    static uint64_t GetULong(const Json* json, uint64_t dv);
    static int64_t GetLongElement(const Json* json, int64_t index, int64_t dv);
    // With an empty key the node itself is the array. Nothing when there is no array.
    static std::optional<std::vector<int64_t>> GetLongArray(const Json* json, std::string_view key);

    // Node kinds as the getters see them.
    static bool IsInt(const Json& node);
    static bool IsLong(const Json& node);
};
