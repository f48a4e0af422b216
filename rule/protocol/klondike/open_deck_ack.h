#pragma once

#include <optional>
#include <vector>

#include "rule/protocol/ack.h"
#include "rule/protocol/deck_card_data.h"

namespace Client::Rule::Protocol::Klondike {

// The Klondike stock answer: either a draw onto the waste ("DeckCard") or a turn-over of the waste
// back onto the stock ("Reload" true, the waste's id in "FreeSlotID").
class OpenDeckAck final : public Ack {
public:
    void LoadFromJsonData(const Json* jdata) override;

    int result = -1;  // a missing "ret" reads as refused
    int command = 0;
    int score = 0;
    int gainScore = 0;
    int vegasScore = 0;
    int vegasScoreGain = 0;
    int moveCount = 0;
    int undoCount = 0;
    bool reload = false;
    int deckSlotUID = 0;
    int freeSlotUID = 0;
    std::optional<std::vector<DeckCardData>> deckCardList;
};

}  // namespace Client::Rule::Protocol::Klondike
