#pragma once

#include <nlohmann/json.hpp>

#include "rule/protocol/card_data.h"

namespace Client::Rule::Protocol {

// A card dealt from the stock and the pile that received it ("PlaySlotID", or "FreeSlotID" for a
// Klondike draw, which wins when both are present).
class DeckCardData {
public:
    void LoadFromJsonData(const nlohmann::json* jdata);

    CardData cardData;
    int slotUID = 0;
};

}  // namespace Client::Rule::Protocol
