#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rule/protocol/ack.h"
#include "rule/protocol/slot_data.h"

namespace Client::Rule::Protocol::Klondike {

// The Klondike layout answer: columns, stock, waste and foundations.
class InitSlotAck final : public Ack {
public:
    void LoadFromJsonData(const Json* jdata) override;

    int result = -1;  // a missing "ret" reads as refused
    int seed = 0;
    int command = 0;
    int moveCount = 0;
    int score = 0;
    int vegasScore = 0;
    std::string playKey;
    std::optional<std::vector<SlotData>> playDataList;
    std::optional<std::vector<SlotData>> deckDataList;
    std::optional<std::vector<SlotData>> trashDataList;
    std::optional<std::vector<SlotData>> freeDataList;
};

}  // namespace Client::Rule::Protocol::Klondike
