#pragma once

#include <nlohmann/json.hpp>

namespace Client::Rule::Protocol {

// One card of an answer: suit bits, face, rank and the engine's id.
class CardData {
public:
    // Null leaves the record at its defaults.
    void LoadFromJsonData(const nlohmann::json* jdata);

    int cardKind = 0;
    bool cardFront = false;
    int cardNumber = 0;
    int cardUID = 0;
};

}  // namespace Client::Rule::Protocol
