#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "rule/protocol/card_data.h"

namespace Client::Rule::Protocol {

// One pile of an answer: its id and its cards with their place in the pile, bottom first.
class SlotData {
public:
    // "Cards" is read in full, then sorted by "Order" (stable). An element without "Order" keeps its
    // array position (logged).
    void LoadFromJsonData(const nlohmann::json* jdata);

    std::optional<std::vector<std::pair<CardData, int>>> cardDataList;
    int slotUID = 0;
};

}  // namespace Client::Rule::Protocol
