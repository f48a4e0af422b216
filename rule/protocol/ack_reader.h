#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Client::Rule::Protocol {

// Field readers shared by the answer records. Each sets its field only when the key is present with
// a value of the field's kind; null leaves the field as it was, a value of another kind is logged and
// also leaves it.
class AckReader {
public:
    using Json = nlohmann::json;

    // The member, or null when `jdata` is no object, lacks the key or holds null there.
    static const Json* Find(const Json* jdata, std::string_view key);

    static void ReadInt(const Json* jdata, std::string_view key, int& field);
    static void ReadBool(const Json* jdata, std::string_view key, bool& field);
    static void ReadText(const Json* jdata, std::string_view key, std::string& field);

    // A present array becomes a new list with one record per element, in array order, each filled by
    // its own LoadFromJsonData; anything else leaves the list as it was.
    template <class T>
    static void ReadList(const Json* jdata, std::string_view key, std::optional<std::vector<T>>& field) {
        const Json* array = FindArray(jdata, key);
        if (array == nullptr) return;
        std::vector<T> list;
        list.reserve(array->size());
        for (const Json& element : *array) {
            T& record = list.emplace_back();
            record.LoadFromJsonData(ElementObject(element, key));
        }
        field = std::move(list);
    }

    // A present object becomes a fresh record filled from it.
    template <class T>
    static void ReadObject(const Json* jdata, std::string_view key, T& field) {
        const Json* object = FindObject(jdata, key);
        if (object == nullptr) return;
        field = T{};
        field.LoadFromJsonData(object);
    }

    template <class T>
    static void ReadObject(const Json* jdata, std::string_view key, std::optional<T>& field) {
        const Json* object = FindObject(jdata, key);
        if (object == nullptr) return;
        field.emplace();
        field->LoadFromJsonData(object);
    }

private:
    static const Json* FindArray(const Json* jdata, std::string_view key);
    static const Json* FindObject(const Json* jdata, std::string_view key);
    // The element itself when it is an object; otherwise null (logged), which reads as defaults.
    static const Json* ElementObject(const Json& element, std::string_view key);
};

}  // namespace Client::Rule::Protocol
