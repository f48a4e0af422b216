/*
 * Looks up keys in a JSON answer and copies a value into a field only when its kind fits. Lookups
 * by key go through Find, which folds "no object", "no key" and null into one silent null pointer;
 * a value of the wrong kind is logged instead, and the field keeps what it held. The pointers
 * handed back point into the caller's JSON, so they last only as long as it does.
 */
#include "rule/protocol/ack_reader.h"

#include <cstdint>

#include "engine/base/log.h"

namespace Client::Rule::Protocol {
namespace {

constexpr std::string_view kLogCategory = "Protocol";

void LogWrongKind(std::string_view key, std::string_view expected) {
    engine::Log::Error(kLogCategory, "answer key \"" + std::string(key) + "\" is not " + std::string(expected) +
                                         "; field kept");
}

}  // namespace

const AckReader::Json* AckReader::Find(const Json* jdata, std::string_view key) {
    if (jdata == nullptr || !jdata->is_object()) return nullptr;
    auto it = jdata->find(key);
    if (it == jdata->end() || it->is_null()) return nullptr;
    return &*it;
}

void AckReader::ReadInt(const Json* jdata, std::string_view key, int& field) {
    const Json* value = Find(jdata, key);
    if (value == nullptr) return;
    if (value->is_number_integer()) {
        // The JSON library stores unsigned integers apart from signed ones. Read as int64_t,
        // 18446744073709551615 would become -1 and pass the signed range check, so it is compared
        // unsigned; 2147483648 is one too large and falls through to the log.
        if (value->is_number_unsigned()) {
            const uint64_t v = value->get<uint64_t>();
            if (v <= static_cast<uint64_t>(INT32_MAX)) {
                field = static_cast<int>(v);
                return;
            }
        } else {
            const int64_t v = value->get<int64_t>();
            if (v >= INT32_MIN && v <= INT32_MAX) {
                field = static_cast<int>(v);
                return;
            }
        }
    }
    // Reached by integers out of range as well as by other kinds; 3.0 is a float to the library
    // and is refused too.
    LogWrongKind(key, "a 32-bit integer");
}

void AckReader::ReadBool(const Json* jdata, std::string_view key, bool& field) {
    const Json* value = Find(jdata, key);
    if (value == nullptr) return;
    if (value->is_boolean()) {
        field = value->get<bool>();
    } else {
        LogWrongKind(key, "a flag");
    }
}

void AckReader::ReadText(const Json* jdata, std::string_view key, std::string& field) {
    const Json* value = Find(jdata, key);
    if (value == nullptr) return;
    if (value->is_string()) {
        field = value->get<std::string>();
    } else {
        LogWrongKind(key, "a text");
    }
}

const AckReader::Json* AckReader::FindArray(const Json* jdata, std::string_view key) {
    const Json* value = Find(jdata, key);
    if (value == nullptr) return nullptr;
    // An empty array passes, so ReadList stores a present but empty list, unlike a missing key.
    if (!value->is_array()) {
        LogWrongKind(key, "an array");
        return nullptr;
    }
    return value;
}

const AckReader::Json* AckReader::FindObject(const Json* jdata, std::string_view key) {
    const Json* value = Find(jdata, key);
    if (value == nullptr) return nullptr;
    if (!value->is_object()) {
        LogWrongKind(key, "an object");
        return nullptr;
    }
    return value;
}

const AckReader::Json* AckReader::ElementObject(const Json& element, std::string_view key) {
    if (element.is_object()) return &element;
    // ReadList has already added the record, so the list keeps one entry per element and its
    // indexes match the array. A null element lands here too.
    engine::Log::Error(kLogCategory, "an element of \"" + std::string(key) + "\" is not an object; read as defaults");
    return nullptr;
}

}  // namespace Client::Rule::Protocol
