#pragma once

#include <nlohmann/json.hpp>

#include "rule/protocol/card_data.h"

namespace Client::Rule::Protocol {

// A card turned face up by a step, and its column. A missing "Card" reads as card uid 0, which names
// no card.
class OpenCardData {
public:
    void LoadFromJsonData(const nlohmann::json* jdata);

    CardData cardData;
    int playSlotUID = 0;
};

}  // namespace Client::Rule::Protocol
