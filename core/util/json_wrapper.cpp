/*
 * Reads typed values out of parsed JSON without exceptions. The keyed getters go through Member(),
 * which folds the different forms of absence into one null pointer, then test the node's kind
 * before converting it. Numbers sent as text are accepted by passing strings to StringUtil. The
 * pointers returned for arrays and objects point into the caller's document and last only as long
 * as it does.
 */
#include "core/util/json_wrapper.h"

#include <limits>

#include "core/util/string_util.h"

namespace {

using Json = nlohmann::json;

// The member for `key`, or null when json is absent, not an object, lacks the key or holds null.
const Json* Member(const Json* json, std::string_view key) {
    // The object test must come before find(key), as other kinds have no members; an empty key
    // counts as absent.
    if (json == nullptr || key.empty() || !json->is_object()) return nullptr;
    auto it = json->find(key);
    if (it == json->end() || it->is_null()) return nullptr;
    return &*it;
}

// Integer value of an int or long node as a signed 64-bit number (a huge unsigned wraps).
int64_t IntegerValue(const Json& node) {
    // Unsigned nodes are read as such first. 18446744073709551615, for example, comes out as -1.
    if (node.is_number_unsigned()) return static_cast<int64_t>(node.get<uint64_t>());
    return node.get<int64_t>();
}

}  // namespace

bool JsonWrapper::IsInt(const Json& node) {
    // The unsigned case comes first because is_number_integer() is also true for unsigned nodes,
    // and reading a huge one as int64_t could wrap it into the int range. 2147483647 is still an
    // int, 2147483648 is not.
    if (node.is_number_unsigned()) return node.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    if (node.is_number_integer()) {
        const int64_t v = node.get<int64_t>();
        return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
    }
    return false;
}

bool JsonWrapper::IsLong(const Json& node) { return node.is_number_integer() && !IsInt(node); }

std::optional<Json> JsonWrapper::ToJsonData(std::string_view json) {
    if (json.empty()) return std::nullopt;
    // The false turns exceptions off, so bad text yields a discarded value that the next line
    // catches. The text "null" does parse and gives a present optional holding a JSON null.
    Json parsed = Json::parse(json.begin(), json.end(), nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

bool JsonWrapper::HasKey(const Json* json, std::string_view key) {
    if (json == nullptr || !json->is_object()) return false;
    // A member holding null counts as present here, although the getters treat it as missing.
    return json->find(key) != json->end();
}

std::string JsonWrapper::GetString(const Json* json, std::string_view key, std::string_view dv) {
    const Json* m = Member(json, key);
    if (m == nullptr) return std::string(dv);
    if (m->is_string()) return m->get<std::string>();
    if (m->is_number_unsigned()) return std::to_string(m->get<uint64_t>());
    if (m->is_number_integer()) return std::to_string(m->get<int64_t>());
    // dump() writes the JSON form, so 1.0 stays "1.0" and keeps its fraction mark.
    if (m->is_number_float()) return m->dump();
    // Booleans come out capitalised; ParseBoolean ignores case, so it can read them back.
    if (m->is_boolean()) return m->get<bool>() ? "True" : "False";
    return std::string(dv);
}

int32_t JsonWrapper::GetInt(const Json* json, std::string_view key, int32_t dv) {
    const Json* m = Member(json, key);
    if (m == nullptr) return dv;
    if (IsInt(*m)) return static_cast<int32_t>(IntegerValue(*m));
    // Text that does not parse gives 0 here, while dv covers a missing or null member and other
    // kinds. An integer beyond 32 bits, such as 3000000000, also gives dv.
    if (m->is_string()) return StringUtil::ParseInt(m->get_ref<const std::string&>(), 0);
    return dv;
}

int64_t JsonWrapper::GetLong(const Json* json, std::string_view key, int64_t dv) {
    const Json* m = Member(json, key);
    if (m == nullptr) return dv;
    // Accepts ints and longs alike; a float is not truncated but falls through to dv.
    if (m->is_number_integer()) return IntegerValue(*m);
    if (m->is_string()) return StringUtil::ParseLong(m->get_ref<const std::string&>(), 0);
    return dv;
}

uint64_t JsonWrapper::GetULong(const Json* json, std::string_view key, uint64_t dv) {
    const Json* m = Member(json, key);
    if (m == nullptr) return dv;
    if (m->is_number_unsigned()) return m->get<uint64_t>();
    // A negative number wraps modulo 2^64, so -1 becomes 18446744073709551615.
    if (m->is_number_integer()) return static_cast<uint64_t>(m->get<int64_t>());
    if (m->is_string()) return StringUtil::ParseULong(m->get_ref<const std::string&>(), dv);
    return dv;
}

double JsonWrapper::GetDouble(const Json* json, std::string_view key, double dv) {
    const Json* m = Member(json, key);
    if (m == nullptr) return dv;
    // Integers are converted too, and lose exactness beyond 2^53.
    if (m->is_number()) return m->get<double>();
    if (m->is_string()) return StringUtil::ParseDouble(m->get_ref<const std::string&>(), dv);
    return dv;
}

bool JsonWrapper::GetBoolean(const Json* json, std::string_view key, bool dv) {
    const Json* m = Member(json, key);
    if (m == nullptr) return dv;
    if (m->is_boolean()) return m->get<bool>();
    if (m->is_string()) return StringUtil::ParseBoolean(m->get_ref<const std::string&>(), dv);
    // Numbers are not read as booleans: a member holding 1 gives dv.
    return dv;
}

const Json* JsonWrapper::GetArray(const Json* json, std::string_view key) {
    const Json* m = Member(json, key);
    return (m != nullptr && m->is_array()) ? m : nullptr;
}

const Json* JsonWrapper::GetObject(const Json* json, std::string_view key) {
    const Json* m = Member(json, key);
    return (m != nullptr && m->is_object()) ? m : nullptr;
}

int32_t JsonWrapper::GetInt(const Json* json, int32_t dv) {
    if (json == nullptr) return dv;
    if (IsInt(*json)) return static_cast<int32_t>(IntegerValue(*json));
    // Unlike the keyed GetInt, unparsable text gives dv here.
    if (json->is_string()) return StringUtil::ParseInt(json->get_ref<const std::string&>(), dv);
    return dv;
}

int64_t JsonWrapper::GetLong(const Json* json, int64_t dv) {
    if (json == nullptr) return dv;
    if (json->is_number_integer()) return IntegerValue(*json);
    if (json->is_string()) return StringUtil::ParseLong(json->get_ref<const std::string&>(), dv);
    return dv;
}

uint64_t JsonWrapper::GetULong(const Json* json, uint64_t dv) {
    // The detour through int64_t keeps the bits of numeric nodes and of dv, since both casts wrap.
    // Text above the signed maximum does not parse on that path and gives dv.
    return static_cast<uint64_t>(GetLong(json, static_cast<int64_t>(dv)));
}

int64_t JsonWrapper::GetLongElement(const Json* json, int64_t index, int64_t dv) {
    if (json == nullptr || !json->is_array()) return dv;
    // The negative check must precede the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<uint64_t>(index) >= json->size()) return dv;
    return GetLong(&(*json)[static_cast<size_t>(index)], dv);
}

std::optional<std::vector<int64_t>> JsonWrapper::GetLongArray(const Json* json, std::string_view key) {
    const Json* array = key.empty() ? json : GetArray(json, key);
    // GetArray has already checked the kind, but with an empty key the node arrives here untested.
    if (array == nullptr || !array->is_array()) return std::nullopt;
    std::vector<int64_t> out;
    out.reserve(array->size());
    for (const Json& e : *array) {
        if (e.is_number_integer()) {
            out.push_back(IntegerValue(e));
        } else if (e.is_string()) {
            out.push_back(StringUtil::ParseLong(e.get_ref<const std::string&>(), 0));
        } else {
            // Unusable elements become 0 instead of being skipped, so positions match the source:
            // [7, "8", null, 1.5] gives 7, 8, 0, 0.
            out.push_back(0);
        }
    }
    return out;
}
