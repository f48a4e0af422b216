#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace Client::Rule::Protocol {

// Base of the records the logic engine's answers are read into. A key that is missing (or null)
// leaves its field at the default; a list key that is missing leaves the list absent.
class Ack {
public:
    using Json = nlohmann::json;

    virtual ~Ack() = default;
    // Null stands for no answer and changes nothing.
    virtual void LoadFromJsonData(const Json* jdata) = 0;
};

// The items of a list that may be absent; an absent list reads as empty.
template <class T>
const std::vector<T>& ListOrEmpty(const std::optional<std::vector<T>>& list) {
    static const std::vector<T> kEmpty;
    return list ? *list : kEmpty;
}

}  // namespace Client::Rule::Protocol
