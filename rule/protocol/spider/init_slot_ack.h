#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rule/protocol/ack.h"
#include "rule/protocol/slot_data.h"

namespace Client::Rule::Protocol::Spider {

// The layout answer: the deal's numbers and its stock, columns and foundations.
class InitSlotAck final : public Ack {
public:
    void LoadFromJsonData(const Json* jdata) override;

    int result = -1;  // a missing "ret" reads as refused
    int command = 0;
    int seed = 0;
    int moveCount = 0;
    int score = 0;
    std::string playKey;
    std::optional<std::vector<SlotData>> deckDataList;
    std::optional<std::vector<SlotData>> playDataList;
    std::optional<std::vector<SlotData>> trashDataList;
};

}  // namespace Client::Rule::Protocol::Spider
