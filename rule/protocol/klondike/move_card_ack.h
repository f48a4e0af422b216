/*
 * Holds the outcome of one Klondike move as plain fields whose defaults already describe a refused
 * step that cleared nothing.
 */
#pragma once

#include <optional>
#include <vector>

#include "rule/protocol/ack.h"
#include "rule/protocol/game_clear_data.h"
#include "rule/protocol/move_card_data.h"
#include "rule/protocol/open_card_data.h"

namespace Client::Rule::Protocol::Klondike {

// The Klondike move answer.
class MoveCardAck final : public Ack {
public:
    void LoadFromJsonData(const Json* jdata) override;

    bool isClearGame() const { return gameClearData.isClearGame(); }

    int result = -1;  // a missing "ret" reads as refused
    int commnad = 0;
    int score = 0;
    int vegasScore = 0;
    int scoreGain = 0;
    int vegasScoreGain = 0;
    int moveCount = 0;
    int undoCount = 0;
    // Absent means the answer had no such list, while an empty array gives a present, empty one;
    // ListOrEmpty reads both as empty.
    std::optional<std::vector<MoveCardData>> moveCardList;
    std::optional<std::vector<OpenCardData>> openCardList;
    // Not optional: without "GameClear" a fresh record keeps success 0, so isClearGame is false.
    GameClearData gameClearData;
};

}  // namespace Client::Rule::Protocol::Klondike
