#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "rule/protocol/card_data.h"

namespace Client::Rule::Protocol {

// A completed run: the column it left, the foundation that took it (-1 when none was free) and its
// cards in array order, Ace first.
class TrashCardData {
public:
    void LoadFromJsonData(const nlohmann::json* jdata);

    std::optional<std::vector<CardData>> cardDataList;
    int playSlotUID = 0;
    int trashSlotUID = 0;
};

}  // namespace Client::Rule::Protocol
