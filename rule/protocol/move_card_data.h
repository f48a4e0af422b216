#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "rule/protocol/card_data.h"

namespace Client::Rule::Protocol {

// Cards moved from one pile to another, in the order the request named them (deepest first).
class MoveCardData {
public:
    void LoadFromJsonData(const nlohmann::json* jdata);

    std::optional<std::vector<CardData>> cardDataList;
    int touchSlotUID = 0;
    int targetSlotUID = 0;
};

}  // namespace Client::Rule::Protocol
